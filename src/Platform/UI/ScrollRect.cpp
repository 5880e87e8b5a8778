/*
 * Moves a content rectangle behind a view in response to drags, the wheel, inertia and the pull
 * back from an edge. ComputeBounds measures both rectangles in the view's local space,
 * CalculateOffset tells how far a proposed move uncovers an edge, and the result is written to the
 * content's anchoredPosition. Drag events place the content directly; Update derives a velocity
 * from that movement, carries it on after release and reports changes. Pending layouts are rebuilt
 * before a drag begins and before wheel, Update and normalized-position work, since the content's
 * size may depend on them.
 */
#include "Platform/UI/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/LayoutRebuilder.h"

namespace Platform {

namespace {

// Below this speed (content units per second) a velocity component is at rest.
constexpr float RestSpeed = 1;
// Offsets and hidden lengths this small are float noise, not something to scroll.
constexpr float Epsilon = 0.001f;

float Get(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
void Set(Vector2& v, int axis, float value) {
    (axis == 0 ? v.x : v.y) = value;
}

// How far the content follows a pull past the edge: less and less the further it is pulled.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // Approaches the view's size without reaching it. For a view of 100, a pull of 100 moves the
    // content 1 - 1/1.55 of the view, about 35, and a pull of 1000 about 85.
    const float magnitude = (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize;
    return overStretching < 0 ? -magnitude : magnitude;
}

// A critically damped spring towards target that takes about smoothTime; velocity is carried between
// calls. It never overshoots.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps an elasticity of zero from dividing by zero; the spring then closes almost at once.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    // A cheap approximation of exp(-x) that stays between 0 and 1 for long frames too.
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the step has reached or crossed the target from the side it started on; landing
    // there and dropping the velocity prevents a swing back.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = 0;
    }
    return output;
}

void EnsureLaidOut(Scene& scene) {
    auto& rebuilder = LayoutRebuilder::Of(scene);
    if (rebuilder.HasPending()) rebuilder.RebuildPending();
}

// 0 is the left or bottom end, 1 the right or top. With a view from 0 to 100 and content from -50
// to 250, 200 is hidden and the result is 50 / 200 = 0.25. When nothing is hidden it reads as left
// and top.
float Normalized(const Rect& view, const Rect& content, int axis) {
    const float hidden = Get(content.size(), axis) - Get(view.size(), axis);
    if (hidden <= Epsilon) return axis == 0 ? 0.f : 1.f;
    return (Get(view.min(), axis) - Get(content.min(), axis)) / hidden;
}

} // namespace

RectTransform* ScrollRect::content() const {
    return _content ? &_content->Transform() : nullptr;
}
void ScrollRect::SetContent(RectTransform* rect) {
    _content = rect ? &rect->Object() : nullptr;
}
RectTransform* ScrollRect::viewport() const {
    return _viewport ? &_viewport->Transform() : nullptr;
}
void ScrollRect::SetViewport(RectTransform* rect) {
    _viewport = rect ? &rect->Object() : nullptr;
}

RectTransform& ScrollRect::ViewRect() const {
    RectTransform* view = viewport();
    return view ? *view : Transform();
}

ScrollRect::Bounds ScrollRect::ComputeBounds() const {
    const RectTransform& view = ViewRect();
    const Rect viewRect = view.rect();
    const RectTransform* c = content();
    // Using the view for both means no offset and nothing hidden.
    if (!c) return {viewRect, viewRect};

    Vector2 corners[4];
    c->GetWorldCorners(corners);
    const Affine2D toView = view.WorldToLocal();
    // Starts from a real corner, since starting from zero would stretch the box to the view's
    // origin. Taking the extremes of all corners also covers rotated content.
    Vector2 low = toView.Apply(corners[0]);
    Vector2 high = low;
    for (const auto& corner : corners) {
        const Vector2 p = toView.Apply(corner);
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    // A content shorter than the view counts as view-sized, grown away from its pivot, so that at rest
    // it stays where its pivot puts it.
    Vector2 size = high - low;
    Vector2 center = (low + high) * 0.5f;
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = Get(viewRect.size(), axis) - Get(size, axis);
        if (excess <= 0) continue;
        // With a view 100 high, content from -40 to 0 and a pivot at the top, the excess is 60:
        // the centre moves from -20 to -50 and the box becomes -100 to 0, its top unchanged.
        Set(center, axis, Get(center, axis) - excess * (Get(c->pivot, axis) - 0.5f));
        Set(size, axis, Get(viewRect.size(), axis));
    }
    return {viewRect, {center.x - size.x / 2, center.y - size.y / 2, size.x, size.y}};
}

