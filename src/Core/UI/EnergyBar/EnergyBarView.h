#pragma once
// The main screen's energy display: the energy service's client count as a slider with a number, an
// overfill look above the renewable maximum, the refill countdown that adds a local refill each time
// it runs out, a badge with what the last combination cost, and the infinite-energy display in its
// place while infinite energy applies. It starts with the main screen and lives as long as it.
//
// Until the energy service holds a record the bar stays hidden; the first record starts it.
#include <memory>
#include <optional>

#include "Platform/Events/Subscription.h"
#include "Platform/Math/Vector2.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/Task.h"
#include "Platform/UI/Sprite.h"
#include "Service/Combinations/CombinationResult.h"

namespace Platform {
class DiContainer;
class Image;
class SceneObject;
class SignalBus;
class Slider;
class Text;
} // namespace Platform

class EnergyBarService;
class EnergyBarTimerView;
class IApplicationService;
class InfinityEnergyView;
class RewardAnimation;
class UserEnergy;

class EnergyBarView : public Platform::Component {
public:
    static constexpr int InitialTimerCircle = 30; // seconds, until the bar starts
    static constexpr float CountDuration = 1;     // seconds of the number's count
    static constexpr float CostGrow = 0.5f;       // seconds of each of the badge's scalings
    static constexpr double CostHold = 2;         // seconds the badge stays
    static constexpr double CostInterruption = 0.01;
    static constexpr float IconRadius = 100; // of the flying icons on a rise

    struct Collaborators {
        std::shared_ptr<EnergyBarService> energyBarService;
        std::shared_ptr<IApplicationService> applicationService;
        std::shared_ptr<Platform::SignalBus> signalBus;
    };
    void Construct(Collaborators collaborators);

    // Set by the template.
    Platform::ObjectRef<EnergyBarTimerView> timerView;
    Platform::ObjectRef<Platform::Slider> energySlider;
    Platform::ObjectRef<Platform::Text> text;
    // None where the screen has no reward layer: a rise then flies no icons.
    Platform::ObjectRef<RewardAnimation> rewardAnimation;
    Platform::ObjectRef<Platform::Image> fillImage;
    Platform::ObjectRef<Platform::Image> energyIconImage;
    std::shared_ptr<Platform::Sprite> fillSprite;
    std::shared_ptr<Platform::Sprite> overfillSprite;
    std::shared_ptr<Platform::Sprite> energyIcon;
    std::shared_ptr<Platform::Sprite> overfillEnergyIcon;
    Platform::Color overfillColor;
    // The cost label; its parent is the badge.
    Platform::ObjectRef<Platform::Text> energyCost;
    Platform::ObjectRef<InfinityEnergyView> infinityEnergyView;
    Platform::ObjectRef<Platform::SceneObject> commonEnergyView;

    bool IsStarted() const { return _started; }
    int TimerCircle() const { return _timerCircle; }

    // The bar on `parent` (the header's energy button), covering it.
    static EnergyBarView& Build(Platform::SceneObject& parent, Platform::DiContainer& container);

protected:
    void Start() override;
    void Update(float dt) override;

private:
    enum class Shown { Ordinary, Timed, Forever };

    void StartBar();
    void ShowCount(int count);
    void OnEnergyChanged(int oldEnergy, int newEnergy);
    void OnTimerElapsed();
    void OnApplicationResume();
    void ShowInfiniteEnergy();
    Platform::Task<> ShowCost(CombinationResult result);
    // Waits out the seconds; a cancellation ends the wait early without an error.
    Platform::Task<> Hold(double seconds, Platform::CancellationToken token);
    static int CostOf(CombinationResult result, const UserEnergy& energy);

    std::shared_ptr<EnergyBarService> _energyBarService;
    std::shared_ptr<IApplicationService> _applicationService;
    std::shared_ptr<Platform::SignalBus> _signalBus;
    int _sliderValue = 0;
    int _timerCircle = InitialTimerCircle;
    bool _started = false;
    std::optional<Shown> _shown;
    std::shared_ptr<Platform::CancellationTokenSource> _cancellationTokenSource;
    Platform::Subscription _energySubscription;
    Platform::Subscription _timerSubscription;
    Platform::Subscription _pauseSubscription;
    Platform::Subscription _resumeSubscription;
    Platform::Subscription _mergeSubscription;
};
