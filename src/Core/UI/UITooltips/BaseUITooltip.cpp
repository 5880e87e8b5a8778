/*
 * Shows a bubble above a target, keeps the target pulsing while the bubble is up, and takes the
 * whole tooltip down after one action. The builders at the end make the object tree, and Construct
 * then hooks up the full-screen overlay button. Show places the bubble, scales it up and returns
 * the task of the pulse; Hide stops the pulse, shrinks the bubble and destroys the object. The
 * cancellation source ties these together: Show makes it, and StopPulse cancels it to end the
 * pulse.
 */
#include "Core/UI/UITooltips/BaseUITooltip.h"

#include "Core/UI/Popup/PopupHub.h"
#include "Core/UI/TemplateKit.h"
#include "Core/UI/Theme.h"
#include "Core/Views/RootCanvas.h"
#include "Platform/Di/DiContainer.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tasks/Waits.h"
#include "Platform/Tween/RectTransformTweens.h"
#include "Platform/Tween/SceneTweens.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UICamera.h"

using namespace Platform;

namespace {

constexpr float ButtonWidth = 168;
constexpr float ButtonHeight = 136;
constexpr float ButtonGap = 16;
constexpr float NameHeight = 72;
constexpr float Inset = 24;
constexpr float ArrowSize = 36;

// Moves the object so that its pivot lands on `local`, a point of its parent's local space.
void SetLocalPosition(RectTransform& transform, Vector2 local) {
    // Anchored and local position differ by an amount the anchors fix, so the same difference
    // moves both: from local 10 and anchored 60, a wanted local 30 gives anchored 80.
    transform.anchoredPosition = transform.anchoredPosition + (local - transform.localPosition());
}

} // namespace

void BaseUITooltip::Construct(RootCanvas* rootCanvas) {
    _rootCanvas = rootCanvas;
    if (overlayButton)
        _overlaySubscription = overlayButton->onClick.AddListener([this] {
            if (TakeAction()) Tasks().Start(Hide(), "tooltip hide");
        });
}

// Gives true once while the tooltip is shown, so that a tap outside and an action button cannot
// both act. Hide clears _isShown at its start, which also turns away taps during the shrink.
bool BaseUITooltip::TakeAction() {
    if (!_isShown || _acted) return false;
    _acted = true;
    return true;
}

void BaseUITooltip::ShowDetails(PopupHub* popupHub, const std::shared_ptr<Element>& element) {
    if (!TakeAction()) return;
    Tasks().Start(Hide(), "tooltip hide");
    if (popupHub && element) popupHub->OpenElementItemPopup(element);
}

// Without a canvas or camera, world units pass as screen pixels. ToWorld falls back the same way,
// so Place can convert there and back.
Vector2 BaseUITooltip::ToScreen(Vector2 world) const {
    RootCanvas* canvas = _rootCanvas.Get();
    UICamera* camera = canvas ? canvas->UICamera() : nullptr;
    return camera ? camera->WorldToScreenPoint(world) : world;
}

Vector2 BaseUITooltip::ToWorld(Vector2 screen) const {
    RootCanvas* canvas = _rootCanvas.Get();
    UICamera* camera = canvas ? canvas->UICamera() : nullptr;
    return camera ? camera->ScreenToWorldPoint(screen) : screen;
}

