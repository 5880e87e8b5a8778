/*
 * Keeps a local hint-charge count in step with the player record and buys hints through the
 * backend. Init reads the record once and subscribes to its updates; from then on OnUserUpdated
 * moves the count and raises the event. UnlockTip does not touch the count: it hands the answer's
 * record to the injected callback, and the count follows when the account service announces that
 * record.
 */
#include "Service/Tips/TipService.h"

#include <stdexcept>

#include "Platform/Firebase/Analytics.h"
#include "Platform/Log/Log.h"
#include "Service/Backend/CommonBackendService.h"
#include "Service/Elements/IElementIconService.h"
#include "Service/User/IUserService.h"

using namespace Platform;

TipService::TipService(std::shared_ptr<IElementIconService> elementIconService,
                       std::shared_ptr<IUserService> userService, UpdateUser updateUser,
                       std::shared_ptr<CommonBackendService> commonBackendService,
                       std::shared_ptr<Firebase::Analytics> analytics)
    : _elementIconService(std::move(elementIconService)), _userService(std::move(userService)),
      _updateUser(std::move(updateUser)), _commonBackendService(std::move(commonBackendService)),
      _analytics(std::move(analytics)) {}

// The listener captures a bare this, so it has to be gone before the object is.
TipService::~TipService() {
    _userSubscription.Unsubscribe();
}

Task<> TipService::Init() {
    if (_isInitialized) return CompletedTask();
    // Init is no coroutine, so this leaves the call itself as an exception instead of failing a
    // returned task.
    if (!_userService) throw std::runtime_error("The hint service has no player account service");
    return InitAsync();
}

Task<> TipService::InitAsync() {
    auto user = co_await _userService->GetUser(false);
    if (_isInitialized) co_return; // an overlapping call came first
    if (!user) throw std::runtime_error("The hint service got no player record");
    _currentTipCount = user->HintChargeInfo.HintChargeAmount;
    _userSubscription = _userService->OnUserUpdated.Subscribe(
        [this](const std::shared_ptr<const User>& updated) { OnUserUpdated(updated); });
    // Set last: a failed fetch leaves it false, and the next Init starts from the beginning.
    _isInitialized = true;
}

void TipService::OnUserUpdated(const std::shared_ptr<const User>& user) {
    // A player record always carries its hint charges (its conversion requires them).
    if (!user) return;
    const int previous = _currentTipCount;
    const int current = user->HintChargeInfo.HintChargeAmount;
    // Records also change for other reasons, such as a new profile; without this check listeners
    // would hear of (3, 3).
    if (current == previous) return;
    // Stored before the event, so a listener that calls GetCurrentTipCount already reads the new
    // value. Spending one of 3 charges raises (3, 2).
    _currentTipCount = current;
    TipCountChanged.Invoke(previous, current);
}

std::shared_ptr<const User> TipService::RequireUser(std::shared_ptr<const User> user) const {
    if (!user) throw std::runtime_error("The hint service got no player record");
    return user;
}

Task<std::vector<TipModel>> TipService::GetTipModels() {
    if (!_userService) throw std::runtime_error("The hint service has no player account service");
    const auto user = RequireUser(co_await _userService->GetUser(false));
    co_return user->UserTip.TipModels;
}

Task<std::shared_ptr<Sprite>> TipService::GetTipIcon(TipModel tipModel) {
    // Without an icon service the result is a null picture, while the calls that lack an account
    // service or a backend throw.
    if (!_elementIconService) co_return nullptr;
    if (auto sprite = co_await _elementIconService->GetSprite(tipModel.ElementName)) co_return sprite;
    co_return co_await _elementIconService->GetOrLoadSpite(tipModel.ElementName);
}

Task<TipModel> TipService::UnlockTip(std::string elementName) {
    if (!_commonBackendService) throw std::runtime_error("The hint service has no backend");
    const UnlockHintResponseDto answer = co_await _commonBackendService->UnlockTip(elementName);
    // Checked before the record is applied, so an answer without a recipe neither updates the
    // player nor logs the event.
    if (!answer.unlocked_hint) throw std::runtime_error("The hint answer carries no unlocked hint");
    // The hint is bought: an answer without a usable record leaves the old one until the next.
    if (!answer.user)
        Log::Error("The hint answer for '{}' carries no player record", elementName);
    else if (_updateUser)
        _updateUser(*answer.user);
    // Logged even when the answer had no player record, since the hint was unlocked all the same.
    if (_analytics) _analytics->LogEvent(UnlockedTipEvent, {{ElementNameParameter, elementName}});
    co_return TipModel::FromDto(*answer.unlocked_hint);
}
