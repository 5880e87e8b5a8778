#pragma once
// The element icon store: disk copies in the "Icons" folder, downloads, the placeholder and the by-name
// lookup through the common configuration's small-icon address.
#include <memory>
#include <optional>
#include <string>

#include "Platform/Render/IRenderer.h"
#include "Platform/Tasks/Task.h"
#include "Platform/UI/Sprite.h"

class IElementIconService {
public:
    virtual ~IElementIconService() = default;

    // The disk copy elementName + ".png", or none.
    virtual Platform::Task<std::shared_ptr<Platform::Sprite>> GetSprite(std::string elementName) = 0;
    // Saves the picture as elementIconName + ".png"; fails when it cannot be written.
    virtual Platform::Task<> SaveIcon(std::string elementIconName, Platform::ImageData texture) = 0;
    // A download (at most five at once); none on any failure.
    virtual Platform::Task<std::optional<Platform::ImageData>> LoadFromServer(std::string link) = 0;
    // The disk copy under the bare name, else a download from the small-icon address saved under it;
    // the placeholder when either fails. Never none.
    virtual Platform::Task<std::shared_ptr<Platform::Sprite>> GetOrLoadSpite(std::string name) = 0;
    // The same sprite object on every call.
    virtual std::shared_ptr<Platform::Sprite> GetDefaultIcon() = 0;
    // Downloads the address and saves it under the icon name; none when the download fails.
    virtual Platform::Task<std::shared_ptr<Platform::Sprite>> GetIcon(std::string imagePath,
                                                                      std::string iconName) = 0;
};
