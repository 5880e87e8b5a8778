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
    auto alive = _alive;
    for (const auto& category : _categories) {
        co_await _semaphoreSlim.WaitAsync();
        if (!*alive) co_return;
        LoadHoldingSlot(this, category, alive).Forget();
    }
    _isInitialized = true;
}

Task<> ElementCategoryService::LoadHoldingSlot(ElementCategoryService* self, CategoryDto categoryDto,
                                               std::shared_ptr<bool> alive) {
    co_await self->LoadCategoryIcon(std::move(categoryDto));
    if (*alive) self->_semaphoreSlim.Release();
}

Task<> ElementCategoryService::LoadCategoryIcon(CategoryDto categoryDto) {
    auto alive = _alive;
    try {
        const std::string name = categoryDto.category.value_or("");
        const std::string iconName = name + "_" + std::to_string(categoryDto.image_version);
        auto sprite = co_await _iconService.GetSprite(iconName);
        if (!*alive) co_return;
        if (!sprite) {
            auto texture = co_await _iconService.LoadFromServer(categoryDto.category_image.value_or(""));
            if (!*alive || !texture) co_return;
            co_await _iconService.SaveToDisk(iconName, *texture, ".png");
            if (!*alive) co_return;
            sprite = _iconService.MakeSprite(*texture);
        }
        // A name met twice in another case keeps its first icon.
        _categoryIcons.try_emplace(TextInfo::ToLower(name), std::move(sprite));
    } catch (const std::exception& e) {
        Log::Debug("A category icon was not loaded: {}", e.what());
    }
}

std::shared_ptr<Sprite> ElementCategoryService::GetCategoryIcon(std::string_view categoryName) const {
    const auto found = _categoryIcons.find(TextInfo::ToLower(categoryName));
    return found == _categoryIcons.end() ? GetDefaultIcon() : found->second;
}

std::shared_ptr<Sprite> ElementCategoryService::GetDefaultIcon() const {
    if (!_defaultIcon) _defaultIcon = _iconService.MakeSprite(MakePlaceholderPicture());
    return _defaultIcon;
}
