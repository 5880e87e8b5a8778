/*
 * Builds and serves the player's element catalogue. Init opens the cache for the signed-in user,
 * brings it up to date by a full, resumed or changes-only download, then turns the cached records
 * into elements. The list _elements holds them in order and _indexByName maps a name to its
 * position there, so the two must change together, as SetElements and Append do. Queries by
 * position read that list, while GetElement by name reads the cache. AddElement puts a new element
 * into both.
 */
#include "Service/Elements/ElementService.h"

#include <algorithm>
#include <stdexcept>

#include "Platform/Log/Log.h"
#include "Platform/Tasks/Waits.h"
#include "Service/Backend/ElementsBackendService.h"
#include "Service/Config/CommonConfigService.h"
#include "Service/Elements/ElementFactory.h"
#include "Service/Elements/ElementPlayerPrefsCache.h"
#include "Service/Elements/ElementRarityExtensions.h"
#include "Service/User/IUserService.h"

using namespace Platform;
using ElementData::ElementCacheData;
using ElementData::IElementDataService;

namespace {

// The newest change time among the records, if any carries one.
std::optional<DateTime> NewestUpdate(const std::vector<ElementDto>& records) {
    std::optional<DateTime> newest;
    // Records without a time are passed over; if none has one, the result is empty and callers
    // leave the stored last-update time alone.
    for (const auto& record : records)
        if (record.update_date && (!newest || *record.update_date > *newest)) newest = record.update_date;
    return newest;
}

} // namespace

// The user service comes as a getter and the data service as a maker because both are first needed
// in Init, when the user id can be asked for.
ElementService::ElementService(std::shared_ptr<ElementsBackendService> elementBackendService,
                               std::shared_ptr<ElementPlayerPrefsCache> elementPlayerPrefsCache,
                               std::shared_ptr<CommonConfigService> commonConfigService,
                               std::shared_ptr<ElementFactory> elementFactory,
                               std::function<std::shared_ptr<IUserService>()> userService,
                               DataServiceMaker makeDataService)
    : _elementBackendService(std::move(elementBackendService)),
      _elementPlayerPrefsCache(std::move(elementPlayerPrefsCache)),
      _commonConfigService(std::move(commonConfigService)), _elementFactory(std::move(elementFactory)),
      _userService(std::move(userService)), _makeDataService(std::move(makeDataService)) {}

// Picks one of three ways to fill the cache. A complete cache with a DownloadAfter name was
// interrupted and goes on after that name; a complete one without it only fetches changes; an
// incomplete one is cleared and downloaded from the start. The flag is set last, so an Init that
// throws can be called again and runs in full.
Task<> ElementService::Init(Progress progress) {
    if (_isInitialized) co_return;
    const std::string userId = _userService()->GetUserId();
    if (userId.empty()) throw std::runtime_error("The element catalogue needs a signed-in player");
    // Cache records store categories as positions in the configuration, so a category without a
    // name still takes its place here as an empty text; skipping it would shift the later ones.
    std::vector<std::string> categories;
    for (const auto& category : _commonConfigService->Categories())
        categories.push_back(category.category.value_or(std::string()));
    _elementDataService = _makeDataService(userId, std::move(categories));
    progress("Checking Cache Data");
    if (_elementPlayerPrefsCache->Init(userId)) co_await RunFirstTime();
    const bool complete = co_await _elementDataService->Init();
    _lastUpdate = _elementDataService->GetMetadata().LastUpdate;
    const auto downloadAfter = _elementDataService->GetMetadata().DownloadAfter;
    if (complete && downloadAfter) {
        progress("Initializing Cache Data");
        co_await DownloadElementDtos(PageSize, *downloadAfter, progress);
    } else if (complete) {
        progress("Checking Elements Updates");
        co_await CheckElementsUpdates(progress);
    } else {
        progress("Initializing Cache Data");
        _elementDataService->ClearCache();
        co_await DownloadElementDtos(PageSize, "", progress);
    }
    co_await SetElements();
    _isInitialized = true;
}

