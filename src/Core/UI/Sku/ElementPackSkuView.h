#pragma once
// A pack of random elements: the amount and, unless the template turns it off, the flask of the
// pack's rarity (the metadata entry "rarity"; Common without one).
#include <memory>
#include <string>

#include "Core/UI/Sku/SkuView.h"
#include "Service/Elements/ElementRarity.h"

namespace Platform {
class Image;
}
class IElementViewConfig;

class ElementPackSkuView : public SkuView {
public:
    // Set by the template.
    Platform::ObjectRef<Platform::Image> flaskImage;
    bool isFlaskImageActive = true;

    void SetSku(const SkuDto& skuDto) override;
    void Inject(Platform::DiContainer& container) override;

    // The rarity named by the metadata entry "rarity", Common when there is none; an item without
    // metadata throws std::invalid_argument.
    static ElementRarity RarityOf(const SkuDto& skuDto);
    // The text of a metadata entry, none when absent or not a text; throws like RarityOf.
    static std::optional<std::string> MetadataText(const SkuDto& skuDto, const char* key);

private:
    std::shared_ptr<IElementViewConfig> _elementViewConfig;
};
