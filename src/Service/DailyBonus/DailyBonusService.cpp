/*
 * Runs the daily bonus from loading to payout. Init fills the configuration and progress, and
 * Start asks GetNextRewardTime which day is due, waits for a free screen and opens the popup with
 * a claim action. That action leads through StartClaim to Claim, which checks the day again, pays
 * through Grant and then moves the progress on. The progress in memory decides what is due, and
 * the stored copy is read only while loading.
 */
#include "Service/DailyBonus/DailyBonusService.h"

#include <chrono>
#include <stdexcept>

#include "Platform/Firebase/Analytics.h"
#include "Platform/Firebase/Crashlytics.h"
#include "Platform/Firebase/RemoteConfig.h"
#include "Platform/Log/Log.h"
#include "Platform/Storage/PlayerPrefs.h"
#include "Platform/Tasks/CompletionSource.h"
#include "Platform/Tasks/Waits.h"
#include "Service/Backend/CollectBackendService.h"
#include "Service/Backend/Exceptions/HttpError.h"
#include "Service/DailyBonus/IDailyBonusPopupOpener.h"
#include "Service/DynamicPopup/SegmentExtensions.h"
#include "Service/User/IUserService.h"

using namespace Platform;

namespace {

constexpr Ticks OneDay = std::chrono::days(1);

// The local date of `time` at the given time of day, `days` later, as local time.
DateTime AtTimeOfDay(const DateTime& time, Ticks timeOfDay, int days) {
    // Cutting the wall time to midnight and adding whole days keeps the result on the calendar:
    // Monday 15:30 with a time of day of 09:00 and one day gives Tuesday 09:00.
    const Ticks midnight = time.WallTicks() - time.WallTicks() % OneDay;
    return DateTime::FromTicks(midnight + timeOfDay + days * OneDay).AsLocal();
}

Task<> Ended() {
    throw std::runtime_error("the daily bonus service has ended");
    // Never reached, but it makes this function a coroutine, so the error arrives through the
    // returned task rather than at the call.
    co_return;
}

} // namespace

DailyBonusService::DailyBonusService(std::shared_ptr<CollectBackendService> collectBackendService,
                                     std::shared_ptr<IUserService> userService, UpdateUser updateUser,
                                     std::shared_ptr<IDailyBonusPopupOpener> popupHub, Platforms platforms)
    : _collectBackendService(std::move(collectBackendService)), _userService(std::move(userService)),
      _updateUser(std::move(updateUser)), _popupHub(std::move(popupHub)), _platforms(std::move(platforms)) {}

void DailyBonusService::LogFailure(const std::string& line) const {
    if (_platforms.crashlytics)
        _platforms.crashlytics->Log(line);
    else
        Log::Error("{}", line);
}

