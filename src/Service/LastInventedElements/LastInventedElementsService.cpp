/*
 * Polls the backend for elements that other players invented and announces them as toasts, at most
 * one per cycle. Init registers the quit handler, fills the queue and starts the loop; each pass
 * of LoopAsync waits, runs Cycle and calls Loop again. FillQueue appends to the back of
 * _lastInventedElements, and ShowOldest moves the front entry to the shown list. That list feeds
 * back into FillQueue, where its last entry sets the date that new entries must exceed.
 */
#include "Service/LastInventedElements/LastInventedElementsService.h"

#include <algorithm>
#include <stdexcept>

#include "Platform/Log/Log.h"
#include "Platform/Tasks/Waits.h"
#include "Service/App/IApplicationService.h"
#include "Service/Backend/AuthorizeHttpService.h"
#include "Service/Elements/IElementIconService.h"
#include "Service/Elements/IElementService.h"
#include "Service/Settings/SettingsService.h"
#include "Service/UI/IToastService.h"
#include "Service/User/IUserService.h"

using namespace Platform;

namespace {

// Name, user and date together identify an invention. An entry without an element counts as
// nameless, and two absent values compare equal, so two nameless entries with the same user and
// date are one invention.
bool SameInvention(const LastInventedElementDto& a, const LastInventedElementDto& b) {
    const auto name = [](const LastInventedElementDto& entry) {
        return entry.element ? entry.element->elem_name : std::nullopt;
    };
    return name(a) == name(b) && a.user_id == b.user_id && a.invention_date == b.invention_date;
}

// Tests from the outside in, so a missing element or name ends the test before it is dereferenced.
// ShowOldest relies on this when it reads the name.
bool HasName(const LastInventedElementDto& entry) {
    return entry.element && entry.element->elem_name && !entry.element->elem_name->empty();
}

} // namespace

LastInventedElementsService::LastInventedElementsService(
    std::shared_ptr<IToastService> notificationService,
    std::shared_ptr<AuthorizeHttpService> authorizeHttpService, std::shared_ptr<IUserService> userService,
    std::shared_ptr<IElementIconService> elementIconService,
    std::shared_ptr<IApplicationService> applicationService, std::shared_ptr<SettingsService> settingsService,
    std::shared_ptr<IElementService> elementService)
    : _notificationService(std::move(notificationService)),
      _authorizeHttpService(std::move(authorizeHttpService)), _userService(std::move(userService)),
      _elementIconService(std::move(elementIconService)), _applicationService(std::move(applicationService)),
      _settingsService(std::move(settingsService)), _elementService(std::move(elementService)) {}

Task<> LastInventedElementsService::Init() {
    // Registered before the first await, so a quit during the first fetch is already recorded when
    // the loop starts, and LoopAsync then returns at once.
    _quit = _applicationService->AddApplicationQuit([this] { _cancellationTokenSource.Cancel(); });
    co_await FillQueue();
    Loop();
}

Task<LastInventedElementsResponseDto> LastInventedElementsService::GetLastInventedElements() {
    const std::string url = _authorizeHttpService->GetUrl(Path);
    auto answer =
        co_await _authorizeHttpService->Send<LastInventedElementsResponseDto>(HttpService::Get(url));
    co_return HttpService::RequireAnswer(std::move(answer), url);
}

