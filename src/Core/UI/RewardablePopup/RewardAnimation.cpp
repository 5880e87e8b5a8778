/*
 * Lifts a counter to a higher layer, scatters icons around its centre and later puts the counter
 * back under its old parent. The way home is recorded once, in Start or on the first lift, and
 * RestoreOrder reads it. The icons run as separate tasks of the component beside the timed lift,
 * so a failure inside one icon does not pass through the run that started it.
 */
#include "Core/UI/RewardablePopup/RewardAnimation.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "Core/Views/RootCanvas.h"
#include "Platform/Di/DiContainer.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tasks/Waits.h"
#include "Platform/Tween/RectTransformTweens.h"
#include "Platform/Tween/SceneTweens.h"

using namespace Platform;

void RewardAnimation::Construct(RootCanvas* rootCanvas, DiContainer& container) {
    _rootCanvas = rootCanvas;
    _container = &container;
}

void RewardAnimation::Start() {
    Remember();
}

void RewardAnimation::Remember() {
    // A second run can begin while the counter is lifted; recording again would take the reward
    // layer for its home.
    if (_remembered) return;
    _remembered = true;
    RectTransform* parent = Transform().Parent();
    originalParent = parent ? &parent->Object() : nullptr;
    originalOrder = Transform().GetSiblingIndex();
}

void RewardAnimation::SendToFront() {
    // A run before the first frame still finds its way back.
    Remember();
    RectTransform* layer = _rootCanvas ? _rootCanvas->RewardParent() : nullptr;
    if (!layer) throw std::runtime_error("RewardAnimation: there is no reward layer");
    Transform().SetParent(layer, true);
}

void RewardAnimation::RestoreOrder() {
    if (!originalParent) return;
    Transform().SetParent(&originalParent->Transform(), true);
    Transform().SetSiblingIndex(originalOrder);
}

Task<> RewardAnimation::RunEnergyChangedAnimation(float radius) {
    // A catch block cannot await, so the error is kept and thrown again once the counter is back.
    std::exception_ptr failure;
    try {
        SendToFront();
        std::uniform_real_distribution<float> degrees(0, 360);
        for (int i = 0; i < IconCount; ++i) {
            // Degrees to radians: 90 gives π/2, an offset of about (0, radius).
            const float angle = degrees(_random) * std::numbers::pi_v<float> / 180;
            Tasks().Start(CreateIcon(i, {std::cos(angle) * radius, std::sin(angle) * radius}),
                          "a flying icon");
        }
        co_await Delay(LiftTime, Tasks().Token());
    } catch (...) {
        failure = std::current_exception();
    }
    co_await Checkpoint();
    RestoreOrder();
    if (failure) std::rethrow_exception(failure);
}

Task<> RewardAnimation::CreateIcon(int i, Vector2 positionOnCircle) {
    if (!center || !_container) throw std::runtime_error("RewardAnimation: no centre or no container");
    RectTransform* parent = center->Transform().Parent();
    SceneObject* icon = InstantiateTemplate<SceneObject>(iconPrefab, parent, *_container);
    const ObjectRef<SceneObject> alive(icon);
    RectTransform& t = icon->Transform();
    t.localScale = {0, 0};
    // The icon shares the centre's parent, so their anchored positions can be added directly.
    t.anchoredPosition = center->Transform().anchoredPosition + positionOnCircle;
    TweenManager& tweens = SceneTweens::Require(*icon);
    Tween pop = RectTransformTweens::Scale(tweens, t, PopScale, PopTime);
    SceneTweens::Bind(pop.SetEase(Ease::OutBack), icon->Liveness(), &t);
    co_await pop.AwaitCompletion();
    // The stagger comes after the pop: icon 0 leaves at about 0.2 s, icon 9 at 0.47 s and lands
    // near 0.97 s, inside the 1.5 s lift.
    co_await Delay(i * IconInterval, Tasks().Token());
    if (!alive || !center) co_return;
    Tween fly = RectTransformTweens::AnchorPos(tweens, t, center->Transform().anchoredPosition, FlyTime);
    SceneTweens::Bind(fly, icon->Liveness(), &t);
    co_await fly.AwaitCompletion();
    if (alive) alive->Destroy();
}
