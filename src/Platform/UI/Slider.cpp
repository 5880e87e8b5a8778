/*
 * Turns presses and drags along a track into a value, and shows the value through the anchors of
 * the fill and the handle. A pointer position becomes a fraction of the track, then a value, and
 * Set stores it, moves the visuals and notifies. Readers get the value clamped to the current
 * limits, but the visuals move only in Awake, in Start and when Set changes the value.
 */
#include "Platform/UI/Slider.h"

#include <algorithm>
#include <cmath>

#include "Platform/Scene/SceneObject.h"

namespace Platform {

int Slider::Axis() const {
    return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const {
    return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

// The limits may be given in either order; std::clamp needs them sorted.
float Slider::ClampValue(float value) const {
    const float low = std::min(minValue, maxValue), high = std::max(minValue, maxValue);
    value = std::clamp(value, low, high);
    return wholeNumbers ? std::round(value) : value;
}

// Stored and shown before the event, so a listener reads the new value.
void Slider::Set(float value, bool notify) {
    const float clamped = ClampValue(value);
    if (clamped == Value()) return;
    _value = clamped;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(_value);
}

// Swapped limits work too: from 10 to 0, the value 7 gives (7 - 10) / (0 - 10) = 0.3. Equal limits
// would divide by zero.
float Slider::NormalizedValue() const {
    if (maxValue == minValue) return 0;
    return std::clamp((Value() - minValue) / (maxValue - minValue), 0.f, 1.f);
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(normalized, 0.f, 1.f));
}

RectTransform& Slider::Track() const {
    for (const auto& part : {handleRect, fillRect})
        if (auto* object = part.Get())
            if (auto* parent = object->Transform().Parent()) return *parent;
    return Transform();
}

// Only the anchors along the slide axis are written. At 0.3 reversed, the fill spans 0.7 to 1 and
// the handle sits at 0.7.
void Slider::UpdateVisuals() {
    const float t = NormalizedValue();
    const int axis = Axis();
    auto set = [axis](Vector2& v, float value) { (axis == 0 ? v.x : v.y) = value; };
    if (auto* fill = fillRect.Get()) {
        auto& rt = fill->Transform();
        set(rt.anchorMin, Reversed() ? 1 - t : 0);
        set(rt.anchorMax, Reversed() ? 1 : t);
    }
    if (auto* handle = handleRect.Get()) {
        auto& rt = handle->Transform();
        set(rt.anchorMin, Reversed() ? 1 - t : t);
        set(rt.anchorMax, Reversed() ? 1 - t : t);
    }
}

void Slider::SetFromPointer(Vector2 screenPoint) {
    const RectTransform& track = Track();
    const Rect rect = track.rect();
    const Affine2D toWorld = track.LocalToWorld();
    // Scaled to nothing, the track has no point under the pointer.
    if (toWorld.a * toWorld.d - toWorld.b * toWorld.c == 0) return;
    const Vector2 local = toWorld.Inverse().Apply(screenPoint);
    const int axis = Axis();
    const float length = axis == 0 ? rect.width : rect.height;
    if (length <= 0) return;
    // With xMin -100 and width 200, a local x of 50 gives 150 / 200 = 0.75, or 0.25 once reversed.
    float t = ((axis == 0 ? local.x - rect.xMin() : local.y - rect.yMin()) / length);
    t = std::clamp(t, 0.f, 1.f);
    SetNormalizedValue(Reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (!IsInteractable()) return;
    SetFromPointer(eventData.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.useDragThreshold = false;
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (!IsInteractable()) return;
    SetFromPointer(eventData.position);
}

void Slider::Start() {
    Selectable::Start();
    UpdateVisuals();
}

void Slider::Awake() {
    Selectable::Awake();
    UpdateVisuals();
}

} // namespace Platform
