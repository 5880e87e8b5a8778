#pragma once
// One icon per category of the common configuration, loaded into the "CategoryIcons" picture folder
// during loading (at most five loads at once) and looked up by category name in any letter case, with
// the placeholder for a category whose icon is missing or not loaded yet.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Platform/Tasks/AsyncSemaphore.h"
#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/TaskScope.h"
#include "Service/Backend/Dto/CommonConfigDto.h"
#include "Service/Icons/IconService.h"

class CommonConfigService;

class ElementCategoryService {
public:
    static constexpr std::string_view DefaultIcon = "placeholder64";
    static constexpr std::string_view FolderName = "CategoryIcons";

    ElementCategoryService(std::shared_ptr<CommonConfigService> commonConfigService,
                           const std::filesystem::path& dataFolder, IconService::Services services);

    // Completes once the last category's load has started; loads may still be running. Once per run.
    Platform::Task<> Init();
    // "<category>_<image_version>" from disk, else downloaded and saved. Never fails to its caller.
    Platform::Task<> LoadCategoryIcon(CategoryDto categoryDto);
    // Never none.
    std::shared_ptr<Platform::Sprite> GetCategoryIcon(std::string_view categoryName) const;
    std::shared_ptr<Platform::Sprite> GetDefaultIcon() const;
    // Empty before Init.
    const std::vector<CategoryDto>& GetCategories() const { return _categories; }

private:
    Platform::Task<> LoadHoldingSlot(CategoryDto categoryDto);

    std::shared_ptr<CommonConfigService> _commonConfigService;
    IconService _iconService;
    std::unordered_map<std::string, std::shared_ptr<Platform::Sprite>> _categoryIcons;
    Platform::AsyncSemaphore _semaphoreSlim{5};
    std::vector<CategoryDto> _categories;
    mutable std::shared_ptr<Platform::Sprite> _defaultIcon;
    bool _isInitialized = false;
    Platform::TaskScope _tasks; // last: ends the icon loads before the members they use

public:
    // Its member coroutines end with it.
    std::weak_ptr<const void> TaskLifetime() const { return _tasks.TaskLifetime(); }
};