// Seeds the last-used list and the pinned slots from the first records. Names are pushed to the
// front one by one, so A, B, C end as C, B, A in the last-used list, while slots 0, 1, 2 hold A,
// B, C. A record without a name leaves its slot as it was.
Task<std::vector<ElementDto>> ElementService::RunFirstTime() {
    auto records = co_await _elementBackendService->GetUserElements(FirstRunElements, std::nullopt);
    // The second bound holds even if the backend sends more records than were asked for.
    for (std::size_t i = 0; i < records.size() && i < static_cast<std::size_t>(FirstRunElements); ++i) {
        if (!records[i].elem_name) continue;
        _elementPlayerPrefsCache->PushLastUsingElement(*records[i].elem_name);
        _elementPlayerPrefsCache->SetFixedElement(*records[i].elem_name, static_cast<int>(i));
    }
    co_return records;
}

// Pages through the catalogue with the last name received as the cursor. A page of exactly the
// limit means there may be more: with a limit of 100, 250 elements arrive as 100, 100 and 50, and
// 200 elements need a third, empty page to end. Progress is reported after full pages only.
Task<> ElementService::DownloadElementDtos(int limit, std::string lastName, Progress progress) {
    // A resumed download counts what the cache already holds.
    _downloadedElementsCount = static_cast<int>(_elementDataService->GetElementCacheData().size());
    // Until the last page is in, the cache tells the next start where to go on.
    _elementDataService->SetDownloadAfter(lastName);
    while (true) {
        const auto page = co_await _elementBackendService->GetUserElements(limit, lastName);
        IElementDataService::NamedRecords records;
        records.reserve(page.size());
        for (const auto& record : page) {
            // The name is both the cache key and the cursor for the next page, so a nameless
            // record stops the download instead of being skipped.
            if (!record.elem_name) throw std::runtime_error("The backend sent an element without a name");
            records.emplace_back(*record.elem_name, ToElementCacheData(record));
        }
        if (const auto newest = NewestUpdate(page)) _elementDataService->AdvanceLastUpdate(*newest);
        const bool last = static_cast<int>(page.size()) != limit;
        if (!last) lastName = *page.back().elem_name;
        _elementDataService->SetDownloadAfter(last ? std::nullopt : std::optional(lastName));
        co_await _elementDataService->PushElements(std::move(records));
        if (last) break;
        _downloadedElementsCount += static_cast<int>(page.size());
        progress("Loading: " + std::to_string(_downloadedElementsCount) + " elements");
    }
    // The last page may have brought nothing to append: the end is recorded on its own.
    co_await _elementDataService->SaveMetadata();
}

// Brings a complete cache up to date with the records changed since its last update. Unlike the
// full download, a record that cannot be converted is logged and skipped, so one bad record does
// not stop the start.
Task<> ElementService::CheckElementsUpdates(Progress progress) {
    const auto changed =
        co_await GetElementDifference(PageSize, _elementDataService->GetMetadata().LastUpdate);
    IElementDataService::NamedRecords records;
    for (const auto& record : changed) {
        try {
            if (!record.elem_name) throw std::invalid_argument("no name");
            records.emplace_back(*record.elem_name, ToElementCacheData(record));
        } catch (const std::exception& e) {
            Log::Warning("A changed element is skipped: {}", e.what());
        }
    }
    progress(std::to_string(records.size()) + " elements updating");
    if (const auto newest = NewestUpdate(changed)) _elementDataService->AdvanceLastUpdate(*newest);
    co_await _elementDataService->UpdateElements(std::move(records));
}

// Pages by change time: after a full page, the time of its last record becomes the next starting
// point, which relies on records coming oldest first. A short page, or a last record without a
// time, ends the loop.
Task<std::vector<ElementDto>> ElementService::GetElementDifference(int limit, DateTime since) {
    std::vector<ElementDto> collected;
    while (true) {
        ElementDifferenceRequestDto request;
        request.limit = limit;
        request.new_or_changed_elements_since = since;
        auto page = co_await _elementBackendService->GetElementDifference(request);
        auto elements = page.elements.value_or(std::vector<ElementDto>{});
        const bool full = static_cast<int>(elements.size()) == limit;
        // Read before the records are moved out below, while they are still whole.
        const std::optional<DateTime> next = elements.empty() ? std::nullopt : elements.back().update_date;
        collected.insert(collected.end(), std::make_move_iterator(elements.begin()),
                         std::make_move_iterator(elements.end()));
        // A page whose last time does not pass the one asked for would be asked for again and again.
        if (!full || !next || *next <= since) break;
        since = *next;
    }
    co_return collected;
}

