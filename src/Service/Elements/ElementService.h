#pragma once
// The player's element catalogue. Init (the "Elements" loading step) opens the player's element cache
// file, brings it up to date with the backend (the changes since its last update, or a full download in
// pages of 500; a download cut short goes on after the last name held at the next start), fills the pinned
// and last-used lists on the first run on this device, and builds the element list, 1000 elements a frame.
// Lookups by name go through the cache records; the data source serves the list itself, in its order.
//
// The cache's LastUpdate is the newest change time the backend has sent, never the device's clock:
// each page raises it, elements gained during play leave it, and the changes are paged on until a page
// is short or the time stops advancing.
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "Platform/Tasks/Task.h"
#include "Service/ElementData/IElementDataService.h"
#include "Service/Elements/IElementService.h"

class CommonConfigService;
class ElementFactory;
class ElementPlayerPrefsCache;
class ElementsBackendService;
class IUserService;

class ElementService final : public IElementService {
public:
    static constexpr int PageSize = 500;
    static constexpr int FirstRunElements = 10;
    static constexpr int ElementsPerFrame = 1000;

    using Progress = std::function<void(std::string)>;
    // The cache file of a player, given the sorted category list its records' category bytes index.
    using DataServiceMaker = std::function<std::unique_ptr<ElementData::IElementDataService>(
        const std::string& userId, std::vector<std::string> categories)>;

    ElementService(std::shared_ptr<ElementsBackendService> elementBackendService,
                   std::shared_ptr<ElementPlayerPrefsCache> elementPlayerPrefsCache,
                   std::shared_ptr<CommonConfigService> commonConfigService,
                   std::shared_ptr<ElementFactory> elementFactory,
                   std::function<std::shared_ptr<IUserService>()> userService,
                   DataServiceMaker makeDataService);

    // Once per run; every failure reaches the loading step, whose next attempt starts over.
    Platform::Task<> Init(Progress progress);
    bool IsInitialized() const { return _isInitialized; }

    std::shared_ptr<Element> AddElement(const ElementDto& element) override;
    std::shared_ptr<Element> GetElement(const std::optional<std::string>& elementName) override;
    void SetFixedElement(std::optional<std::string> name, int index) override;
    std::array<std::optional<std::string>, 10> GetFixedElements() const override;
    std::vector<std::shared_ptr<Element>> GetRandomElements(int count) override;
    int GetIndexByName(const std::string& elementName) const override;
    void ClearElementCache() override;
    Platform::DateTime GetLastUpdate() const override { return _lastUpdate; }
    std::vector<std::shared_ptr<Element>> GetElements(int startElementIndex, int endElementIndex,
                                                      const Predicate& predicate) override;
    int GetElementsCount(const Predicate& predicate) override;
    std::vector<int> GetPositions(const Predicate& predicate) override;

    // The cache record of a server record; a missing rarity throws.
    ElementData::ElementCacheData ToElementCacheData(const ElementDto& element) const;
    // All names of the player's elements, paged like the full download.
    Platform::Task<std::vector<std::string>> GetElementNames(int limit, std::string lastName);
    ElementData::IElementDataService* DataService() { return _elementDataService.get(); }

private:
    Platform::Task<std::vector<ElementDto>> RunFirstTime();
    Platform::Task<> DownloadElementDtos(int limit, std::string lastName, Progress progress);
    Platform::Task<> CheckElementsUpdates(Progress progress);
    Platform::Task<std::vector<ElementDto>> GetElementDifference(int limit, Platform::DateTime since);
    Platform::Task<> SetElements();
    void Append(std::shared_ptr<Element> element);

    std::shared_ptr<ElementsBackendService> _elementBackendService;
    std::shared_ptr<ElementPlayerPrefsCache> _elementPlayerPrefsCache;
    std::shared_ptr<CommonConfigService> _commonConfigService;
    std::shared_ptr<ElementFactory> _elementFactory;
    std::function<std::shared_ptr<IUserService>()> _userService;
    DataServiceMaker _makeDataService;
    std::unique_ptr<ElementData::IElementDataService> _elementDataService;
    std::vector<std::shared_ptr<Element>> _elements;
    // The first position of each name in _elements, so the lookup does not walk the list.
    std::unordered_map<std::string, int> _indexByName;
    Platform::DateTime _lastUpdate = Platform::DateTime::MinValue();
    bool _isInitialized = false;
    int _downloadedElementsCount = 0;
    std::mt19937 _random{std::random_device{}()};
};
