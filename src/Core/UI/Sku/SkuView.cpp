/*
 * Makes reward-item views and fills in their amounts. The factory looks up a template by type and
 * size, instantiates it, then injects, fills and activates the view in that order.
 */
#include "Core/UI/Sku/SkuView.h"

#include "Core/UI/Sku/SkuType.h"
#include "Core/UI/Sku/SkuViewParams.h"
#include "Platform/Di/DiContainer.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Text.h"

using namespace Platform;

void SkuView::SetSku(const SkuDto& skuDto) {
    // The one-element card is built without an amount label, so an unset reference is skipped
    // here.
    if (amountText) amountText->text = std::to_string(skuDto.amount);
}

void SkuView::Inject(DiContainer&) {}

SkuView::Factory::Factory(DiContainer& container, std::map<std::string, Template> skuViewMap)
    : _container(container), _skuViewMap(std::move(skuViewMap)) {}

std::string SkuView::Factory::Key(const SkuDto& skuDto, bool isLarge) {
    return skuDto.sku_type.value_or("") + (isLarge ? "_large" : "_small");
}

SkuView* SkuView::Factory::Create(const SkuViewParams& param) {
    // An unknown type "foo" in the large form misses "foo_large" and is retried as
    // "default_large".
    auto found = _skuViewMap.find(Key(param.SkuDto, param.IsLarge));
    if (found == _skuViewMap.end()) {
        SkuDto fallback;
        fallback.sku_type = SkuType::Default;
        found = _skuViewMap.find(Key(fallback, param.IsLarge));
    }
    if (found == _skuViewMap.end())
        throw DiError("SkuView.Factory: no template for '" + Key(param.SkuDto, param.IsLarge) +
                      "' and no default one of that size");
    SkuView* view = InstantiateTemplate<SkuView>(found->second, param.Parent, _container);
    // Inject comes first so that a subclass's SetSku can use its collaborators.
    view->Inject(_container);
    view->SetSku(param.SkuDto);
    view->Object().SetActive(true);
    return view;
}