// Rebuilds the list and the name index from the cache. Both are cleared first, so running it again
// does not double the elements.
Task<> ElementService::SetElements() {
    const auto& records = _elementDataService->GetElementCacheData();
    _elements.clear();
    _indexByName.clear();
    // The extra 1000 leaves room for elements added during play before the storage has to grow.
    _elements.reserve(records.size() + 1000);
    _indexByName.reserve(records.size() + 1000);
    int count = 0;
    for (const auto& [name, record] : records) {
        Append(_elementFactory->GetElement(std::string(name), record));
        // Gives the frame back after every ElementsPerFrame elements, so a large catalogue does
        // not freeze the screen.
        if (++count % ElementsPerFrame == 0) co_await NextFrame();
    }
}

// The size before the push is the new element's position, so the index entry is made first. A name
// already in the index keeps its earlier position.
void ElementService::Append(std::shared_ptr<Element> element) {
    _indexByName.try_emplace(element->Name, static_cast<int>(_elements.size()));
    _elements.push_back(std::move(element));
}

// Packs a server record into the small cache form. The first four category names become their
// positions in the configuration: if "food" is third there, it is stored as 2. Throws when the
// rarity is missing, which ends a full download but only skips the record in an update check.
ElementCacheData ElementService::ToElementCacheData(const ElementDto& element) const {
    ElementCacheData record;
    try {
        const auto& categories = _commonConfigService->Categories();
        const auto names = element.categories.value_or(std::vector<std::string>{});
        // Slot i belongs to name i, so an unknown category leaves its own slot at the default and
        // does not move the later ones up.
        std::uint8_t* slots[] = {&record.Category1, &record.Category2, &record.Category3, &record.Category4};
        for (std::size_t i = 0; i < names.size() && i < 4; ++i) {
            const auto found = std::find_if(categories.begin(), categories.end(),
                                            [&](const CategoryDto& c) { return c.category == names[i]; });
            // Positions from 255 on cannot be told from "none", so they are left out.
            const auto position = found - categories.begin();
            if (found != categories.end() && position < ElementCacheData::NoCategory)
                *slots[i] = static_cast<std::uint8_t>(position);
        }
        // Only the low byte is kept, so version 300 is stored as 44.
        record.ImageVersion = static_cast<std::uint8_t>(element.image_version & 0xFF);
        record.Rarity = static_cast<std::uint8_t>(ElementRarityExtensions::Parse(element.rarity));
        record.FirstEver = element.discovered_by_this_user ? 1 : 0;
    } catch (...) {
        record = ElementCacheData{};
        throw;
    }
    return record;
}

// The record is converted before anything is stored or listed, so a missing name or rarity throws
// with the catalogue unchanged. The cache write is started but not waited for. The element is made
// from the server record, not the cache record, because that route starts its icon at once.
std::shared_ptr<Element> ElementService::AddElement(const ElementDto& element) {
    if (!element.elem_name) throw std::invalid_argument("An element record without a name");
    const ElementCacheData record = ToElementCacheData(element);
    _elementDataService->PushElement(*element.elem_name, record).Forget();
    auto made = _elementFactory->GetElement(element);
    Append(made);
    return made;
}

// Makes a new object from the cache record on each call, not the one held in the list. Returns
// null for an unknown name and before Init has created the data service.
std::shared_ptr<Element> ElementService::GetElement(const std::optional<std::string>& elementName) {
    if (!elementName || !_elementDataService) return nullptr;
    const ElementCacheData* record = _elementDataService->GetElementCacheData().Find(*elementName);
    if (!record) return nullptr;
    return _elementFactory->GetElement(*elementName, *record);
}