void BaseUITooltip::Place(RectTransform& target) {
    SceneObject* bubbleObject = tooltip.Get();
    if (!bubbleObject) return;
    RectTransform& bubble = bubbleObject->Transform();
    RectTransform* parent = bubble.Parent();
    const auto toParent = [parent](Vector2 world) {
        return parent ? parent->WorldToLocal().Apply(world) : world;
    };

    const Rect targetRect = target.rect();
    const Vector2 targetCentre = toParent(target.LocalToWorld().Apply(targetRect.center()));
    // The bubble's pivot is at its bottom centre, so this sets its lower edge: a target centred at
    // y 200 and 100 high puts it at 250 + TargetGap.
    SetLocalPosition(bubble, {targetCentre.x, targetCentre.y + targetRect.height / 2 + TargetGap});

    // The overshoot is measured in screen pixels and moved in world space, so the padding holds at
    // any canvas scale.
    Vector2 corners[4];
    bubble.GetWorldCorners(corners);
    const float left = ToScreen(corners[0]).x;
    const float right = ToScreen(corners[2]).x;
    const float screenWidth = Object().GetScene().ScreenSize().x;
    float shift = 0;
    // With a padding of 20 on a screen 1080 wide, a left edge at -5 shifts by 25, and a right edge
    // at 1075 shifts by 1060 - 1075 = -15.
    if (left < padding) shift += padding - left;
    if (right > screenWidth - padding) shift -= right - (screenWidth - padding);
    if (shift != 0) {
        const Vector2 pivot = ToScreen(bubble.position());
        bubble.SetPosition(ToWorld({pivot.x + shift, pivot.y}));
    }

    if (SceneObject* arrowObject = tooltipArrow.Get()) {
        RectTransform& arrow = arrowObject->Transform();
        const Vector2 at = arrow.localPosition();
        // Read after the shift, the bubble's own x turns the target's centre into bubble space: a
        // target at 0 under a bubble moved to 25 puts the arrow at -25, still pointing at the
        // target.
        SetLocalPosition(arrow, {targetCentre.x - bubble.localPosition().x, at.y});
    }
}

Task<> BaseUITooltip::Show(RectTransform& target) {
    StopPulse();
    _cancellationTokenSource = std::make_unique<CancellationTokenSource>();
    _target = &target.Object();
    Place(target);
    // Only after Place, which measures the bubble's corners; at scale 0 its left and right edges
    // would coincide.
    if (SceneObject* bubble = tooltip.Get()) bubble->Transform().localScale = {0, 0};
    Object().SetActive(true);
    if (SceneObject* bubble = tooltip.Get()) {
        if (TweenManager* tweens = SceneTweens::Find(Object()))
            RectTransformTweens::Scale(*tweens, bubble->Transform(), 1, AnimationDuration)
                .SetEase(Ease::OutBack);
        else
            bubble->Transform().localScale = {1, 1};
    }
    // Pulse gets its own copy of the reference, so a later Show that changes _target does not
    // change which object this pulse resets.
    return Pulse(_target, _cancellationTokenSource->Token());
}

Task<> BaseUITooltip::Pulse(ObjectRef<SceneObject> target, CancellationToken token) {
    TweenManager* tweens = SceneTweens::Find(Object());
    if (tweens && target) {
        auto pulse = RectTransformTweens::ShakeScale(*tweens, target->Transform(), PulseDuration,
                                                     PulseStrength, PulseVibrato, PulseRandomness, true);
        pulse.SetLoops(-1, LoopType::Incremental).SetEase(Ease::InCubic).SetLink(token);
        auto pulsing = pulse.AwaitCompletion();
        co_await pulsing;
    } else {
        // With nothing to animate, waits for the token instead, so that Show's task still lasts
        // until StopPulse.
        auto hidden = WaitUntil([token] { return token.IsCancellationRequested(); }, Tasks().Token());
        co_await hidden;
    }
    if (SceneObject* object = target.Get()) object->Transform().localScale = {1, 1};
}

void BaseUITooltip::StopPulse() {
    if (!_cancellationTokenSource) return;
    // Moved out first, so the member is already null if cancelling leads back here.
    auto source = std::move(_cancellationTokenSource);
    source->Cancel();
    source->Dispose();
}

void BaseUITooltip::RestoreTarget() {
    if (SceneObject* target = _target.Get()) target->Transform().localScale = {1, 1};
}

Task<> BaseUITooltip::Hide() {
    _isShown = false;
    StopPulse();
    SceneObject* bubble = tooltip.Get();
    TweenManager* tweens = SceneTweens::Find(Object());
    if (bubble && tweens) {
        auto shrink = RectTransformTweens::Scale(*tweens, bubble->Transform(), 0, AnimationDuration);
        shrink.SetEase(Ease::InBack);
        auto shrunk = shrink.AwaitCompletion();
        co_await shrunk;
    } else if (bubble) {
        bubble->Transform().localScale = {0, 0};
    }
    Object().SetActive(false);
    Object().Destroy();
}

