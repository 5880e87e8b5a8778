#pragma once
// One named element ("elements_pack" items): its name in title case, its picture, which may arrive
// after the view shows, and the flask of its rarity. No amount is shown. An item without the
// metadata entry "elem_name" logs the failure and shows only what the template shows.
#include <memory>

#include "Core/UI/Sku/SkuView.h"
#include "Platform/Tasks/Task.h"

namespace Platform {
class Image;
}
class IElementIconService;
class IElementViewConfig;

class OneElementSkuView : public SkuView {
public:
    // Set by the template.
    Platform::ObjectRef<Platform::Image> elementImage;
    Platform::ObjectRef<Platform::Text> elementName;
    Platform::ObjectRef<Platform::Image> flaskImage;

    void SetSku(const SkuDto& skuDto) override;
    void Inject(Platform::DiContainer& container) override;

private:
    Platform::Task<> SetSkuAsync(SkuDto skuDto);

    std::shared_ptr<IElementIconService> _elementIconService;
    std::shared_ptr<IElementViewConfig> _elementViewConfig;
};
