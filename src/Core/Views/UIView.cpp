#include "Core/Views/UIView.h"

#include <stdexcept>

#include "Platform/Scene/SceneObject.h"
#include "Platform/Tween/SceneTweens.h"
#include "Platform/UI/CanvasGroup.h"

using namespace Platform;

void UIView::Dispose() {
    Object().Destroy();
}

Task<> UIView::Show() {
    Object().SetActive(true);
    co_await Fade(ObjectRef<SceneObject>(&Object()), 1);
}

Task<> UIView::Hide() {
    const ObjectRef<SceneObject> object(&Object());
    co_await Fade(object, 0);
    if (object) object->SetActive(false);
}

Task<> UIView::Fade(ObjectRef<SceneObject> object, float alpha) {
    auto* group = object->GetComponent<CanvasGroup>();
    if (!group) throw std::runtime_error("The view '" + object->name() + "' has no CanvasGroup to fade");
    auto* tweens = SceneTweens::Find(*object);
    if (!tweens) throw std::runtime_error("The view '" + object->name() + "' is in a scene without tweens");
    auto tween = SceneTweens::To<float>(
        *tweens, *group, group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; },
        alpha, FadeDuration);
    tween.SetEase(Ease::OutQuad);
    co_await tween.AwaitCompletion();
}
