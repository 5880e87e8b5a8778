#pragma once
// Turns rewards waiting on the backend into what the player owns: "collect" one at a time behind a
// one-permit lock, the answer's player record applied and its new elements added to the catalogue
// in order. At the main screen's start it offers the pending rewards that no other screen owns: a
// reward with items in the reward popup, waited for before the next; one without collected silently.
#include <functional>
#include <memory>

#include "Platform/Tasks/AsyncLock.h"
#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/TaskScope.h"
#include "Service/Backend/Dto/CollectDto.h"
#include "Service/User/Model/User.h"

class CollectBackendService;
class IElementService;
class IRewardablePopupOpener;
class IUserService;

class RewardService {
public:
    // Applies the player record of an answer (the account service's UpdateUser).
    using UpdateUser = std::function<void(const UserDto&)>;
    // Rewards of these sources belong to the levels and achievements screens.
    static constexpr const char* LevelUpSource = "level_up";
    static constexpr const char* AchievementSource = "achievement";

    RewardService(std::shared_ptr<CollectBackendService> collectBackendService,
                  std::shared_ptr<IUserService> userService, UpdateUser updateUser,
                  std::shared_ptr<IRewardablePopupOpener> popupHub,
                  std::shared_ptr<IElementService> elementService);

    // Waits for the permit, sends the reward alone and applies the answer, which it returns. A failed
    // call applies nothing and reaches the caller; the permit is released either way.
    Platform::Task<CollectResponseDto> Collect(RewardDto reward);
    // ShowRewards for the cached player record.
    Platform::Task<> CheckRewards();
    // The pending rewards in the backend's order, level-up and achievement rewards skipped. A failed
    // silent collection ends the walk and reaches the caller.
    Platform::Task<> ShowRewards(std::shared_ptr<const User> user);

    std::weak_ptr<const void> TaskLifetime() const { return _tasks.TaskLifetime(); }

private:
    void Apply(const CollectResponseDto& answer);

    std::shared_ptr<CollectBackendService> _collectBackendService;
    std::shared_ptr<IUserService> _userService;
    UpdateUser _updateUser;
    std::shared_ptr<IRewardablePopupOpener> _popupHub;
    std::shared_ptr<IElementService> _elementService;
    // Shared with each collection, which releases it even after the service has gone.
    std::shared_ptr<Platform::AsyncLock> _semaphoreSlim = std::make_shared<Platform::AsyncLock>();
    Platform::TaskScope _tasks; // last: ends the collections before the members they use
};
