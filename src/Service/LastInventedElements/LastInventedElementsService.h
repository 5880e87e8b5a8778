#pragma once
// The feed of elements other players have just invented. Started once, it fetches the latest
// inventions and then runs one cycle after another until the application quits: each cycle waits a
// whole number of seconds drawn from the two bounds and then, while the player's setting allows it,
// fetches when nothing is queued or announces the oldest queued entry as a toast. An entry is queued
// only when it is newer than the last one shown (or than the catalogue's last update), is not the
// player's own and was not shown before in this run.
#include <cstdint>
#include <deque>
#include <memory>
#include <random>
#include <vector>

#include "Platform/Events/Subscription.h"
#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/TaskScope.h"
#include "Service/Backend/Dto/LastInventedElementsDto.h"

class AuthorizeHttpService;
class IApplicationService;
class IElementIconService;
class IElementService;
class IUserService;
class IToastService;
class SettingsService;

class LastInventedElementsService {
public:
    static constexpr const char* Path = "last_invented_elements";
    static constexpr const char* EmptyQueueMessage = "No new invented elements";

    LastInventedElementsService(std::shared_ptr<IToastService> notificationService,
                                std::shared_ptr<AuthorizeHttpService> authorizeHttpService,
                                std::shared_ptr<IUserService> userService,
                                std::shared_ptr<IElementIconService> elementIconService,
                                std::shared_ptr<IApplicationService> applicationService,
                                std::shared_ptr<SettingsService> settingsService,
                                std::shared_ptr<IElementService> elementService);
    // Ends the cycle that is waiting.
    ~LastInventedElementsService() = default;
    LastInventedElementsService(const LastInventedElementsService&) = delete;
    LastInventedElementsService& operator=(const LastInventedElementsService&) = delete;

    // Watches for the quit, fills the queue and starts the cycles. A failed first fetch ends the task
    // with its error, and no cycle runs for the rest of the run.
    Platform::Task<> Init();
    // Fetches the latest inventions and queues the new ones, in the order received.
    Platform::Task<> FillQueue();
    // Announces the oldest queued entry now, whatever the setting; logs when nothing is queued.
    Platform::Task<> ShowNext();
    // Forgets what was shown: the next fill compares with the catalogue's last update again.
    void ClearShownElements() { _shownLastInventedElements.clear(); }
    // Starts one cycle, which starts the next when it ends; returns at once. After the quit the
    // cycle that starts next ends at once (the one in progress still finishes).
    void Loop();
    Platform::Task<LastInventedElementsResponseDto> GetLastInventedElements();

    // The next wait in whole seconds: drawn from MinDelayInSeconds up to but not including
    // MaxDelayInSeconds; a bound below zero counts as zero, and a maximum not above the minimum
    // gives the minimum. A wait of 0 lasts one frame.
    int NextDelayInSeconds();
    void SetRandomSeed(std::uint32_t seed) { _random.seed(seed); }

    std::size_t QueueCount() const { return _lastInventedElements.size(); }

    std::weak_ptr<const void> TaskLifetime() const { return _tasks.TaskLifetime(); }

    int MinDelayInSeconds = 120;
    int MaxDelayInSeconds = 150;

private:
    Platform::Task<> LoopAsync();
    Platform::Task<> Cycle();
    Platform::Task<> ShowOldest();
    bool WasShown(const LastInventedElementDto& entry) const;

    std::shared_ptr<IToastService> _notificationService;
    std::shared_ptr<AuthorizeHttpService> _authorizeHttpService;
    std::shared_ptr<IUserService> _userService;
    std::shared_ptr<IElementIconService> _elementIconService;
    std::shared_ptr<IApplicationService> _applicationService;
    Platform::Subscription _quit;
    std::shared_ptr<SettingsService> _settingsService;
    std::shared_ptr<IElementService> _elementService;
    std::deque<LastInventedElementDto> _lastInventedElements;
    std::vector<LastInventedElementDto> _shownLastInventedElements;
    Platform::CancellationTokenSource _cancellationTokenSource; // cancelled at the quit
    std::mt19937 _random{std::random_device{}()};
    Platform::TaskScope _tasks; // last: ends the cycles before the members they use
};
