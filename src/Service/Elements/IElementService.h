#pragma once
// The player's element catalogue on the device: lookups by name (a new Element each time), elements
// gained during the run, the pinned slots, random picks and the catalogue as a paged data source.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Time/DateTime.h"
#include "Service/Backend/Dto/ElementDto.h"
#include "Service/Elements/Element.h"
#include "Service/PooledData/IPooledDataProviderService.h"

using ElementDataSource = IPooledDataProviderService<std::shared_ptr<Element>>;

class IElementService : public ElementDataSource {
public:
    // Stores the element (at once in memory, then in the cache file) and appends it to the catalogue.
    // A record whose cache record cannot be built throws before anything is stored.
    virtual std::shared_ptr<Element> AddElement(const ElementDto& element) = 0;
    // None when the player does not own the name (exact, case-sensitive).
    virtual std::shared_ptr<Element> GetElement(const std::optional<std::string>& elementName) = 0;
    virtual void SetFixedElement(std::optional<std::string> name, int index) = 0;
    virtual std::array<std::optional<std::string>, 10> GetFixedElements() const = 0;
    // Distinct owned elements, at most as many as are owned.
    virtual std::vector<std::shared_ptr<Element>> GetRandomElements(int count) = 0;
    // The position in the catalogue, -1 when absent.
    virtual int GetIndexByName(const std::string& elementName) const = 0;
    // Deletes the cache file and its record; the catalogue in memory stays until the next start.
    virtual void ClearElementCache() = 0;
    // The cache's last update as read at start.
    virtual Platform::DateTime GetLastUpdate() const = 0;
};