void BaseUITooltip::OnDestroy() {
    // Destroyed while up (the screen goes): the tile must not keep pulsing or stay scaled.
    if (IsPulsing()) {
        StopPulse();
        RestoreTarget();
    }
}

SceneObject& BaseUITooltip::MakeRoot(RectTransform* parent, std::string name) {
    auto& root = TemplateKit::Root(parent, std::move(name));
    root.Transform().StretchToParent();
    return root;
}

BaseUITooltip::Parts BaseUITooltip::MakeParts(SceneObject& root, BaseUITooltip& view, int buttonCount,
                                              DiContainer& container) {
    auto& overlay = TemplateKit::Stretched(root, "Overlay");
    TemplateKit::Fill(overlay, Color::Clear(), true);
    view.overlayButton = &overlay.AddComponent<Button>();

    // Two buttons give 48 + 336 + 16 = 400, three give 584. buttonCount has to match the later
    // AddActionButton calls, or the row does not fit the bubble.
    const float width = Inset * 2 + buttonCount * ButtonWidth + (buttonCount - 1) * ButtonGap;
    const float height = Inset * 2 + NameHeight + ButtonHeight;
    auto& bubble = root.CreateChild("Bubble");
    auto& t = bubble.Transform();
    t.anchorMin = t.anchorMax = {0.5f, 0.5f};
    t.pivot = {0.5f, 0};
    t.sizeDelta = {width, height};
    view.tooltip = &bubble;

    TemplateKit::Card(bubble, Theme::Panel, Theme::Radius);
    // A square turned on its corner in the face's colour: its lower half is the arrow.
    auto& arrow = TemplateKit::Anchored(bubble, "Arrow", {0.5f, 0}, {0, 0}, {ArrowSize, ArrowSize});
    // Turning about the centre puts half the square below the bubble's edge: a 36 square reaches
    // about 25 down.
    arrow.Transform().pivot = {0.5f, 0.5f};
    arrow.Transform().localRotation = 45;
    TemplateKit::Fill(arrow, Theme::Panel);
    view.tooltipArrow = &arrow;
    // Takes taps on the bubble's own face, which would otherwise reach the overlay and hide the
    // tooltip. Added before the buttons, so it stays beneath them.
    TemplateKit::Fill(TemplateKit::Stretched(bubble, "Catcher"), Color::Clear(), true);

    auto& name = TemplateKit::Label(TemplateKit::Row(bubble, "ElementName", Inset, NameHeight, Inset, Inset),
                                    "", Theme::BodySize, Theme::Text);
    name.fontStyle = FontStyle::Bold;
    auto& buttons = TemplateKit::Row(bubble, "Buttons", Inset + NameHeight, ButtonHeight, Inset, Inset);

    view.Construct(container.TryResolve<RootCanvas>().get());
    root.SetActive(false);
    return {root, buttons, name};
}

Button& BaseUITooltip::AddActionButton(SceneObject& buttons, std::string name, const std::string& symbol,
                                       const std::string& caption) {
    // Counted before the new child is made, so the first button gets index 0 and x 0, the second
    // index 1 and x 168 + 16 = 184.
    const int index = buttons.Transform().ChildCount();
    auto& object = buttons.CreateChild(std::move(name));
    auto& t = object.Transform();
    t.anchorMin = t.anchorMax = t.pivot = {0, 0.5f};
    t.anchoredPosition = {index * (ButtonWidth + ButtonGap), 0};
    t.sizeDelta = {ButtonWidth, ButtonHeight};
    auto& button = TemplateKit::MakeButton(object, Theme::ButtonFace);
    TemplateKit::Label(TemplateKit::Row(object, "Symbol", 8, ButtonHeight * 0.5f), symbol, 44, Color::White())
        .fontStyle = FontStyle::Bold;
    TemplateKit::Label(TemplateKit::Row(object, "Caption", ButtonHeight * 0.55f, ButtonHeight * 0.4f),
                       caption, 24, Theme::Text);
    return button;
}
