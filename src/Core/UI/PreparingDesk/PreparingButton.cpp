/*
 * Drives a button's label, fade and sweeping shadow through tweens. StartRotation runs a loop that
 * fills and empties the shadow, changing the phrase after each sweep, until it is cancelled or a
 * needed object is gone.
 */
#include "Core/UI/PreparingDesk/PreparingButton.h"

#include "Platform/Scene/SceneObject.h"
#include "Platform/Tween/SceneTweens.h"
#include "Platform/Tween/UITweens.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"

using namespace Platform;

void PreparingButton::SetText(const std::string& value) {
    if (text) text->text = value;
}

// Without a tween manager or canvas group the task is complete at once and the alpha stays as it
// was.
Task<> PreparingButton::DoFade(float targetAlpha, float duration) {
    TweenManager* tweens = SceneTweens::Find(Object());
    if (!tweens || !canvasGroup) return CompletedTask();
    return UITweens::Fade(*tweens, *canvasGroup, targetAlpha, duration).AwaitCompletion();
}

Task<> PreparingButton::StartRotation(CancellationToken cancellationToken) {
    // The coroutine gets an ObjectRef to the button because it may outlive it.
    return RotateAsync(ObjectRef<PreparingButton>(this), std::move(cancellationToken));
}

Task<> PreparingButton::RotateAsync(ObjectRef<PreparingButton> self, CancellationToken token) {
    self->SetText("Preparing");
    int n = 0;
    if (self->shadow) self->shadow->fillClockwise = true;
    try {
        while (!token.IsCancellationRequested()) {
            Image* sweep = self->shadow.Get();
            TweenManager* tweens = SceneTweens::Find(self->Object());
            if (!sweep || !tweens) break;
            // Even sweeps fill to 1 and odd ones empty to 0; the direction flips after each.
            auto tween = UITweens::FillAmount(*tweens, *sweep, n % 2 == 0 ? 1.f : 0.f, SweepDuration);
            tween.SetEase(Ease::Linear).SetLink(token);
            co_await tween.AwaitCompletion();
            if (!self || token.IsCancellationRequested()) break;
            if (Image* s = self->shadow.Get()) s->fillClockwise = !s->fillClockwise;
            ++n;
            if (!self->phrases.empty()) {
                // One phrase gives 1 - 2 = -1, raised to 0 to keep the range valid.
                const int last = std::max(0, static_cast<int>(self->phrases.size()) - 2);
                std::uniform_int_distribution<int> pick(0, last);
                self->SetText(self->phrases[static_cast<std::size_t>(pick(self->_random))]);
            }
        }
    } catch (const OperationCanceledException&) {
    }
    // Cancellation also ends up here, so a surviving button is reset.
    if (!self) co_return;
    if (Image* s = self->shadow.Get()) s->fillAmount = 0;
    self->SetText("Ready");
}
