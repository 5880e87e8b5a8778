/*
 * Scans the assets in list order and stops at the first name match, even when that asset's picture
 * is null.
 */
#include "Service/DynamicPopup/AssetExtensions.h"

std::shared_ptr<Platform::Sprite> AssetExtensions::GetSprite(const std::optional<std::vector<Asset>>& assets,
                                                             std::string_view name) {
    if (!assets) return nullptr;
    for (const auto& asset : *assets)
        if (asset.Name && *asset.Name == name) return asset.Sprite;
    return nullptr;
}
