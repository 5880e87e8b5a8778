/*
 * Hands out element icons by three routes: from the icon store, by download from a given address,
 * or by name, trying the store first and the small-icon address second. Both download routes save
 * the picture before making the sprite from it. They differ when nothing arrives: the
 * given-address route returns null, the by-name route the placeholder.
 */
#include "Service/Elements/ElementIconService.h"

#include "Platform/Log/Log.h"
#include "Service/Config/CommonConfigService.h"
#include "Service/Elements/PlaceholderPicture.h"

using namespace Platform;

ElementIconService::ElementIconService(std::shared_ptr<CommonConfigService> commonConfigService,
                                       const std::filesystem::path& dataFolder,
                                       IconService::Services services)
    : _commonConfigService(std::move(commonConfigService)),
      _iconService(dataFolder / FolderName, std::move(services)) {}

Task<std::shared_ptr<Sprite>> ElementIconService::GetSprite(std::string elementName) {
    return _iconService.GetSprite(std::move(elementName));
}

Task<> ElementIconService::SaveIcon(std::string elementIconName, ImageData texture) {
    return _iconService.SaveToDisk(std::move(elementIconName), std::move(texture), ".png");
}

Task<std::optional<ImageData>> ElementIconService::LoadFromServer(std::string link) {
    return _iconService.LoadFromServer(std::move(link));
}

// The placeholder is made on the first request and that one sprite is shared afterwards, so
// repeated failures build nothing new.
std::shared_ptr<Sprite> ElementIconService::GetDefaultIcon() {
    if (!_defaultIcon) _defaultIcon = _iconService.MakeSprite(MakePlaceholderPicture());
    return _defaultIcon;
}

Task<std::shared_ptr<Sprite>> ElementIconService::GetIcon(std::string imagePath, std::string iconName) {
    auto texture = co_await LoadFromServer(std::move(imagePath));
    if (!texture) co_return nullptr;
    co_await SaveIcon(iconName, *texture);
    co_return _iconService.MakeSprite(*texture);
}

Task<std::shared_ptr<Sprite>> ElementIconService::LoadFromServerAsSpriteByName(std::string name) {
    auto texture = co_await LoadFromServer(_commonConfigService->GetImageTemplateSmall(name));
    if (!texture) co_return GetDefaultIcon();
    co_await SaveIcon(name, *texture);
    co_return _iconService.MakeSprite(*texture);
}

Task<std::shared_ptr<Sprite>> ElementIconService::GetOrLoadSpite(std::string name) {
    try {
        // A null sprite means the store has none; a name found here costs no request.
        if (auto sprite = co_await GetSprite(name)) co_return sprite;
        co_return co_await LoadFromServerAsSpriteByName(name);
    } catch (const std::exception& e) {
        Log::Error("The icon of {} could not be loaded: {}", name, e.what());
    }
    // C++ forbids co_await inside a catch handler, so this wait has to stand after it.
    co_await Checkpoint(); // the failure may have come from the caller ending
    co_return GetDefaultIcon();
}
