#pragma once
// Base of every popup: starts hidden, fades in when opened, can cover itself with a spinner while it
// waits, and closes exactly once with a sound, a fade-out, a completion result and its destruction.
//
// Creation: the popup's template builds the tree and sets the fields below; the factory then calls
// Inject, which takes the collaborators from the container (the base ones, then the popup's own
// through InjectServices) and runs the creation step (Initialize). Derived popups that override
// Initialize run the base step first.
//
// Input: a popup takes no taps once its close has begun, and the hub lets only its top popup take
// input (SetTakesInput).
#include <any>
#include <memory>
#include <optional>
#include <vector>

#include "Platform/Events/Subscription.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/Tasks/CompletionSource.h"
#include "Platform/Tasks/Task.h"
#include "Platform/Tween/Easing.h"
#include "Platform/Tween/Tween.h"
#include "Service/UI/IPopup.h"

namespace Platform {
class Button;
class CanvasGroup;
class DiContainer;
class SceneObject;
} // namespace Platform

class ISoundService;
class PopupHub;
class RootCanvas;

class BasePopup : public Platform::Component, public IPopup {
public:
    static constexpr float CloseTime = 0.2f;
    static constexpr float OpenTime = 0.2f;
    static constexpr float SpinnerTurnTime = 1.5f;

    // Set by the template; canvasGroup falls back to the one on the popup's own object.
    Platform::ObjectRef<Platform::CanvasGroup> canvasGroup;
    Platform::ObjectRef<Platform::SceneObject> overlayTransform;
    Platform::ObjectRef<Platform::SceneObject> spinnerTransform;
    Platform::ObjectRef<Platform::Button> closeButton;
    Platform::Ease spinnerEase = Platform::Ease::Linear;
    // Listeners on the popup's own widgets (set by the popup or whoever opens it); they end with it.
    std::vector<Platform::Subscription> listeners;

    // The root canvas, the sound service and the popup hub the container gives (the hub when bound),
    // then InjectServices, then Initialize. A second call does nothing.
    void Inject(Platform::DiContainer& container);

    // Alpha 0, active, then a fade to 1; completes when the fade ends. Popups with a parameter of
    // their own read it from `param` and run this within theirs.
    virtual Platform::Task<> Open(std::any param = {});
    // Plays the close sound, fades out, pauses, then sets the result true and destroys the popup.
    // A second call, or one while closing, completes at once.
    virtual Platform::Task<> Close();

    // The completion source, made on first use.
    Platform::CompletionSource<bool>& Tcs();
    // True once the popup closed through Close; false when it was destroyed any other way; earlier
    // the first result the popup set itself.
    Platform::Task<bool> WaitForCompletion() override { return Tcs().GetTask(); }

    void ShowSpinner();
    void HideSpinner();
    bool IsSpinning() const { return _spinner.IsActive(); }

    bool IsClosed() const { return _isClosed; }

    // Whether the popup's widgets react to input; a closing popup never takes it again.
    void SetTakesInput(bool takesInput);

protected:
    // The popup's own collaborators, taken from the container before Initialize runs.
    virtual void InjectServices(Platform::DiContainer& /*container*/) {}
    // The creation step: inactive, the canvas group found, the close button wired.
    virtual void Initialize();
    void OnDestroy() override;

    Platform::ObjectRef<RootCanvas> rootCanvas;
    std::shared_ptr<ISoundService> soundService;
    Platform::ObjectRef<PopupHub> popupHub;

private:
    Platform::Tween FadeTo(float alpha, float duration);

    void TellHub();

    bool _isClosed = false;
    bool _injected = false;
    std::optional<Platform::CompletionSource<bool>> _tcs;
    Platform::Tween _spinner;
    Platform::Subscription _close;
};
