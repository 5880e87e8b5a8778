#pragma once
// Stand-in for the mobile ads service: its start, rewarded ads loaded by ad unit, and their shows.
// Nothing is fetched: the test surface (or the deployment settings, see AdsSettings) scripts every
// outcome. Every answer comes from the frame loop on a later frame, never inside the call:
//  - Initialize completes on the next frame.
//  - A load answers after loadSeconds of frame time with the next of loadResults (in order; once
//    they are used up, defaultLoad): an ad, an error, or neither.
//  - A show covers the screen with a plain overlay of our own; on the next frame it raises the paid
//    events of paidEvents, and after showSeconds it takes the overlay away and ends as showOutcome
//    says: the reward and then the close, the close alone, or (at once, without the overlay) the
//    failure. An ad that cannot be shown fails. An ad stays showable after a close or a failure.
// Shows and paid events are appended to the record file as JSON lines.
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Ads/RewardedAd.h"
#include "Platform/Firebase/JsonLinesFile.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/Tasks/TaskScope.h"

namespace Platform {
class Runtime;
class SceneObject;
} // namespace Platform

namespace Platform::Ads {

// The request of an ad load; the defaults are what the game sends.
struct AdRequest {};

struct InitializationStatus {};

struct LoadResult {
    enum class Kind { Ad, Error, Nothing };
    Kind kind = Kind::Ad;
    std::string error; // the error's message, for Kind::Error

    static LoadResult Ad() { return {}; }
    static LoadResult Error(std::string message) { return {Kind::Error, std::move(message)}; }
    static LoadResult Nothing() { return {Kind::Nothing, {}}; }
};

enum class ShowOutcome { Rewarded, Closed, Failed };

class MobileAds : public std::enable_shared_from_this<MobileAds> {
public:
    // The answer of a load: the ad, or none with the error's message (or with neither).
    using LoadCallback = std::function<void(std::shared_ptr<RewardedAd>, std::optional<std::string>)>;

    static constexpr const char* FileName = "ads.jsonl";
    static constexpr const char* OverlayName = "RewardedAdOverlay";

    // The overlay goes into the runtime's scene; without a runtime a show covers nothing.
    explicit MobileAds(Runtime* runtime = nullptr, std::filesystem::path recordFile = {});
    ~MobileAds();
    MobileAds(const MobileAds&) = delete;
    MobileAds& operator=(const MobileAds&) = delete;

    void SetRaiseAdEventsOnMainThread(bool raise) { _raiseOnMainThread = raise; }
    void Initialize(std::function<void(InitializationStatus)> onComplete);
    void LoadRewardedAd(const std::string& adUnitId, const AdRequest& request, LoadCallback onLoaded);

    // The show of an ad; RewardedAd::Show calls it.
    void PlayShow(std::shared_ptr<RewardedAd> ad, std::function<void(Reward)> onReward);

    // Test surface.
    std::deque<LoadResult> loadResults;
    LoadResult defaultLoad = LoadResult::Ad();
    double loadSeconds = 1;
    ShowOutcome showOutcome = ShowOutcome::Rewarded;
    std::string showError = "The ad failed to show";
    double showSeconds = 3;
    std::vector<AdValue> paidEvents = {{10000, "USD"}};
    bool RaisesAdEventsOnMainThread() const { return _raiseOnMainThread; }
    bool IsInitialized() const { return _initialized; }
    int InitializeCalls() const { return _initializeCalls; }
    // The ad unit of every load asked, in order.
    const std::vector<std::string>& LoadRequests() const { return _loadRequests; }
    int ShowsStarted() const { return _shows; }
    bool IsShowing() const { return _showing > 0; }

    std::weak_ptr<const void> TaskLifetime() const { return _tasks.TaskLifetime(); }

private:
    Task<> CompleteInitialization(std::function<void(InitializationStatus)> onComplete);
    Task<> AnswerLoad(std::string adUnitId, LoadResult result, LoadCallback onLoaded);
    Task<> RunShow(std::shared_ptr<RewardedAd> ad, std::function<void(Reward)> onReward);
    void Record(nlohmann::ordered_json record);
    void ShowOverlay();
    void HideOverlay();

    Runtime* _runtime;
    Firebase::JsonLinesFile _record;
    bool _raiseOnMainThread = false;
    bool _initialized = false;
    int _initializeCalls = 0;
    std::vector<std::string> _loadRequests;
    int _shows = 0;
    int _showing = 0;
    ObjectRef<SceneObject> _overlay;
    TaskScope _tasks; // last: ends the answers before the members they use
};

} // namespace Platform::Ads
