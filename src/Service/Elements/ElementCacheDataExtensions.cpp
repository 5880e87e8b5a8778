/*
 * Turns the category positions in a cache record back into names through the common
 * configuration's list.
 */
#include "Service/Elements/ElementCacheDataExtensions.h"

#include <stdexcept>

#include "Service/Config/CommonConfigService.h"

std::vector<std::string>
ElementCacheDataExtensions::GetCategoryNames(const ElementData::ElementCacheData& record,
                                             const CommonConfigService& commonConfigService) {
    const auto& categories = commonConfigService.Categories();
    std::vector<std::string> names;
    for (const std::uint8_t index : record.Categories()) {
        if (index == ElementData::ElementCacheData::NoCategory) continue;
        // Tested before the list is indexed: with 12 categories, position 11 passes and 12 throws.
        if (index >= categories.size())
            throw std::out_of_range("Category " + std::to_string(index) +
                                    " is not in the common configuration");
        // A category without a name still adds an entry, an empty one.
        names.push_back(categories[index].category.value_or(""));
    }
    return names;
}
