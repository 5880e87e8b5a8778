#pragma once
// The main screen's shop button: counts down to the daily bonus's next valid time, "Ready" once it
// has passed (or while the daily bonus knows no time), refreshed after every claim.
#include <memory>

#include "Platform/Events/Subscription.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/Time/DateTime.h"

namespace Platform {
class DiContainer;
class SceneObject;
class Text;
} // namespace Platform

class DailyBonusService;

class ShopButton : public Platform::Component {
public:
    static constexpr const char* ReadyText = "Ready";

    Platform::ObjectRef<Platform::Text> timerText;

    void Construct(std::shared_ptr<DailyBonusService> dailyBonusService);
    void Start() override;
    void Update(float dt) override;

    // "Ready", or the time left to `validTime` as hh:mm:ss.
    static std::string Countdown(const Platform::DateTime& validTime);
    // Puts the button on `object`, its label `timerText`.
    static ShopButton& Attach(Platform::SceneObject& object, Platform::Text& timerText,
                              Platform::DiContainer& container);

private:
    void Refresh();

    std::shared_ptr<DailyBonusService> _dailyBonusService;
    Platform::DateTime _nextRewardTime; // the minimum until known: "Ready"
    Platform::Subscription _claimed;
};