Task<> LastInventedElementsService::FillQueue() {
    const auto answer = co_await GetLastInventedElements();
    // Taken from the entry shown last, which need not carry the latest date in the shown list. It
    // is read after the fetch, so an entry shown while the answer was on its way counts too.
    const DateTime reference =
        _shownLastInventedElements.empty()
            ? _elementService->GetLastUpdate()
            : _shownLastInventedElements.back().invention_date.value_or(_elementService->GetLastUpdate());
    const auto user = co_await _userService->GetUser(false);
    // Without a player the own-invention test below cannot be made, so the fill fails before it
    // queues anything.
    if (!user) throw std::runtime_error("The new-inventions feed has no player to compare with");
    if (!answer.last_invented_elements) co_return;
    for (const auto& entry : *answer.last_invented_elements) {
        // An undated entry cannot be compared and is dropped, as is one with an equal date: with a
        // reference of 12:00, an entry of 12:00 is skipped and one of 12:01 goes on to the next
        // tests.
        if (!entry.invention_date || *entry.invention_date <= reference) continue;
        if (entry.user_id && *entry.user_id == user->Id) continue;
        // The date test alone lets repeats through. If 12:05 and then 12:01 were shown, the
        // reference is 12:01, and a second answer with the 12:05 entry passes the date test and is
        // stopped here.
        if (WasShown(entry)) continue;
        // An entry still waiting (a fill by hand between cycles, or a repeat within one answer) is
        // queued once, so that it is never shown twice.
        const auto same = [&](const LastInventedElementDto& queued) { return SameInvention(queued, entry); };
        if (std::any_of(_lastInventedElements.begin(), _lastInventedElements.end(), same)) continue;
        _lastInventedElements.push_back(entry);
    }
}

bool LastInventedElementsService::WasShown(const LastInventedElementDto& entry) const {
    return std::any_of(_shownLastInventedElements.begin(), _shownLastInventedElements.end(),
                       [&](const LastInventedElementDto& shown) { return SameInvention(shown, entry); });
}

Task<> LastInventedElementsService::ShowNext() {
    if (_lastInventedElements.empty()) {
        Log::Info("{}", EmptyQueueMessage);
        co_return;
    }
    co_await ShowOldest();
}

// Needs a queue that is not empty, since front() is read without a test; ShowNext and Cycle check
// this first.
Task<> LastInventedElementsService::ShowOldest() {
    LastInventedElementDto entry = _lastInventedElements.front();
    _lastInventedElements.pop_front();
    // Marked as shown before the icon is awaited, so a fill that runs during the load does not
    // queue the entry again. If the load throws, the entry stays marked and gets no toast.
    _shownLastInventedElements.push_back(entry);
    // A nameless entry uses up its turn: it leaves the queue but has no name to find an icon by,
    // so no toast follows.
    if (!HasName(entry)) co_return;
    auto icon = co_await _elementIconService->GetOrLoadSpite(*entry.element->elem_name);
    _notificationService->ShowNewInventedElement(entry, std::move(icon));
}

int LastInventedElementsService::NextDelayInSeconds() {
    const int min = std::max(MinDelayInSeconds, 0);
    const int max = std::max(MaxDelayInSeconds, 0);
    if (max <= min) return min;
    // The distribution includes both ends, hence max - 1: the defaults 120 and 150 draw from 120
    // to 149. Equal bounds have already returned, as 5 and 5 would ask for the invalid range 5 to
    // 4.
    return std::uniform_int_distribution<int>(min, max - 1)(_random);
}

void LastInventedElementsService::Loop() {
    _tasks.Start(LoopAsync(), "new-inventions cycle");
}

Task<> LastInventedElementsService::LoopAsync() {
    if (_cancellationTokenSource.IsCancellationRequested()) co_return;
    const int seconds = NextDelayInSeconds();
    try {
        // Not cut short by the quit; only the end of the service ends it. Zero waits one frame.
        co_await Delay(seconds, _tasks.Token());
    } catch (const OperationCanceledException&) {
        co_return;
    }
    try {
        co_await Cycle();
    } catch (const OperationCanceledException&) {
        co_return; // the runtime is ending
    } catch (const std::exception& error) {
        // An ordinary failure costs one cycle: it is logged, and the loop goes on with a new wait.
        Log::Warning("New-inventions feed: a cycle failed: {}", error.what());
    }
    co_await Checkpoint(); // the failure may have come from the service ending
    // The next pass is a new task that reads the delay bounds afresh, so a change to them takes
    // effect from there.
    Loop();
}

// A cycle either fetches or shows, so entries fetched in one cycle wait at least one more delay
// for their toast.
Task<> LastInventedElementsService::Cycle() {
    const auto& settings = _settingsService->GetSettings();
    // Missing settings count as switched off. The queue stays as it is, and the next pass reads
    // the setting again.
    if (!settings || !settings->newInventedNotification) co_return;
    if (_lastInventedElements.empty()) {
        co_await FillQueue();
        co_return;
    }
    co_await ShowOldest();
}
