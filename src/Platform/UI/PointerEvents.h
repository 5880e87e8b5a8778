#pragma once
// Pointer event data and the handler interfaces components implement to receive input.
// The input system hit-tests raycast targets in drawing order and calls these on the components of
// the hit object or its nearest parent that handles the event.
#include <cstdint>

#include "Platform/Math/Vector2.h"
#include "Platform/Scene/ObjectRef.h"

namespace Platform {

class SceneObject;

struct PointerEventData {
    int pointerId = 0;
    Vector2 position;      // screen pixels, origin bottom left
    Vector2 pressPosition; // where the press began
    Vector2 delta;         // movement since the last event
    double pressTime = 0;  // frame time of the press
    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true;
    float dragThreshold = 10;            // screen pixels this press must move before a drag begins
    ObjectRef<SceneObject> pointerPress; // the object that received the press
    ObjectRef<SceneObject> pointerDrag;  // the object that receives the drag
    ObjectRef<SceneObject> pointerEnter; // the object under the pointer
};

struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
// Sent to the objects under the pointer, and their parents, whenever it moves.
struct IPointerMoveHandler {
    virtual ~IPointerMoveHandler() = default;
    virtual void OnPointerMove(PointerEventData& eventData) = 0;
};
struct IInitializePotentialDragHandler {
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
struct IScrollHandler {
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& eventData, Vector2 scrollDelta) = 0;
};

// A component that can be hit by the pointer (images, texts with raycast target on).
struct IRaycastTarget {
    virtual ~IRaycastTarget() = default;
    virtual bool IsRaycastTarget() const = 0;
    virtual bool HitTest(Vector2 screenPoint) const = 0;
};

// A component that limits where the raycast targets beneath it can be hit (a mask hides what lies
// outside its viewport from the pointer as well as from the eye).
struct IRaycastFilter {
    virtual ~IRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vector2 screenPoint) const = 0;
};

} // namespace Platform