// Returns the correction to add to delta so that the content covers the view again, zero on an
// axis that is disabled or already covered. With both spanning 0 to 100 and a delta of 20, the
// left edge lands at 20 and the offset is -20. Testing one edge first is enough because
// ComputeBounds never returns content smaller than the view.
Vector2 ScrollRect::CalculateOffset(const Bounds& bounds, Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    const Vector2 low = bounds.content.min() + delta;
    const Vector2 high = bounds.content.max() + delta;
    if (horizontal) {
        const float toLeft = bounds.view.xMin() - low.x;
        const float toRight = bounds.view.xMax() - high.x;
        if (toLeft < -Epsilon)
            offset.x = toLeft;
        else if (toRight > Epsilon)
            offset.x = toRight;
    }
    if (vertical) {
        const float toTop = bounds.view.yMax() - high.y;
        const float toBottom = bounds.view.yMin() - low.y;
        if (toTop > Epsilon)
            offset.y = toTop;
        else if (toBottom < -Epsilon)
            offset.y = toBottom;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content();
    if (!c) return;
    // A disabled axis keeps its present coordinate, so layouts or other code can own it.
    if (!horizontal) position.x = c->anchoredPosition.x;
    if (!vertical) position.y = c->anchoredPosition.y;
    c->anchoredPosition = position;
}

float ScrollRect::NormalizedPosition(int axis) const {
    EnsureLaidOut(Object().GetScene());
    const Bounds bounds = ComputeBounds();
    return Normalized(bounds.view, bounds.content, axis);
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content();
    if (!c) return;
    EnsureLaidOut(Object().GetScene());
    const Bounds bounds = ComputeBounds();
    float hidden = Get(bounds.content.size(), axis) - Get(bounds.view.size(), axis);
    if (hidden <= Epsilon) hidden = 0;
    // Inverts Normalized. With a view from 0 to 100, content 300 long starting at -50 and a value
    // of 0.5, the content's start must be at -100, so the position shifts by -50.
    const float contentMin = Get(bounds.view.min(), axis) - value * hidden;
    const float current = Get(c->anchoredPosition, axis);
    const float target = current + contentMin - Get(bounds.content.min(), axis);
    if (std::abs(target - current) <= 0.01f) return;
    Set(c->anchoredPosition, axis, target);
    // Leftover inertia would otherwise carry the content away from the place just set.
    Set(velocity, axis, 0);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    // Catches a gliding content even when no drag follows.
    velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    RectTransform* c = content();
    if (!c || !IsActiveAndEnabled()) return;
    EnsureLaidOut(Object().GetScene());
    // Kept in view space, so that a scaled or rotated view still turns screen movement into the
    // right local distance.
    _pointerStartLocalCursor = ViewRect().WorldToLocal().Apply(eventData.position);
    _contentStartPosition = c->anchoredPosition;
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    RectTransform* c = content();
    if (!_dragging || !c || !IsActiveAndEnabled()) return;
    const Vector2 cursor = ViewRect().WorldToLocal().Apply(eventData.position);
    const Bounds bounds = ComputeBounds();
    // Measured from the start of the drag instead of adding up steps, so the damping past an edge
    // does not accumulate and the content returns with the pointer.
    Vector2 position = _contentStartPosition + (cursor - _pointerStartLocalCursor);
    // The bounds reflect the present position, so the proposed move is passed relative to it.
    const Vector2 offset = CalculateOffset(bounds, position - c->anchoredPosition);
    position += offset;
    if (movementType == MovementType::Elastic)
        for (int axis = 0; axis < 2; ++axis) {
            const float o = Get(offset, axis);
            if (o != 0)
                Set(position, axis, Get(position, axis) - RubberDelta(o, Get(bounds.view.size(), axis)));
        }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    _dragging = false;
}

void ScrollRect::OnScroll(PointerEventData&, Vector2 scrollDelta) {
    RectTransform* c = content();
    if (!c || !IsActiveAndEnabled()) return;
    EnsureLaidOut(Object().GetScene());
    // The wheel shows what lies above by moving the content down.
    Vector2 delta{scrollDelta.x, -scrollDelta.y};
    if (vertical && !horizontal) {
        // With one axis enabled the stronger wheel component drives it, so a sideways wheel still
        // scrolls a vertical list.
        if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 position = c->anchoredPosition + delta * scrollSensitivity;
    // Elastic content may pass the edge here; Update pulls it back.
    if (movementType == MovementType::Clamped)
        position += CalculateOffset(ComputeBounds(), position - c->anchoredPosition);
    SetContentAnchoredPosition(position);
}

void ScrollRect::Update(float dt) {
    RectTransform* c = content();
    if (!c) return;
    EnsureLaidOut(Object().GetScene());
    Bounds bounds = ComputeBounds();
    // A zero move asks how far the content is out of place already, for example after it shrank.
    const Vector2 offset = CalculateOffset(bounds, {});

    if (!_dragging && dt > 0 && (offset != Vector2{} || velocity != Vector2{})) {
        Vector2 position = c->anchoredPosition;
        for (int axis = 0; axis < 2; ++axis) {
            float v = AxisEnabled(axis) ? Get(velocity, axis) : 0;
            const float o = Get(offset, axis);
            if (!AxisEnabled(axis)) {
                // Nothing moves along it.
            } else if (movementType == MovementType::Elastic && o != 0) {
                const float from = Get(position, axis);
                float to = from + o;
                float p = SmoothDamp(from, to, v, elasticity, dt);
                // Snaps the slow tail of the spring to the edge, so that the motion ends.
                if (std::abs(v) < RestSpeed) {
                    v = 0;
                    p = to;
                }
                Set(position, axis, p);
            } else if (inertia) {
                // Raising the rate to dt makes the slowdown independent of the frame rate: at a
                // rate of 0.25, one step of a second and two of half a second both leave a quarter
                // of the speed.
                v *= std::pow(decelerationRate, dt);
                if (std::abs(v) < RestSpeed) v = 0;
                Set(position, axis, Get(position, axis) + v * dt);
            } else {
                v = 0;
            }
            Set(velocity, axis, v);
        }
        if (movementType == MovementType::Clamped) {
            const Vector2 clamp = CalculateOffset(bounds, position - c->anchoredPosition);
            position += clamp;
            // Stopped by the edge: nothing left to decelerate.
            for (int axis = 0; axis < 2; ++axis)
                if (Get(clamp, axis) != 0) Set(velocity, axis, 0);
        }
        SetContentAnchoredPosition(position);
        // The content has moved, and the report below must describe where it is now.
        bounds = ComputeBounds();
    }

    if (_dragging && inertia && dt > 0) {
        const Vector2 dragVelocity = (c->anchoredPosition - _previousPosition) / dt;
        // Blends over several frames, so one jerky frame does not decide the glide and holding
        // still lets it fade. A frame of 0.02 s moves the velocity a fifth of the way; from 0.1 s
        // on it is replaced.
        velocity = Vector2::Lerp(velocity, dragVelocity, std::min(dt * 10, 1.f));
    }
    // Stored on frames without a drag too, so the first dragged frame does not measure older
    // movement.
    _previousPosition = c->anchoredPosition;
    ReportIfChanged(bounds);
}

void ScrollRect::ReportIfChanged(const Bounds& bounds) {
    const RectTransform* c = content();
    const Report report{bounds, c ? c->anchoredPosition : Vector2{}};
    // Comparing the bounds as well as the position also reports a resized view or content.
    if (_lastReport == report) return;
    // Stored before the handlers run, so a nested call with the same state raises nothing.
    _lastReport = report;
    onValueChanged.Invoke(
        {Normalized(bounds.view, bounds.content, 0), Normalized(bounds.view, bounds.content, 1)});
}

void ScrollRect::OnDisable() {
    // Drag events still arriving after this are ignored until a new drag begins.
    _dragging = false;
    velocity = {};
}

} // namespace Platform
