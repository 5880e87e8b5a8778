#pragma once
// The loaded picture of a definition's first asset with a given name.
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "Service/DynamicPopup/Asset.h"

class AssetExtensions {
public:
    // None when there are no assets, none has the name (compared exactly) or its picture is not loaded.
    static std::shared_ptr<Platform::Sprite> GetSprite(const std::optional<std::vector<Asset>>& assets,
                                                       std::string_view name);
};
