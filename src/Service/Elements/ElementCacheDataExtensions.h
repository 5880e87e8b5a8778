#pragma once
// Reading an element cache record's category bytes back as category names.
#include <string>
#include <vector>

#include "Service/ElementData/ElementCacheData.h"

class CommonConfigService;

class ElementCacheDataExtensions {
public:
    // The names of the categories at each byte other than NoCategory, Category1 to Category4 in order.
    // A position outside the configuration's list throws std::out_of_range.
    static std::vector<std::string> GetCategoryNames(const ElementData::ElementCacheData& record,
                                                     const CommonConfigService& commonConfigService);
};
