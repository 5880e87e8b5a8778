/*
 * Builds elements from backend records, from cache records and for closed elements, and sees to it
 * that their icons arrive later. An element starts with the placeholder and a detached load
 * replaces it; one from the cache waits until its LoadIconAction is called. A backend record
 * without a picture path goes into a retry queue instead. A timer started by the constructor works
 * through that queue in batches, one pass at a time, asking the backend again for the records.
 */
#include "Service/Elements/ElementFactory.h"

#include <algorithm>
#include <stdexcept>

#include "Platform/Json/Json.h"
#include "Platform/Log/Log.h"
#include "Platform/Tasks/Waits.h"
#include "Service/Backend/ElementsBackendService.h"
#include "Service/Config/CommonConfigService.h"
#include "Service/Elements/ElementCacheDataExtensions.h"
#include "Service/Elements/ElementRarityExtensions.h"
#include "Service/Elements/IElementIconService.h"

using namespace Platform;

namespace {

// The version is part of the name, so a new picture is looked up under a new name: "fire" at
// version 3 is "fire_3".
std::string IconName(const std::string& name, int version) {
    return name + "_" + std::to_string(version);
}

} // namespace

ElementFactory::ElementFactory(std::shared_ptr<IElementIconService> elementIconService,
                               std::shared_ptr<ElementsBackendService> elementsBackendService,
                               std::shared_ptr<CommonConfigService> commonConfigService,
                               std::shared_ptr<PlayerPrefs> playerPrefs)
    : _elementIconService(std::move(elementIconService)),
      _elementsBackendService(std::move(elementsBackendService)),
      _commonConfigService(std::move(commonConfigService)), _playerPrefs(std::move(playerPrefs)) {
    // Started in the body, when the services the retry passes use are already set.
    _tasks.Start(RunTimer(), "element icon retry timer");
}

ElementRarity ElementFactory::GetRarity(std::string_view rarity) {
    return ElementRarityExtensions::Parse(rarity);
}

ElementOrigin ElementFactory::GetOrigin(std::string_view origin) {
    if (origin == "merged") return ElementOrigin::Merge;
    if (origin == "element_pack") return ElementOrigin::Pack;
    // Any text not matched above, an empty one included, counts as Base.
    return ElementOrigin::Base;
}

std::shared_ptr<Element> ElementFactory::GetElement(const ElementDto& elementDto) {
    if (!elementDto.elem_name) throw std::invalid_argument("An element record without a name");
    auto element = std::make_shared<Element>();
    element->Name = *elementDto.elem_name;
    element->CategoryNames = elementDto.categories.value_or(std::vector<std::string>{});
    element->FirstEver = elementDto.discovered_by_this_user;
    element->Rarity = ElementRarityExtensions::Parse(elementDto.rarity);
    // The placeholder goes in before the load starts; set afterwards, it could replace a picture
    // that had already arrived.
    element->SetIcon(_elementIconService->GetDefaultIcon());
    if (elementDto.image_path && !elementDto.image_path->empty()) {
        StartIconLoad(_elementIconService, element, IconName(element->Name, elementDto.image_version),
                      *elementDto.image_path);
    } else {
        // No picture path yet: the element waits in the queue with its epoch at 1, the count that
        // orders and ends its retries.
        _currentRetrieveIconQueue.push_back({element, 1, DateTime::UtcNow()});
    }
    return element;
}

std::shared_ptr<Element> ElementFactory::GetElement(const std::string& elementName,
                                                    const ElementData::ElementCacheData& elementCacheData) {
    auto element = std::make_shared<Element>();
    element->FirstEver = elementCacheData.FirstEver == 1;
    element->Name = elementName;
    // A plain cast; records read from the cache file have had their rarity checked against
    // MaxRarity.
    element->Rarity = static_cast<ElementRarity>(elementCacheData.Rarity);
    element->CategoryNames =
        ElementCacheDataExtensions::GetCategoryNames(elementCacheData, *_commonConfigService);
    element->ImageVersion = elementCacheData.ImageVersion;
    // The element owns its action, so the action holds it weakly.
    element->LoadIconAction = [icons = _elementIconService, config = _commonConfigService,
                               weak = std::weak_ptr<Element>(element)] {
        // The action captures the services and not the factory, so it does not depend on the
        // factory still being there. When the element itself is gone it does nothing.
        auto self = weak.lock();
        if (!self) return;
        self->SetIcon(icons->GetDefaultIcon());
        StartIconLoad(icons, self, IconName(self->Name, self->ImageVersion),
                      config->GetImageTemplateSmall(self->Name));
    };
    return element;
}

std::shared_ptr<Element> ElementFactory::GetClosedElement(const std::string& elementName,
                                                          ElementRarity rarity) {
    auto element = std::make_shared<Element>();
    element->Name = elementName;
    element->Rarity = rarity;
    element->IsClosed = true;
    element->SetIcon(_elementIconService->GetDefaultIcon());
    // Only the name is known here, so the icon is looked up without a version.
    StartIconLoad(_elementIconService, element, elementName,
                  _commonConfigService->GetImageTemplateSmall(elementName));
    return element;
}

