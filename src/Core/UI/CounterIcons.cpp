/*
 * Attaches a reward animation to a counter and gives it a landing spot and a template for its
 * icons. Both are set before Construct hands the animation the root canvas and the container.
 */
#include "Core/UI/CounterIcons.h"

#include "Core/UI/RewardablePopup/RewardAnimation.h"
#include "Core/UI/TemplateKit.h"
#include "Core/Views/RootCanvas.h"
#include "Platform/Di/DiContainer.h"
#include "Platform/Scene/SceneObject.h"

using namespace Platform;

namespace {

// Anchored at the counter's top-left corner and centred on its position, as the icons are.
void CentreFromTopLeft(RectTransform& t, Vector2 position) {
    t.anchorMin = t.anchorMax = {0, 1};
    t.pivot = {0.5f, 0.5f};
    t.anchoredPosition = position;
    t.sizeDelta = {CounterIcons::Size, CounterIcons::Size};
}

} // namespace

RewardAnimation* CounterIcons::Add(SceneObject& counter, Vector2 center,
                                   std::function<void(SceneObject& icon)> dress, DiContainer& container) {
    auto rootCanvas = container.TryResolve<RootCanvas>();
    // Returns before anything is created, so the counter stays unchanged in this case.
    if (!rootCanvas) return nullptr;
    auto& spot = counter.CreateChild("IconCenter");
    // The centre is given with y growing downwards while anchored positions grow upwards, so {40,
    // 30} becomes {40, -30}.
    CentreFromTopLeft(spot.Transform(), {center.x, -center.y});
    auto& icons = counter.AddComponent<RewardAnimation>();
    icons.center = &spot;
    icons.iconPrefab = [dress = std::move(dress)](RectTransform* parent, DiContainer&) -> SceneObject* {
        auto& icon = TemplateKit::Root(parent, "FlyingIcon");
        CentreFromTopLeft(icon.Transform(), {});
        // Runs for every icon the template makes, so dress must hold a function.
        dress(icon);
        return &icon;
    };
    icons.Construct(rootCanvas.get(), container);
    return &icons;
}
