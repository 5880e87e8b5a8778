#pragma once
// The element cache file of one player: its records in memory, appended to and rewritten on disk, with
// a metadata record in the preferences store that tells the next start whether the file can be trusted.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Tasks/Task.h"
#include "Service/ElementData/ElementCacheData.h"
#include "Service/ElementData/ElementCacheMap.h"
#include "Service/ElementData/ElementDataMetadata.h"

namespace ElementData {

class IElementDataService {
public:
    using NamedRecords = std::vector<std::pair<std::string, ElementCacheData>>;

    virtual ~IElementDataService() = default;

    // A known name changes nothing. Otherwise the record is in the map when the call returns, before any
    // file access; the append and the metadata write follow in the write queue.
    virtual Platform::Task<> PushElement(std::string elementName, ElementCacheData elementCacheData) = 0;
    // Adds the names not yet known (the first of a repeated name wins) and appends them in one write;
    // nothing is written when every name is known.
    virtual Platform::Task<> PushElements(NamedRecords elementNames) = 0;
    // The live map, not a copy.
    virtual const ElementCacheMap& GetElementCacheData() const = 0;
    // True when the file was read whole and matches the metadata; the map then holds its records.
    virtual Platform::Task<bool> Init() = 0;
    // Sets or replaces each record, then rewrites the whole file.
    virtual Platform::Task<> UpdateElements(NamedRecords elementNames) = 0;
    virtual const ElementDataMetadata& GetMetadata() = 0;
    // Raises the metadata's LastUpdate to the time when it is newer; stored with the next write.
    virtual void AdvanceLastUpdate(const Platform::DateTime& time) = 0;
    // Marks a paged download of the whole collection as under way, to go on after the name, or (none)
    // as complete; stored with the next write.
    virtual void SetDownloadAfter(std::optional<std::string> lastName) = 0;
    // Writes the metadata as it is held, in the write queue.
    virtual Platform::Task<> SaveMetadata() = 0;
    // Deletes the file and the metadata record and empties the map.
    virtual void ClearCache() = 0;
};

} // namespace ElementData
