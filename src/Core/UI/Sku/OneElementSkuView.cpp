/*
 * Shows a single element in steps: its name at once, its picture when the icon service delivers
 * it, and its flask last. SetSku only starts this work as a task and returns. The base SetSku is
 * not called, so nothing here sets an amount.
 */
#include "Core/UI/Sku/OneElementSkuView.h"

#include <stdexcept>

#include "Core/UI/ElementButton/IElementViewConfig.h"
#include "Core/UI/Sku/ElementPackSkuView.h"
#include "Platform/Di/DiContainer.h"
#include "Platform/Text/TextInfo.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Service/Elements/IElementIconService.h"

using namespace Platform;

void OneElementSkuView::Inject(DiContainer& container) {
    _elementIconService = container.TryResolve<IElementIconService>();
    _elementViewConfig = container.TryResolve<IElementViewConfig>();
}

void OneElementSkuView::SetSku(const SkuDto& skuDto) {
    Tasks().Start(SetSkuAsync(skuDto), "show the element of a reward item");
}

// Takes the item by value because the coroutine can go on after SetSku has returned, when the
// caller's reference may be gone.
Task<> OneElementSkuView::SetSkuAsync(SkuDto skuDto) {
    const auto name = ElementPackSkuView::MetadataText(skuDto, "elem_name");
    if (!name) throw std::invalid_argument("the item '" + skuDto.sku_id.value_or("") + "' names no element");
    const std::string title = TextInfo::ToTitleCase(*name);
    if (elementName) elementName->text = title;
    const std::string key = TextInfo::ToLower(title);
    if (_elementIconService) {
        auto sprite = co_await _elementIconService->GetOrLoadSpite(key);
        // An empty first result gets one more try; a second one is assigned as it is.
        if (!sprite) sprite = co_await _elementIconService->GetOrLoadSpite(key);
        if (elementImage) elementImage->sprite = sprite;
    }
    const ElementRarity rarity = ElementPackSkuView::RarityOf(skuDto);
    if (flaskImage && _elementViewConfig) flaskImage->sprite = _elementViewConfig->FlaskSprite(rarity);
}
