/*
 * Fades a screen in or out by tweening the alpha of its object's canvas group, keeping the object
 * active throughout either fade.
 */
#include "Core/Views/UIView.h"

#include <stdexcept>

#include "Platform/Scene/SceneObject.h"
#include "Platform/Tween/UITweens.h"
#include "Platform/UI/CanvasGroup.h"

using namespace Platform;

void UIView::Dispose() {
    Object().Destroy();
}

Task<> UIView::Show() {
    Object().SetActive(true);
    co_await Fade(1);
}

Task<> UIView::Hide() {
    co_await Fade(0);
    // Deactivation waits for the fade; done earlier, it would make the screen vanish at once.
    Object().SetActive(false);
}

Task<> UIView::Fade(float alpha) {
    auto* group = Object().GetComponent<CanvasGroup>();
    if (!group) throw std::runtime_error("The view '" + Object().name() + "' has no canvas group to fade");
    auto tween = UITweens::Fade(*group, alpha, FadeDuration);
    tween.SetEase(Ease::OutQuad);
    co_await tween.AwaitCompletion();
}
