#pragma once
// The one place that builds ordinary elements: from a server record, from an element cache record, or
// closed (shown locked in the hint tree). It also starts each element's icon, from the icon store or a
// download. A server record without a picture address queues its element; every 15 s of real time a
// retry pass asks the backend for the addresses of ten queued elements, the least-asked first.
//
// Each pass raises the Epoch of the entries it asked and did not resolve, so entries the backend keeps
// answering without an address give way to newer ones and are dropped after six such passes.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Storage/PlayerPrefs.h"
#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/TaskScope.h"
#include "Platform/Time/DateTime.h"
#include "Service/Backend/Dto/ElementDto.h"
#include "Service/ElementData/ElementCacheData.h"
#include "Service/Elements/Element.h"
#include "Service/Elements/ElementOrigin.h"

class CommonConfigService;
class ElementsBackendService;
class IElementIconService;

struct ElementRetry {
    std::shared_ptr<::Element> Element;
    std::int32_t Epoch = 1;
    Platform::DateTime AddedAt;
};

class ElementFactory {
public:
    static constexpr double Timeout = 15; // seconds of real time between retry passes
    static constexpr std::size_t RetryBatch = 10;
    static constexpr std::int32_t MaxEpoch = 6;
    // Server records fetched by the retry pass are kept under this prefix and the element's name.
    static constexpr std::string_view ElementRecordKeyPrefix = "ElementRecord_";

    // Starts the retry timer, which runs until the factory ends.
    ElementFactory(std::shared_ptr<IElementIconService> elementIconService,
                   std::shared_ptr<ElementsBackendService> elementsBackendService,
                   std::shared_ptr<CommonConfigService> commonConfigService,
                   std::shared_ptr<Platform::PlayerPrefs> playerPrefs);
    ElementFactory(const ElementFactory&) = delete;
    ElementFactory& operator=(const ElementFactory&) = delete;

    // The mapping of every server rarity text (see ElementRarityExtensions).
    static ElementRarity GetRarity(std::string_view rarity);
    // "merged" is Merge, "element_pack" Pack, anything else Base.
    static ElementOrigin GetOrigin(std::string_view origin);

    // Shows the placeholder and loads the icon "<name>_<version>" from the record's address, or queues
    // the element for the retry pass when the record has none. A missing name or rarity throws.
    std::shared_ptr<::Element> GetElement(const ElementDto& elementDto);
    // No icon until LoadIconAction runs (a tile showing it); the action sets the placeholder at once and
    // starts the load of "<name>_<version>" from the small-icon address. A category position outside the
    // common configuration throws.
    std::shared_ptr<::Element> GetElement(const std::string& elementName,
                                          const ElementData::ElementCacheData& elementCacheData);
    // Locked; the placeholder, then the bare-name icon from the small-icon address.
    std::shared_ptr<::Element> GetClosedElement(const std::string& elementName, ElementRarity rarity);

    // One tick of the retry timer; a tick while a pass runs, or with nothing queued, starts nothing.
    void TimerCallback();
    const std::vector<ElementRetry>& RetryQueue() const { return _currentRetrieveIconQueue; }
    bool IsRetryRunning() const { return _currentRetrieveIconTask; }
    // Its member coroutines end with it.
    std::weak_ptr<const void> TaskLifetime() const { return _tasks.TaskLifetime(); }

private:
    Platform::Task<> RunTimer();
    Platform::Task<> RetrievePass();
    static Platform::Task<> LoadIcon(std::shared_ptr<IElementIconService> icons,
                                     std::weak_ptr<::Element> element, std::string iconName,
                                     std::string imagePath);
    static void StartIconLoad(const std::shared_ptr<IElementIconService>& icons,
                              const std::shared_ptr<::Element>& element, std::string iconName,
                              std::string imagePath);

    std::shared_ptr<IElementIconService> _elementIconService;
    std::shared_ptr<ElementsBackendService> _elementsBackendService;
    std::shared_ptr<CommonConfigService> _commonConfigService;
    std::shared_ptr<Platform::PlayerPrefs> _playerPrefs;
    bool _currentRetrieveIconTask = false;
    std::vector<ElementRetry> _currentRetrieveIconQueue;
    Platform::TaskScope _tasks; // last: ends the timer and the pass before the members they use
};
