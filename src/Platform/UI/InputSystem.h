#pragma once
// Turns the window's pointer, wheel, text and key events into calls on the UI's handler interfaces.
//
// Events are queued as they arrive and handled, in order, in the frame loop's input phase. A pointer
// event hits the topmost raycast target under it, in drawing order (the last drawn is on top),
// among the active, enabled targets whose canvas groups block raycasts and whose raycast filters
// (masks) let the point through. Then, as usual for UI event systems:
//  - enter and exit go to the objects the pointer arrives over and leaves, and their parents;
//    moves go to every object under the pointer and its parents;
//  - a press goes to the nearest IPointerDownHandler at or above the hit (else the nearest click
//    handler becomes the pressed object); the nearest IDragHandler becomes the drag target and gets
//    OnInitializePotentialDrag;
//  - once the pointer has moved dragThreshold (times the canvas scale) from the press, the drag
//    target gets OnBeginDrag and OnDrag; if it is not the pressed object, the pressed object gets
//    OnPointerUp and loses its click (a button inside a scroll view hands its press to the scroll);
//  - a release sends OnPointerUp to the pressed object, OnPointerClick when the pointer is still
//    over it and it is eligible for a click, then OnEndDrag to a dragging target;
//  - a press also selects the nearest ISelectHandler above the hit (deselecting the previous one);
//    text and keys go to the selected object, or to the text capture while one is set and active
//    (an on-screen keyboard types for the field it serves).
// Handlers run on every active, enabled component of the object that implements them.
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "Platform/Scene/ObjectRef.h"
#include "Platform/UI/InputEvent.h"
#include "Platform/UI/PointerEvents.h"

namespace Platform {

class Runtime;
class SceneObject;

class InputSystem {
public:
    explicit InputSystem(Runtime& runtime);
    ~InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // Pixels at the canvas's reference resolution that a press must move before it becomes a drag.
    float dragThreshold = 10;

    void Enqueue(InputEvent event);
    // Handles the queued events now (the input phase does this each frame).
    void ProcessQueued();

    // The objects of the raycast targets under a screen point, topmost first.
    std::vector<SceneObject*> RaycastAll(Vector2 screenPoint) const;
    SceneObject* Raycast(Vector2 screenPoint) const;

    SceneObject* Selected() const { return _selected.Get(); }
    void SetSelected(SceneObject* object);
    // Text and keys go to this object's ITextInputHandlers instead of the selected object's while it
    // is set, alive and active in the hierarchy; null ends the capture.
    SceneObject* TextCapture() const { return _textCapture.Get(); }
    void SetTextCapture(SceneObject* object) { _textCapture = object; }
    // Whether the selected object takes text (the window may then show a text input method).
    bool WantsTextInput() const;

    bool IsPointerDown(int pointerId) const;
    std::optional<Vector2> PointerPosition(int pointerId) const;

private:
    struct Pointer {
        PointerEventData data;
        bool down = false;
        std::vector<ObjectRef<SceneObject>> hovered; // the object under the pointer and its parents
    };

    void Handle(const InputEvent& event);
    void PointerDown(Pointer& pointer, Vector2 position);
    void PointerMove(Pointer& pointer, Vector2 position);
    void PointerUp(Pointer& pointer, Vector2 position, bool leaves);
    void Drag(Pointer& pointer);
    void Hover(Pointer& pointer, SceneObject* target);
    void RefreshCanvases();
    float ThresholdAt(const SceneObject* object) const;

    Runtime& _runtime;
    std::uint64_t _phaseHandler = 0;
    std::vector<InputEvent> _queue;
    std::map<int, Pointer> _pointers;
    SceneObject* TextTarget() const;

    ObjectRef<SceneObject> _selected;
    ObjectRef<SceneObject> _textCapture;
    bool _selecting = false;
};

} // namespace Platform
