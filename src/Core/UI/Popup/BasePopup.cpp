#include "Core/UI/Popup/BasePopup.h"

#include <stdexcept>

#include "Core/UI/Popup/PopupHub.h"
#include "Core/Views/RootCanvas.h"
#include "Platform/Di/DiContainer.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tasks/Waits.h"
#include "Platform/Tween/RectTransformTweens.h"
#include "Platform/Tween/SceneTweens.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CanvasGroup.h"
#include "Service/Sound/ISoundService.h"
#include "Service/Sound/SoundServiceExtensions.h"

using namespace Platform;

void BasePopup::Construct(RootCanvas* rootCanvas_, std::shared_ptr<ISoundService> soundService_,
                          PopupHub* popupHub_) {
    rootCanvas = rootCanvas_;
    soundService = std::move(soundService_);
    popupHub = popupHub_;
    Initialize();
}

void BasePopup::Inject(DiContainer& container) {
    Construct(container.Resolve<RootCanvas>().get(), container.Resolve<ISoundService>(),
              container.Resolve<PopupHub>().get());
}

void BasePopup::Initialize() {
    Object().SetActive(false);
    if (!canvasGroup) canvasGroup = Object().GetComponent<CanvasGroup>();
    if (closeButton) closeButton->onClick.AddListener([this] { Close().Forget(); });
}

CompletionSource<bool>& BasePopup::Tcs() {
    if (!_tcs) _tcs.emplace();
    return *_tcs;
}

Task<> BasePopup::Open(std::any) {
    return OpenAsync(ObjectRef<BasePopup>(this));
}

Task<> BasePopup::OpenAsync(ObjectRef<BasePopup> self) {
    if (!self->canvasGroup)
        throw std::runtime_error("The popup '" + self->Object().name() + "' has no canvas group");
    self->canvasGroup->alpha = 0;
    self->Object().SetActive(true);
    co_await self->FadeTo(1, OpenTime).AwaitCompletion();
}

Task<> BasePopup::Close() {
    return CloseAsync(ObjectRef<BasePopup>(this));
}

Task<> BasePopup::CloseAsync(ObjectRef<BasePopup> self) {
    if (self->_isClosed) co_return;
    self->_isClosed = true;
    std::exception_ptr failure;
    try {
        if (self->soundService)
            SoundServiceExtensions::Play(*self->soundService, GeneralSoundTypes::GeneralPopupClose);
        co_await self->FadeTo(0, CloseTime).AwaitCompletion();
        co_await Delay(CloseTime);
        if (!self) co_return; // destroyed meanwhile: OnDestroy has released the waiters
        if (auto* tweens = SceneTweens::Find(self->Object()))
            RectTransformTweens::Kill(*tweens, self->Transform());
    } catch (...) {
        failure = std::current_exception();
    }
    if (self) {
        self->Tcs().TrySetResult(true);
        self->Object().Destroy();
    }
    if (failure) std::rethrow_exception(failure);
}

Tween BasePopup::FadeTo(float alpha, float duration) {
    CanvasGroup* group = canvasGroup.Get();
    if (!group) throw std::runtime_error("The popup '" + Object().name() + "' has no canvas group");
    TweenManager* tweens = SceneTweens::Find(Object());
    if (!tweens) throw std::runtime_error("The popup '" + Object().name() + "' is in a scene without tweens");
    return SceneTweens::To<float>(
        *tweens, *group, group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; },
        alpha, duration);
}

void BasePopup::ShowSpinner() {
    if (overlayTransform) overlayTransform->SetActive(true);
    if (!spinnerTransform) return;
    spinnerTransform->SetActive(true);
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
    _isClosed = true;
    // Whoever waits on a popup that went without closing (its parent destroyed, say) is let go.
    Tcs().TrySetResult(false);
}