Task<> DailyBonusService::Init() {
    if (_isInitialized) co_return;
    std::string failure;
    try {
        // Cancellation passes through, while other standard exceptions become a log line. The
        // service then stays uninitialized, so a later Init tries again.
        co_await Load();
    } catch (const OperationCanceledException&) {
        throw;
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (!failure.empty()) {
        _isInitialized = false;
        LogFailure(LoadFailure + failure);
    }
}

Task<> DailyBonusService::Load() {
    const std::string text =
        _platforms.remoteConfig ? _platforms.remoteConfig->GetValue(DailyBonusConfigKey).StringValue : "";
    if (!_userService) throw std::runtime_error("no account service");
    const std::shared_ptr<const User> user = co_await _userService->GetUser(false);
    auto config = DailyBonusConfig::Parse(text);
    // Thrown before _config and _state are assigned, so on a first load a bad configuration leaves
    // both empty and no day is due.
    if (!config) throw std::runtime_error(DailyBonusConfigKey + std::string(": ") + config.Error());
    _config = std::move(config).Get();
    const bool segmented = SegmentExtensions::IsSegmented(_config->Segment, user.get());

    DailyBonusState state;
    const std::string stored =
        _platforms.playerPrefs ? _platforms.playerPrefs->GetString(DailyBonusStateKey) : std::string();
    if (!stored.empty()) {
        std::string error;
        if (auto read = DailyBonusState::Parse(stored, &error))
            state = *read;
        else // kept as unreadable it would keep the bonus off in every later run
            LogFailure(LoadFailure + std::string(DailyBonusStateKey) + " cannot be read (" + error +
                       "); it starts again");
    }
    _state = state;
    // Outside the segment the configuration and progress are still kept, but the flag stays false
    // and Start refuses.
    _isInitialized = segmented;
    if (!segmented) Log::Info("The daily bonus is not offered: the player is outside its segment");
}

std::pair<DateTime, int> DailyBonusService::GetNextRewardTime() const {
    if (!_state || !_config) return {DateTime::MinValue(), -1};
    // With a RewardingTime of 09:00 and a claim on Monday at 15:30, the next day is valid from
    // Tuesday 09:00 and the run breaks after Wednesday 09:00. On Tuesday 08:00 the answer is -1,
    // at 10:00 it is Day, and on Thursday it is 0, a new run.
    const DateTime validTime = AtTimeOfDay(_state->LastClaimed, _config->RewardingTime, 1);
    const DateTime overdueTime = AtTimeOfDay(_state->LastClaimed, _config->RewardingTime, 2);
    if (_state->Day == 0) return {validTime, 0};
    if (DateTime::Now() > overdueTime) return {validTime, 0};
    const DateTime now = DateTime::Now();
    if (validTime <= now && now < overdueTime) return {validTime, _state->Day};
    return {validTime, -1};
}

Task<bool> DailyBonusService::Start(bool show) {
    if (!_isInitialized || !_state || !_config || !_popupHub) co_return false;
    if (_waiting || _popupHub->IsDailyBonusPopupOpen()) {
        Log::Info("The daily bonus is offered already");
        co_return false;
    }
    const auto [validTime, dueDay] = GetNextRewardTime();
    if (dueDay == -1 && !show) co_return false;
    // Set before the first suspension, so a second Start arriving during the wait is turned away
    // above.
    _waiting = true;
    // Taken before the wait, because afterwards asking the service for it could already touch a
    // destroyed object.
    const auto alive = TaskLifetime();
    try {
        const bool opened = co_await WaitAndOpen(show, dueDay, validTime);
        _waiting = false;
        co_return opened;
    } catch (...) {
        // An ended service unwinds here too: then nothing of it may be touched.
        if (!alive.expired()) _waiting = false;
        throw;
    }
}

Task<bool> DailyBonusService::WaitAndOpen(bool show, int dueDay, DateTime validTime) {
    DailyBonusParam param;
    param.DailyBonusConfig = *_config;
    // Day 7 shows block 0 and day 9 block 2; -1 stays -1, since the remainder keeps the sign.
    param.RewardDay = dueDay % static_cast<int>(DailyBonusConfig::DaysInCycle);
    param.NextRewardTime = dueDay == 0 ? DateTime::MinValue() : validTime;
    // The popup may outlive the service, so the action checks the lifetime before it uses this. It
    // carries the full day, not the block, because Claim compares it with the due day; -1 is
    // rejected there.
    param.ClaimAction = [this, alive = TaskLifetime(), dueDay]() -> Task<> {
        if (alive.expired()) return Ended();
        return StartClaim(dueDay);
    };
    const DateTime next = param.NextRewardTime;
    // The time is waited for only when show is false. The scope's token ends the wait together
    // with the service.
    auto free = WaitUntil(
        [this, show, next] { return !_popupHub->HasCurrentPopup() && (show || next < DateTime::Now()); },
        _tasks.Token());
    co_await free;
    _popupHub->OpenDailyBonusPopup(param);
    co_return true;
}

Task<> DailyBonusService::StartClaim(int day) {
    CompletionSource<> done;
    // The lambda captures nothing on purpose: parameters are copied into the coroutine's frame,
    // whereas captures would die with the lambda when StartClaim returns.
    auto run = [](DailyBonusService* self, int day, CompletionSource<> done) -> Task<> {
        try {
            co_await self->Claim(day);
            done.TrySetResult();
        } catch (const OperationCanceledException&) {
            throw;
        } catch (...) {
            done.TrySetException(std::current_exception());
        }
    };
    _tasks.Start(run(this, day, done), "claim the daily bonus");
    return done.GetTask();
}

Task<> DailyBonusService::Claim(int day) {
    if (!_state || !_config) throw std::logic_error("the daily bonus is not loaded");
    // Another popup may have claimed the day meanwhile, or the run may have broken.
    if (const int due = GetNextRewardTime().second; day < 0 || due != day) {
        Log::Warning("The daily bonus of day {} is no longer due (due: {}); nothing is granted", day, due);
        _tasks.Start(_popupHub->CloseCurrentPopup(), "close the daily bonus");
        co_return;
    }
    // The check above guarantees that day is not negative, which the unsigned cast needs. The
    // reward is copied so that it stays valid across the awaits.
    const RewardDto reward =
        _config->Rewards.at(static_cast<std::size_t>(day) % DailyBonusConfig::DaysInCycle);
    std::string failure;
    try {
        co_await Grant(reward);
    } catch (const OperationCanceledException&) {
        // Only an HttpError is noted and lets the claim go on. Another exception leaves here
        // before the progress changes, so the day stays due.
        throw;
    } catch (const HttpError& e) {
        failure = e.what();
    }
    if (!failure.empty()) Log::Error("The daily bonus of day {} was not granted: {}", day, failure);

    // Day keeps counting past the cycle: claiming day 6 stores 7, which pays the first reward
    // again.
    _state->Day = day + 1;
    _state->LastClaimed = DateTime::Now();
    if (_platforms.playerPrefs) {
        _platforms.playerPrefs->SetString(DailyBonusStateKey, _state->ToJson());
        if (!_platforms.playerPrefs->Save())
            Log::Warning("The daily bonus progress is kept for the store's next save");
    }
    try {
        // Raised after the progress has changed, so handlers see the new day. A standard exception
        // from one is only logged, so the event and the closing below still follow.
        OnDailyBonusClaimed.Invoke();
    } catch (const std::exception& e) {
        Log::Error("A handler of the daily bonus claim failed: {}", e.what());
    }
    if (_platforms.analytics)
        _platforms.analytics->LogEvent("daily_bonus_claimed", {{"day", static_cast<std::int64_t>(day)}});
    _tasks.Start(_popupHub->CloseCurrentPopup(), "close the daily bonus");
}

Task<> DailyBonusService::Grant(const RewardDto& reward) {
    if (!_collectBackendService) throw std::runtime_error("no backend");
    const auto granted = co_await _collectBackendService->AddSignedReward(reward);
    // A refusal returns normally, so Claim advances the day as it does after a successful grant.
    if (granted.detail) {
        Log::Info("The backend refused the daily bonus reward {}; nothing is collected",
                  reward.reward_id.value_or(""));
        co_return;
    }
    CollectRequestDto request;
    request.user_id = _userService ? _userService->GetUserId() : std::string();
    request.to_collect = std::vector<RewardDto>{reward};
    const auto collected = co_await _collectBackendService->Collect(std::move(request));
    // The player record is updated only from the collect's answer; without one the claim still
    // counts and just a warning is logged.
    if (collected.user && _updateUser)
        _updateUser(*collected.user);
    else if (!collected.user)
        Log::Warning("The collect of the daily bonus reward brought no player record");
}
