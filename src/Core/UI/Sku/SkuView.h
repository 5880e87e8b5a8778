#pragma once
// The view of one reward item: the base shows the item's amount; the subclasses show a picture or
// label that depends on the item. Views are made by SkuView::Factory from the template of the
// item's type and size ("gold_large"), with the default template of that size for unknown types.
#include <map>
#include <string>

#include "Core/UI/Sku/ISkuViewFactory.h"
#include "Platform/Di/Template.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "Service/Backend/Dto/RewardDto.h"

namespace Platform {
class DiContainer;
class Text;
} // namespace Platform

class SkuView : public Platform::Component {
public:
    class Factory;

    // Set by the template.
    Platform::ObjectRef<Platform::Text> amountText;

    // Shows the amount as a decimal integer.
    virtual void SetSku(const SkuDto& skuDto);
    // Takes the collaborators of the view from the container; the factory calls it once the template
    // has made the view. The base needs none.
    virtual void Inject(Platform::DiContainer& container);
};

class SkuView::Factory : public ISkuViewFactory {
public:
    Factory(Platform::DiContainer& container, std::map<std::string, Platform::Template> skuViewMap);

    SkuView* Create(const SkuViewParams& param) override;

    // "<type>_large" or "<type>_small"; an absent type counts as empty.
    static std::string Key(const SkuDto& skuDto, bool isLarge);

private:
    Platform::DiContainer& _container;
    const std::map<std::string, Platform::Template> _skuViewMap;
};
