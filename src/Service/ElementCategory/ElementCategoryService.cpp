/*
 * Loads category icons in the background and answers lookups from a map keyed by lower-case name.
 * Init copies the configured categories and starts one load for each; a load takes its picture
 * from the icon folder or the server and puts the sprite in the map. Lookups never wait for a
 * load: a name without an entry gets the shared placeholder.
 */
#include "Service/ElementCategory/ElementCategoryService.h"

#include "Platform/Log/Log.h"
#include "Platform/Text/TextInfo.h"
#include "Service/Config/CommonConfigService.h"
#include "Service/Elements/PlaceholderPicture.h"

using namespace Platform;

ElementCategoryService::ElementCategoryService(std::shared_ptr<CommonConfigService> commonConfigService,
                                               const std::filesystem::path& dataFolder,
                                               IconService::Services services)
    : _commonConfigService(std::move(commonConfigService)),
      _iconService(dataFolder / FolderName, std::move(services)) {}

Task<> ElementCategoryService::Init() {
    if (_isInitialized) co_return;
    _categories = _commonConfigService->Categories();
    for (const auto& category : _categories) {
        // The slot is taken before the load starts and given back by LoadHoldingSlot, so with five
        // loads running the sixth category waits here until one ends.
        co_await _semaphoreSlim.WaitAsync();
        _tasks.Start(LoadHoldingSlot(category), "load a category icon");
    }
    _isInitialized = true;
}

// Takes the category by value, so the coroutine owns its copy while it is suspended.
Task<> ElementCategoryService::LoadHoldingSlot(CategoryDto categoryDto) {
    co_await LoadCategoryIcon(std::move(categoryDto));
    _semaphoreSlim.Release();
}

Task<> ElementCategoryService::LoadCategoryIcon(CategoryDto categoryDto) {
    try {
        const std::string name = categoryDto.category.value_or("");
        // The version is part of the stored name: when "fire" goes from version 2 to 3, "fire_3"
        // is looked up and the saved "fire_2" no longer matches.
        const std::string iconName = name + "_" + std::to_string(categoryDto.image_version);
        auto sprite = co_await _iconService.GetSprite(iconName);
        if (!sprite) {
            auto texture = co_await _iconService.LoadFromServer(categoryDto.category_image.value_or(""));
            if (!texture) co_return;
            co_await _iconService.SaveToDisk(iconName, *texture, ".png");
            sprite = _iconService.MakeSprite(*texture);
        }
        // A name met twice in another case keeps its first icon.
        _categoryIcons.try_emplace(TextInfo::ToLower(name), std::move(sprite));
    } catch (const OperationCanceledException&) {
        throw; // the service is gone
    } catch (const std::exception& e) {
        Log::Debug("A category icon was not loaded: {}", e.what());
    }
}

std::shared_ptr<Sprite> ElementCategoryService::GetCategoryIcon(std::string_view categoryName) const {
    const auto found = _categoryIcons.find(TextInfo::ToLower(categoryName));
    return found == _categoryIcons.end() ? GetDefaultIcon() : found->second;
}

std::shared_ptr<Sprite> ElementCategoryService::GetDefaultIcon() const {
    // Made on first request and then shared; the member is mutable so that const lookups can fill
    // it.
    if (!_defaultIcon) _defaultIcon = _iconService.MakeSprite(MakePlaceholderPicture());
    return _defaultIcon;
}
