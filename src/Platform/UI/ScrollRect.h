#pragma once
// A scrolling view: its content moves inside the viewport by dragging, by inertia after a drag and by
// the wheel, and at the edges springs back (elastic), stops (clamped) or runs on (unrestricted).
// The viewport (the scroll rect's own object when none is set) clips through a Mask on it.
//
// Update does the motion in frame time: the elastic return (a critically damped spring whose time is
// elasticity), inertia (velocity scaled by decelerationRate per second), the velocity of a drag, and
// onValueChanged whenever the content's position or size or the viewport's size changed since the
// last report. A velocity component below 1 unit per second becomes exactly 0, and an elastic return
// ends exactly on the edge. At rest a frame reads a few transforms, whatever the content holds.
//
// Normalized positions run 0..1 over the part of the content that does not fit the viewport; vertical
// 1 is the top, horizontal 0 the left. A content no longer than the viewport along an axis reads as
// its start there (horizontal 0, vertical 1), and setting a position puts it at rest.
//
// The input system delivers a drag to every handler on the object, so other components beside the
// scroll rect (a snapping one listening for the end of a drag) see begin and end of the same drag. An
// initial press on the content stops a running fling.
#include <optional>

#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/UI/PointerEvents.h"
#include "Platform/UI/UIEvent.h"

namespace Platform {

class RectTransform;

class ScrollRect final : public Component,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    // Listeners of the normalized position.
    using ScrollRectEvent = UIEvent<Vector2>;

    // Content is expected to be a child of the viewport.
    RectTransform* content() const;
    void SetContent(RectTransform* rect);
    RectTransform* viewport() const;
    void SetViewport(RectTransform* rect);

    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f; // seconds the spring back takes, roughly
    bool inertia = true;
    float decelerationRate = 0.135f; // velocity kept after one second
    float scrollSensitivity = 1;     // content units per wheel step
    Vector2 velocity;                // content units per second
    ScrollRectEvent onValueChanged;

    Vector2 normalizedPosition() const {
        return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
    }
    void SetNormalizedPosition(Vector2 value);
    float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    float verticalNormalizedPosition() const { return NormalizedPosition(1); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

    void StopMovement() { velocity = {}; }
    bool IsDragging() const { return _dragging; }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    // scrollDelta in wheel steps, y > 0 away from the user (shows what lies above).
    void OnScroll(PointerEventData& eventData, Vector2 scrollDelta) override;

protected:
    void Update(float dt) override;
    void OnDisable() override;

private:
    // Both in the viewport's local space; the content's grown to the viewport's size where shorter.
    struct Bounds {
        Rect view;
        Rect content;
        bool operator==(const Bounds&) const = default;
    };
    struct Report {
        Bounds bounds;
        Vector2 position;
        bool operator==(const Report&) const = default;
    };

    RectTransform& ViewRect() const;
    Bounds ComputeBounds() const;
    Vector2 CalculateOffset(const Bounds& bounds, Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(float value, int axis);
    bool AxisEnabled(int axis) const { return axis == 0 ? horizontal : vertical; }
    void ReportIfChanged(const Bounds& bounds);

    ObjectRef<SceneObject> _content;
    ObjectRef<SceneObject> _viewport;
    bool _dragging = false;
    Vector2 _pointerStartLocalCursor;
    Vector2 _contentStartPosition;
    Vector2 _previousPosition;
    std::optional<Report> _lastReport;
};

} // namespace Platform
