#pragma once
// The machine: up to four element tiles in its slots, the prepare button that runs one combination,
// the random button that fills it with random owned elements, the handle and gauge animations and the
// result card. Idle, preparing (from the prepare tap with two or more tiles until the answer) and
// showing the result (until the card has closed); the clean-up returns it to idle after every
// prepare that passed the two-tile check, also after a failure.
#include <functional>
#include <memory>
#include <optional>
#include <random>

#include "Platform/Di/Template.h"
#include "Platform/Events/Event.h"
#include "Platform/Events/Subscription.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/Task.h"
#include "Service/Elements/Element.h"

namespace Platform {
class Button;
class RectTransform;
class SceneObject;
namespace Firebase {
class Crashlytics;
}
} // namespace Platform

class CombinationService;
class FlexElementPanelView;
class IElementService;
class ISoundService;
class IUserService;
class NotificationService;
class PreparingButton;
class PreparingGridSlots;
class PreparingResultScreen;
class SpriteAnimation;
class User;

class PreparingDeskView : public Platform::Component {
public:
    static constexpr double ShakeDuration = 1;
    static constexpr float ShakeStrength = 5;
    static constexpr int ShakeVibrato = 10;
    static constexpr float ShakeRandomness = 100;

    // Set by the template.
    Platform::ObjectRef<PreparingButton> prepareButton;
    Platform::ObjectRef<Platform::Button> randomButton;
    Platform::ObjectRef<PreparingGridSlots> gridSlots;
    Platform::ObjectRef<PreparingResultScreen> resultScreen;
    Platform::ObjectRef<SpriteAnimation> gaugeAnimations;
    Platform::ObjectRef<SpriteAnimation> handleAnimations;

    // flexElementPanelView: the recently-used panel, asked for on first use.
    void Construct(std::shared_ptr<CombinationService> combinationService,
                   std::shared_ptr<NotificationService> notificationService,
                   std::shared_ptr<ISoundService> soundService,
                   std::function<FlexElementPanelView*()> flexElementPanelView,
                   std::shared_ptr<IUserService> userService, std::shared_ptr<IElementService> elementService,
                   std::shared_ptr<Platform::Firebase::Crashlytics> crashlytics);

    void AddElement(std::shared_ptr<Element> element);
    void SetOneTimeDelay(int delay);
    void CancelResultScreen();
    bool IsLockSlotClickable() const;
    void SetLockSlotClickable(bool value);
    void OnPrepareButtonClicked();
    void RandomFill();
    // Shakes the tile until the token is cancelled.
    Platform::Task<> StartShaking(Platform::RectTransform& objectToShake,
                                  Platform::CancellationToken cancellationToken);

    bool IsPreparing() const { return _isPreparing; }
    // Raised when a combination the machine started has ended, answered or refused, and its card is
    // gone.
    Platform::Event<> OnPrepareEnded;
    bool IsShowingResult() const { return _resultCts != nullptr; }
    // The open slots, as the grid counts them.
    int NumberOfSlots() const;
    // The number of tiles a random fill puts in for a draw r of 0..99.
    static int RandomCount(int r, int numberOfSlots);
    void SetRandomSeed(unsigned seed) { _random.seed(seed); }

    // Builds the machine under `parent` (a part of the main view); the view is injected by the caller.
    static PreparingDeskView& Build(Platform::SceneObject& parent, Platform::DiContainer& container);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    static Platform::Task<> PrepareAsync(Platform::ObjectRef<PreparingDeskView> self);
    static Platform::Task<> ShakeAsync(Platform::ObjectRef<Platform::SceneObject> target,
                                       Platform::CancellationToken token);
    void CleanUp(Platform::CancellationTokenSource& preparing);

    std::shared_ptr<CombinationService> _combinationService;
    std::shared_ptr<NotificationService> _notificationService;
    std::shared_ptr<ISoundService> _soundService;
    std::function<FlexElementPanelView*()> _flexElementPanelView;
    std::shared_ptr<IUserService> _userService;
    std::shared_ptr<IElementService> _elementService;
    std::shared_ptr<Platform::Firebase::Crashlytics> _crashlytics;
    std::unique_ptr<Platform::CancellationTokenSource> _resultCts;
    bool _isPreparing = false;
    std::vector<Platform::Subscription> _listeners;
    std::mt19937 _random{std::random_device{}()};
};
