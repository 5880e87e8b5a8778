/*
 * Requests are noted at once, then answered by coroutines started in _tasks, which wait for a
 * frame or a delay before they call back. A load's result is picked during the call, while a
 * show's outcome and error are fixed as RunShow begins. Shows that overlap share one overlay, and
 * _showing counts them so that the last to end removes it.
 */
#include "Platform/Ads/MobileAds.h"

#include <algorithm>

#include "Platform/Log/Log.h"
#include "Platform/Scene/Runtime.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tasks/Waits.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"

namespace Platform::Ads {

namespace {

const char* OutcomeName(ShowOutcome outcome) {
    switch (outcome) {
    case ShowOutcome::Rewarded:
        return "rewarded";
    case ShowOutcome::Closed:
        return "closed";
    case ShowOutcome::Failed:
        break;
    }
    return "failed";
}

// A handler's error is the game's: logged, so the show still ends and takes its overlay away.
template <class Handler, class... Args> void Raise(const char* what, const Handler& handler, Args&&... args) {
    try {
        handler(std::forward<Args>(args)...);
    } catch (const std::exception& e) {
        Log::Error("A handler of the rewarded ad's {} failed: {}", what, e.what());
    }
}

} // namespace

MobileAds::MobileAds(Runtime* runtime, std::filesystem::path recordFile)
    : _runtime(runtime), _record(std::move(recordFile)) {}

// A show cut off by the end of _tasks never reaches its own HideOverlay, so the overlay is removed
// here.
MobileAds::~MobileAds() {
    HideOverlay();
}

void MobileAds::Initialize(std::function<void(InitializationStatus)> onComplete) {
    ++_initializeCalls;
    _tasks.Start(CompleteInitialization(std::move(onComplete)), "mobile ads start");
}

Task<> MobileAds::CompleteInitialization(std::function<void(InitializationStatus)> onComplete) {
    // The flag is set after the wait but before the callback, which therefore already sees
    // IsInitialized() as true.
    co_await NextFrame(_tasks.Token());
    _initialized = true;
    if (onComplete) onComplete(InitializationStatus{});
}

void MobileAds::LoadRewardedAd(const std::string& adUnitId, const AdRequest&, LoadCallback onLoaded) {
    _loadRequests.push_back(adUnitId);
    // Taking the result now, not when the load answers, keeps scripted results in request order.
    // With loadResults holding an error and a nothing, three loads get the error, the nothing and
    // then defaultLoad.
    LoadResult result = defaultLoad;
    if (!loadResults.empty()) {
        result = std::move(loadResults.front());
        loadResults.pop_front();
    }
    _tasks.Start(AnswerLoad(adUnitId, std::move(result), std::move(onLoaded)), "rewarded ad load");
}

// The parameters are values because the coroutine outlives the call that started it; references to
// the caller's arguments could dangle after the wait.
Task<> MobileAds::AnswerLoad(std::string adUnitId, LoadResult result, LoadCallback onLoaded) {
    co_await Delay(loadSeconds, _tasks.Token());
    if (!onLoaded) co_return;
    switch (result.kind) {
    case LoadResult::Kind::Ad:
        // The ad refers weakly to this service and does not keep it alive. The service itself must
        // be owned by a shared_ptr, or the weak pointer is empty and the ad's Show does nothing.
        onLoaded(std::make_shared<RewardedAd>(weak_from_this(), std::move(adUnitId)), std::nullopt);
        break;
    case LoadResult::Kind::Error:
        onLoaded(nullptr, std::move(result.error));
        break;
    case LoadResult::Kind::Nothing:
        onLoaded(nullptr, std::nullopt);
        break;
    }
}

void MobileAds::PlayShow(std::shared_ptr<RewardedAd> ad, std::function<void(Reward)> onReward) {
    _tasks.Start(RunShow(std::move(ad), std::move(onReward)), "rewarded ad show");
}

// Holding the ad by shared_ptr keeps it and its events alive until the show ends, even if the game
// drops its own reference.
Task<> MobileAds::RunShow(std::shared_ptr<RewardedAd> ad, std::function<void(Reward)> onReward) {
    ++_shows;
    const auto token = _tasks.Token();
    const ShowOutcome outcome = ad->CanShowAd() ? showOutcome : ShowOutcome::Failed;
    const std::string error = ad->CanShowAd() ? showError : "The ad is not ready to be shown";
    // Written before the first wait, so the record holds the planned outcome even if the show is
    // cut short.
    Record({{"event", "show"}, {"ad_unit", ad->AdUnitId()}, {"outcome", OutcomeName(outcome)}});
    if (outcome == ShowOutcome::Failed) {
        co_await NextFrame(token);
        // Asked again after each wait, since the game may have destroyed the ad in the meantime.
        if (!ad->IsDestroyed()) Raise("show failure", [&] { ad->OnAdFullScreenContentFailed.Invoke(error); });
        co_return;
    }
    ++_showing;
    ShowOverlay();
    co_await NextFrame(token);
    for (const auto& value : paidEvents) {
        Record({{"event", "paid"},
                {"ad_unit", ad->AdUnitId()},
                {"value_micros", value.Value},
                {"currency", value.CurrencyCode}});
        if (!ad->IsDestroyed()) Raise("paid event", [&] { ad->OnAdPaid.Invoke(value); });
    }
    co_await Delay(showSeconds, token);
    // Two overlapping shows take the count from 2 to 1 to 0, and only the step to 0 hides the
    // overlay.
    if (--_showing == 0) HideOverlay();
    if (outcome == ShowOutcome::Rewarded && onReward) Raise("reward", onReward, Reward{"reward", 1});
    if (!ad->IsDestroyed()) Raise("close", [&] { ad->OnAdFullScreenContentClosed.Invoke(); });
}

void MobileAds::Record(nlohmann::ordered_json record) {
    Log::Debug("Mobile ads: {}", record.dump());
    _record.Append(record);
}

void MobileAds::ShowOverlay() {
    if (_overlay || !_runtime) return;
    SceneObject& root = _runtime->GetScene().CreateObject(OverlayName);
    root.AddComponent<Canvas>().Refresh();
    SceneObject& backdrop = root.CreateChild("Backdrop");
    backdrop.Transform().StretchToParent();
    backdrop.AddComponent<Image>().color = Color::FromHex(0x101018);
    SceneObject& label = root.CreateChild("Label");
    label.Transform().StretchToParent();
    // The font size is a 24th of the screen height: 1080 pixels give 45, and small screens stop at
    // 16.
    auto& text = label.AddComponent<Text>();
    text.text = "Rewarded ad";
    // The root canvas works in screen pixels: the label keeps its share of the screen at any size.
    text.fontSize = std::max(16, static_cast<int>(_runtime->GetScene().ScreenSize().y / 24));
    text.alignment = TextAnchor::MiddleCenter;
    _overlay = &root;
}

void MobileAds::HideOverlay() {
    if (SceneObject* overlay = _overlay.Get()) overlay->Destroy();
    _overlay = nullptr;
}

} // namespace Platform::Ads
