#pragma once
// The element icon store over the picture store of the "Icons" folder. Icons of a known picture version
// are named "<name>_<version>", icons looked up by name alone by the bare name.
#include <filesystem>
#include <memory>
#include <string_view>

#include "Service/Elements/IElementIconService.h"
#include "Service/Icons/IconService.h"

class CommonConfigService;

class ElementIconService final : public IElementIconService {
public:
    static constexpr std::string_view DefaultIcon = "placeholder64";
    static constexpr std::string_view FolderName = "Icons";

    ElementIconService(std::shared_ptr<CommonConfigService> commonConfigService,
                       const std::filesystem::path& dataFolder, IconService::Services services);

    Platform::Task<std::shared_ptr<Platform::Sprite>> GetSprite(std::string elementName) override;
    Platform::Task<> SaveIcon(std::string elementIconName, Platform::ImageData texture) override;
    Platform::Task<std::optional<Platform::ImageData>> LoadFromServer(std::string link) override;
    Platform::Task<std::shared_ptr<Platform::Sprite>> GetOrLoadSpite(std::string name) override;
    std::shared_ptr<Platform::Sprite> GetDefaultIcon() override;
    Platform::Task<std::shared_ptr<Platform::Sprite>> GetIcon(std::string imagePath,
                                                              std::string iconName) override;

    // The small-icon address of the name, downloaded and saved under it; the placeholder on failure.
    Platform::Task<std::shared_ptr<Platform::Sprite>> LoadFromServerAsSpriteByName(std::string name);

    IconService& Store() { return _iconService; }

private:
    std::shared_ptr<CommonConfigService> _commonConfigService;
    IconService _iconService;
    std::shared_ptr<Platform::Sprite> _defaultIcon;
};
