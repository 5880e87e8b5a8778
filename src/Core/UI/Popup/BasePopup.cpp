/*
 * Carries a popup from creation to destruction. Inject gathers the collaborators and leaves the
 * popup inactive, Open fades it in, and Close fades it out, completes the waiters and destroys it.
 * The closed flag ties these together: it makes Close run once, blocks input from then on and
 * tells OnDestroy whether the hub has already been informed. The spinner is independent of this
 * course and may be shown or hidden repeatedly.
 */
#include "Core/UI/Popup/BasePopup.h"

#include <stdexcept>
#include <utility>

#include "Core/UI/Popup/PopupHub.h"
#include "Core/Views/RootCanvas.h"
#include "Platform/Di/DiContainer.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tasks/Waits.h"
#include "Platform/Tween/RectTransformTweens.h"
#include "Platform/Tween/SceneTweens.h"
#include "Platform/Tween/UITweens.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CanvasGroup.h"
#include "Service/Sound/ISoundService.h"
#include "Service/Sound/SoundServiceExtensions.h"

using namespace Platform;

void BasePopup::Inject(DiContainer& container) {
    if (_injected) return;
    _injected = true;
    // The root canvas and the sound service are resolved as required, while the hub may be absent,
    // which is why its uses test for null.
    rootCanvas = container.Resolve<RootCanvas>().get();
    soundService = container.Resolve<ISoundService>();
    popupHub = container.TryResolve<PopupHub>().get();
    InjectServices(container);
    Initialize();
}

void BasePopup::SetTakesInput(bool takesInput) {
    if (CanvasGroup* group = canvasGroup.Get()) group->interactable = takesInput && !_isClosed;
}

void BasePopup::TellHub() {
    if (PopupHub* hub = popupHub.Get()) hub->UpdateInput();
}

void BasePopup::Initialize() {
    Object().SetActive(false);
    if (!canvasGroup) canvasGroup = Object().GetComponent<CanvasGroup>();
    if (closeButton)
        _close = closeButton->onClick.AddListener([this] { Tasks().Start(Close(), "close the popup"); });
}

CompletionSource<bool>& BasePopup::Tcs() {
    // Waiters and setters share this one source, so a result set before anyone waits is kept for
    // them.
    if (!_tcs) _tcs.emplace();
    return *_tcs;
}

Task<> BasePopup::Open(std::any) {
    if (!canvasGroup) throw std::runtime_error("The popup '" + Object().name() + "' has no canvas group");
    // Alpha is cleared before activation, so the popup is not visible at full strength before the
    // fade starts.
    canvasGroup->alpha = 0;
    Object().SetActive(true);
    co_await FadeTo(1, OpenTime).AwaitCompletion();
}

Task<> BasePopup::Close() {
    if (_isClosed) co_return;
    // Set before the first wait, so a second call made during the fade returns at once.
    _isClosed = true;
    // No tap reaches a closing popup; the popup below takes input again.
    SetTakesInput(false);
    TellHub();
    std::exception_ptr failure;
    try {
        if (soundService) SoundServiceExtensions::Play(*soundService, GeneralSoundTypes::GeneralPopupClose);
        // The fade and the pause take 0.2 each, so destruction follows no sooner than 0.4 after
        // the fade starts.
        co_await FadeTo(0, CloseTime).AwaitCompletion();
        co_await Delay(CloseTime);
        if (auto* tweens = SceneTweens::Find(Object())) RectTransformTweens::Kill(*tweens, Transform());
    } catch (...) {
        // An error in the sound or the fade is kept for later, so the popup still completes and is
        // destroyed before the caller sees it.
        failure = std::current_exception();
    }
    co_await Checkpoint(); // destroyed meanwhile: OnDestroy has released the waiters
    // The result must precede the destruction: OnDestroy tries to set false, which has no effect
    // once true is set.
    Tcs().TrySetResult(true);
    Object().Destroy();
    if (failure) std::rethrow_exception(failure);
}

Tween BasePopup::FadeTo(float alpha, float duration) {
    CanvasGroup* group = canvasGroup.Get();
    if (!group) throw std::runtime_error("The popup '" + Object().name() + "' has no canvas group");
    return UITweens::Fade(*group, alpha, duration);
}

void BasePopup::ShowSpinner() {
    if (overlayTransform) overlayTransform->SetActive(true);
    if (!spinnerTransform) return;
    spinnerTransform->SetActive(true);
    // The previous turn is stopped first, so repeated calls do not leave several tweens rotating
    // the same spinner. If the object has no tween manager, the spinner is shown but stands still.
    _spinner.Kill();
    TweenManager* tweens = SceneTweens::Find(Object());
    if (!tweens) return;
    _spinner = RectTransformTweens::RotateBy(*tweens, spinnerTransform->Transform(), -360, SpinnerTurnTime);
    _spinner.SetEase(spinnerEase).SetLoops(-1, LoopType::Incremental);
}

void BasePopup::HideSpinner() {
    if (overlayTransform) overlayTransform->SetActive(false);
    if (spinnerTransform) spinnerTransform->SetActive(false);
    _spinner.Kill();
}

void BasePopup::OnDestroy() {
    // The flag is raised before the hub is told, so the hub already sees this popup as closed.
    // After a regular Close the hub knows, and is not told again.
    const bool wasClosed = std::exchange(_isClosed, true);
    if (!wasClosed) TellHub();
    // Whoever waits on a popup that went without closing (its parent destroyed, say) is let go.
    Tcs().TrySetResult(false);
}
