/*
 * Works through a player's pending rewards, sending those with skus to the reward popup and
 * collecting the others directly from the backend. CheckRewards fetches the player, ShowRewards
 * walks the list, and Collect sends one reward and passes the answer to Apply, which updates the
 * user record and adds new elements. Collections pass through a shared semaphore, which is
 * released on success and failure alike.
 */
#include "Service/Rewards/RewardService.h"

#include <stdexcept>

#include "Platform/Log/Log.h"
#include "Service/Backend/CollectBackendService.h"
#include "Service/Elements/IElementService.h"
#include "Service/Rewards/IRewardablePopupOpener.h"
#include "Service/User/IUserService.h"

using namespace Platform;

RewardService::RewardService(std::shared_ptr<CollectBackendService> collectBackendService,
                             std::shared_ptr<IUserService> userService, UpdateUser updateUser,
                             std::shared_ptr<IRewardablePopupOpener> popupHub,
                             std::shared_ptr<IElementService> elementService)
    : _collectBackendService(std::move(collectBackendService)), _userService(std::move(userService)),
      _updateUser(std::move(updateUser)), _popupHub(std::move(popupHub)),
      _elementService(std::move(elementService)) {}

Task<CollectResponseDto> RewardService::Collect(RewardDto reward) {
    // Held in a local, so the release below reaches the semaphore that was waited on without
    // reading the member again after the awaits.
    const auto permit = _semaphoreSlim;
    co_await permit->WaitAsync();
    // An error is stored and rethrown after the release; if it left directly, the permit would
    // stay taken and block later collections.
    std::exception_ptr failure;
    CollectResponseDto answer;
    try {
        if (!_collectBackendService || !_userService)
            throw std::runtime_error("RewardService: no backend or account service");
        CollectRequestDto request;
        request.user_id = _userService->GetUserId();
        request.to_collect = std::vector<RewardDto>{std::move(reward)};
        answer = co_await _collectBackendService->Collect(std::move(request));
        // Applied while the permit is held, so a collection waiting for it starts after this
        // answer has been taken over.
        Apply(answer);
    } catch (...) {
        failure = std::current_exception();
    }
    permit->Release();
    if (failure) std::rethrow_exception(failure);
    co_return answer;
}

void RewardService::Apply(const CollectResponseDto& answer) {
    // The user record and the new elements are independent: an answer without a user still adds
    // its elements.
    if (answer.user && _updateUser) _updateUser(*answer.user);
    if (!answer.new_elements || !_elementService) return;
    for (const ElementDto& element : *answer.new_elements) {
        // The backend has granted them all: one that cannot be stored must not cost the others.
        try {
            _elementService->AddElement(element);
        } catch (const std::exception& e) {
            Log::Error("RewardService: the new element '{}' cannot be added: {}",
                       element.elem_name.value_or(""), e.what());
        }
    }
}

Task<> RewardService::CheckRewards() {
    if (!_userService) throw std::runtime_error("RewardService: no account service");
    auto user = co_await _userService->GetUser(false);
    // A missing player is no error here, as ShowRewards returns at once on null.
    co_await ShowRewards(std::move(user));
}

Task<> RewardService::ShowRewards(std::shared_ptr<const User> user) {
    if (!user || !user->RewardsToCollect) co_return;
    // A copy: a collection replaces the cached record while the walk goes on.
    const std::vector<RewardDto> rewards = *user->RewardsToCollect;
    // Each reward is awaited before the next begins. An exception from one ends the walk, and the
    // rest are not handled in this call.
    for (const RewardDto& reward : rewards) {
        const std::string source = reward.reward_source.value_or("");
        // Rewards from these two sources are passed over, with neither a popup nor a collection.
        if (source == LevelUpSource || source == AchievementSource) continue;
        // A missing sku list and an empty one count alike and lead to direct collection, which
        // needs no popup hub.
        if (reward.skus && !reward.skus->empty()) {
            if (!_popupHub) throw std::runtime_error("RewardService: no popup hub");
            // Named: GCC 12 destroys a temporary of a co_await operand twice.
            RewardablePopupParam param{"Reward", reward};
            auto shown = _popupHub->OpenRewardablePopup(std::move(param));
            co_await shown;
        } else {
            // A named task, like the popup's above, so that the co_await operand is not a
            // temporary.
            auto collected = Collect(reward);
            co_await collected;
        }
    }
}