void ElementFactory::StartIconLoad(const std::shared_ptr<IElementIconService>& icons,
                                   const std::shared_ptr<Element>& element, std::string iconName,
                                   std::string imagePath) {
    LoadIcon(icons, element, std::move(iconName), std::move(imagePath)).Forget();
}

// Holds the element weakly, so a slow load does not keep alive an element nobody uses any more.
// The services and texts are taken by value because the coroutine outlives the call that started
// it.
Task<> ElementFactory::LoadIcon(std::shared_ptr<IElementIconService> icons, std::weak_ptr<Element> element,
                                std::string iconName, std::string imagePath) {
    // Icon loads never report: the element keeps the placeholder until a later load succeeds.
    try {
        auto sprite = co_await icons->GetSprite(iconName);
        // The path is used only when no sprite is found under the icon's name.
        if (!sprite) sprite = co_await icons->GetIcon(imagePath, iconName);
        // Locked only after the waits, and a missing sprite is ignored by SetIcon, so the
        // placeholder stays.
        if (auto target = element.lock()) target->SetIcon(std::move(sprite));
    } catch (...) {
    }
}

Task<> ElementFactory::RunTimer() {
    // The loop has no exit of its own; the token passed to the delay ties it to the factory's
    // tasks.
    while (true) {
        co_await DelayRealtime(Timeout, _tasks.Token());
        TimerCallback();
    }
}

void ElementFactory::TimerCallback() {
    // A pass still running makes this tick do nothing, since two passes would sort and erase the
    // same queue across each other's waits.
    if (_currentRetrieveIconTask || _currentRetrieveIconQueue.empty()) return;
    // Set before the start: a pass that finished at once would clear the flag first and then have
    // it set for good.
    _currentRetrieveIconTask = true;
    _tasks.Start(RetrievePass(), "element icon retry pass");
}

Task<> ElementFactory::RetrievePass() {
    auto& queue = _currentRetrieveIconQueue;
    // The least often asked come first; the stable sort keeps entries of equal epoch in their
    // order of arrival.
    std::stable_sort(queue.begin(), queue.end(),
                     [](const ElementRetry& a, const ElementRetry& b) { return a.Epoch < b.Epoch; });
    // Holds the elements themselves, not positions, as GetElement can add to the queue while this
    // pass waits.
    std::vector<std::shared_ptr<Element>> asked;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < queue.size() && i < RetryBatch; ++i) {
        asked.push_back(queue[i].Element);
        names.push_back(queue[i].Element->Name);
    }
    std::exception_ptr failure;
    try {
        const auto records = co_await _elementsBackendService->GetElements(names);
        for (const ElementDto& record : records) {
            try {
                if (!record.image_path || !record.elem_name) continue;
                // Searched afresh for each record, because the queue may have changed during the
                // waits. A record whose name is no longer queued is skipped.
                const auto entry = std::find_if(queue.begin(), queue.end(), [&](const ElementRetry& retry) {
                    return retry.Element->Name == *record.elem_name;
                });
                if (entry == queue.end()) continue;
                // Copied out of the entry, since the iterator may not survive a change to the
                // queue during the wait below.
                const std::shared_ptr<Element> element = entry->Element;
                // Version 0 means the bare name: "fire" stays "fire", while version 3 gives
                // "fire_3".
                const std::string iconName = record.image_version != 0
                                                 ? IconName(*record.elem_name, record.image_version)
                                                 : *record.elem_name;
                auto sprite = co_await _elementIconService->GetIcon(*record.image_path, iconName);
                element->SetIcon(std::move(sprite));
                _playerPrefs->SetString(std::string(ElementRecordKeyPrefix) + *record.elem_name,
                                        Json::Write(record));
                // Matched by object and not by name, so another element of the same name keeps its
                // own place in the queue.
                std::erase_if(queue, [&](const ElementRetry& retry) { return retry.Element == element; });
            } catch (const OperationCanceledException&) {
                // Cancellation must end the pass; any other failure skips just this record, whose
                // element stays queued for a later pass.
                throw; // the factory is gone
            } catch (...) {
            }
        }
        // Those asked and still waiting move behind the entries not asked as often.
        for (auto& retry : queue)
            if (std::find(asked.begin(), asked.end(), retry.Element) != asked.end()) ++retry.Epoch;
    } catch (...) {
        // Kept for later, because C++ allows no co_await inside a handler and the steps below must
        // run after a failed request too.
        failure = std::current_exception();
    }
    co_await Checkpoint(); // the factory is gone
    // Were MaxEpoch 3, an entry would be asked at epochs 1, 2 and 3 and dropped on reaching 4. A
    // pass whose request fails raises no epoch and so uses up no try.
    std::erase_if(queue, [](const ElementRetry& retry) { return retry.Epoch > MaxEpoch; });
    // Cleared before the rethrow; otherwise one failed request would stop all later passes.
    _currentRetrieveIconTask = false;
    if (failure) std::rethrow_exception(failure);
}
