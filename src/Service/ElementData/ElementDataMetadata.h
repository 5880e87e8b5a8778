#pragma once
// What the next start checks the element cache file against: when it was last brought up to date with
// the backend, how many records it holds, how long it is, the category list its category bytes index
// and, while a first download is under way, where it goes on.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Time/DateTime.h"

namespace ElementData {

struct ElementDataMetadata {
    // The newest change time the backend has sent for this player's elements (the changed-elements read
    // asks from here), in UTC; the minimum date until one arrives.
    Platform::DateTime LastUpdate = Platform::DateTime::MinValue();
    std::int32_t ElementCount = 0;
    std::int64_t FileSize = 0;
    // The sorted category names the records' category bytes are positions in; none in a record
    // written before the list was kept, which is taken as the current list.
    std::optional<std::vector<std::string>> Categories;
    // Set while the paged download of the whole collection has not reached its last page: the name
    // of the last element held, after which it resumes ("" before the first page).
    std::optional<std::string> DownloadAfter;
};

} // namespace ElementData
