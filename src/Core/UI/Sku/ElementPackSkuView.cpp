/*
 * Fills the view of a pack of random elements: the base class takes the item first, then the
 * rarity in its metadata picks the flask. The two static readers also serve OneElementSkuView.
 * They throw when the metadata is missing, and SetSku here catches that so the view still appears.
 */
#include "Core/UI/Sku/ElementPackSkuView.h"

#include <stdexcept>

#include "Core/UI/ElementButton/IElementViewConfig.h"
#include "Platform/Di/DiContainer.h"
#include "Platform/Log/Log.h"
#include "Platform/UI/Image.h"
#include "Service/Elements/ElementRarityExtensions.h"

using namespace Platform;

std::optional<std::string> ElementPackSkuView::MetadataText(const SkuDto& skuDto, const char* key) {
    if (!skuDto.metadata.is_object())
        throw std::invalid_argument("the item '" + skuDto.sku_id.value_or("") + "' has no metadata");
    const auto found = skuDto.metadata.find(key);
    if (found == skuDto.metadata.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

ElementRarity ElementPackSkuView::RarityOf(const SkuDto& skuDto) {
    const auto rarity = MetadataText(skuDto, "rarity");
    return rarity ? ElementRarityExtensions::Parse(std::string_view(*rarity)) : ElementRarity::Common;
}

void ElementPackSkuView::Inject(DiContainer& container) {
    _elementViewConfig = container.TryResolve<IElementViewConfig>();
}

void ElementPackSkuView::SetSku(const SkuDto& skuDto) {
    SkuView::SetSku(skuDto);
    // With the flask turned off the metadata is not read at all, so a pack without any logs no
    // error here.
    if (!isFlaskImageActive) return;
    ElementRarity rarity = ElementRarity::Common;
    try {
        rarity = RarityOf(skuDto);
    } catch (const std::exception& e) {
        // The view still shows: a pack without metadata gets the common flask.
        Log::Error("ElementPackSkuView: {}; it shows the common flask", e.what());
    }
    if (flaskImage && _elementViewConfig) flaskImage->sprite = _elementViewConfig->FlaskSprite(rarity);
}