void ElementService::SetFixedElement(std::optional<std::string> name, int index) {
    _elementPlayerPrefsCache->SetFixedElement(std::move(name), index);
}

std::array<std::optional<std::string>, 10> ElementService::GetFixedElements() const {
    return _elementPlayerPrefsCache->GetFixedElements();
}

// Draws positions at random and draws again when one is already taken, so no position is picked
// twice. The clamp makes this end: asking for 10 out of 4 gives all 4, in random order.
std::vector<std::shared_ptr<Element>> ElementService::GetRandomElements(int count) {
    const int size = static_cast<int>(_elements.size());
    count = std::clamp(count, 0, size);
    std::vector<std::shared_ptr<Element>> picked;
    std::vector<bool> taken(static_cast<std::size_t>(size));
    // The upper bound must not fall below the lower one, which an empty list would cause with -1.
    std::uniform_int_distribution<int> position(0, std::max(size - 1, 0));
    while (static_cast<int>(picked.size()) < count) {
        const int at = position(_random);
        if (taken[static_cast<std::size_t>(at)]) continue;
        taken[static_cast<std::size_t>(at)] = true;
        picked.push_back(_elements[static_cast<std::size_t>(at)]);
    }
    return picked;
}

int ElementService::GetIndexByName(const std::string& elementName) const {
    const auto found = _indexByName.find(elementName);
    return found == _indexByName.end() ? -1 : found->second;
}

// Clears the cache only; the elements already in the list stay until SetElements runs again.
void ElementService::ClearElementCache() {
    if (_elementDataService) _elementDataService->ClearCache();
}

// Returns a window with both ends included: 5 to 9 asks for five elements. With a predicate the
// positions count matching elements only, so 0 to 9 means the first ten matches. A window reaching
// past the end is cut short, and a reversed or negative one is empty.
std::vector<std::shared_ptr<Element>> ElementService::GetElements(int startElementIndex, int endElementIndex,
                                                                  const Predicate& predicate) {
    std::vector<std::shared_ptr<Element>> window;
    if (endElementIndex < startElementIndex || startElementIndex < 0) return window;
    const auto wanted = static_cast<std::size_t>(endElementIndex - startElementIndex) + 1;
    if (!predicate) {
        const auto begin = std::min(static_cast<std::size_t>(startElementIndex), _elements.size());
        const auto end = std::min(begin + wanted, _elements.size());
        return {_elements.begin() + static_cast<std::ptrdiff_t>(begin),
                _elements.begin() + static_cast<std::ptrdiff_t>(end)};
    }
    // Counts down the matches that lie before the window; the scan stops as soon as the window is
    // full.
    int skip = startElementIndex;
    for (const auto& element : _elements) {
        if (!predicate(element)) continue;
        if (skip-- > 0) continue;
        window.push_back(element);
        if (window.size() == wanted) break;
    }
    return window;
}

int ElementService::GetElementsCount(const Predicate& predicate) {
    if (!predicate) return static_cast<int>(_elements.size());
    return static_cast<int>(std::count_if(_elements.begin(), _elements.end(), predicate));
}

// The positions refer to the whole list, so they fit GetIndexByName and GetElements without a
// predicate.
std::vector<int> ElementService::GetPositions(const Predicate& predicate) {
    std::vector<int> positions;
    for (std::size_t i = 0; i < _elements.size(); ++i)
        if (!predicate || predicate(_elements[i])) positions.push_back(static_cast<int>(i));
    return positions;
}

// Collects names straight from the backend, touching neither cache nor list. As in the full
// download, the last name is the cursor and a page of another size than the limit ends the loop.
Task<std::vector<std::string>> ElementService::GetElementNames(int limit, std::string lastName) {
    std::vector<std::string> names;
    while (true) {
        const auto page = co_await _elementBackendService->GetUserElementsName(limit, lastName);
        const auto pageNames = page.elem_names.value_or(std::vector<std::string>{});
        names.insert(names.end(), pageNames.begin(), pageNames.end());
        if (static_cast<int>(pageNames.size()) != limit) break;
        lastName = pageNames.back();
    }
    co_return names;
}
