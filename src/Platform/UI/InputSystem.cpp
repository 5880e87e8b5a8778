/*
 * Drains queued input events and turns each into handler calls on scene objects found by raycast.
 * State is kept per pointer id, so several fingers are tracked independently. A press chooses the
 * pressed object and the drag target and stores them; later moves and the release read them back,
 * which is why a release without a press is dropped. Objects are held as references that can go
 * empty, since a handler may destroy what a later step would call.
 */
#include "Platform/UI/InputSystem.h"

#include <algorithm>
#include <utility>

#include "Platform/Scene/Runtime.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/KeyboardEvents.h"

namespace Platform {

namespace {

template <class Handler> std::vector<ObjectRef<Component>> HandlersOn(const SceneObject& object) {
    std::vector<ObjectRef<Component>> found;
    for (const auto& c : object.Components())
        if (dynamic_cast<Handler*>(c.get()) && c->IsActiveAndEnabled()) found.emplace_back(c.get());
    return found;
}

// Calls fn on every active, enabled component of the object that implements Handler; a handler may
// disable or destroy the others, which are then skipped.
template <class Handler, class Fn> bool Execute(SceneObject* object, Fn&& fn) {
    if (!object) return false;
    const auto handlers = HandlersOn<Handler>(*object);
    for (const auto& ref : handlers) {
        Component* c = ref.Get();
        if (c && c->IsActiveAndEnabled()) fn(*dynamic_cast<Handler*>(c));
    }
    return !handlers.empty();
}

// The nearest object at or above the given one with a handler of the kind, or null.
template <class Handler> SceneObject* HandlerAbove(SceneObject* object) {
    for (SceneObject* o = object; o; o = o->Parent())
        if (!HandlersOn<Handler>(*o).empty()) return o;
    return nullptr;
}

template <class Handler, class Fn> SceneObject* ExecuteAbove(SceneObject* object, Fn&& fn) {
    SceneObject* target = HandlerAbove<Handler>(object);
    Execute<Handler>(target, fn);
    return target;
}

// One refusing filter on the object or an ancestor hides it from the point. The enabled flag is
// enough here, because CollectHits descends only through objects that are switched on.
bool FiltersAllow(const SceneObject& object, Vector2 point) {
    for (const SceneObject* o = &object; o; o = o->Parent())
        for (const auto& c : o->Components()) {
            const auto* filter = dynamic_cast<const IRaycastFilter*>(c.get());
            if (filter && c->enabled() && !filter->IsRaycastLocationValid(point)) return false;
        }
    return true;
}

// Visits an object before its children and the children in order, so hits come out in drawing
// order, topmost last. An object that is switched off hides its whole subtree.
void CollectHits(SceneObject& object, Vector2 point, std::vector<SceneObject*>& hits) {
    // An object destroyed earlier in the frame takes no more input, though it lives until the frame ends.
    if (!object.activeSelf() || object.IsDestroyQueued()) return;
    for (const auto& c : object.Components()) {
        const auto* target = dynamic_cast<const IRaycastTarget*>(c.get());
        if (!target || !c->enabled() || !target->IsRaycastTarget() || !target->HitTest(point)) continue;
        if (CanvasGroup::AllowsRaycasts(object) && FiltersAllow(object, point)) hits.push_back(&object);
        // The group and filter checks depend on the object and the point, not on the component, so
        // a second target here could not change the answer. Stopping also keeps the object from
        // being listed twice.
        break;
    }
    for (const auto& child : object.Children())
        CollectHits(*child, point, hits);
}

} // namespace

InputSystem::InputSystem(Runtime& runtime) : _runtime(runtime) {
    // The callback holds this, so the destructor must remove it, and the runtime has to outlive
    // this object.
    _phaseHandler = runtime.AddPhaseHandler(FramePhase::Input, [this](float) { ProcessQueued(); });
}

InputSystem::~InputSystem() {
    _runtime.RemovePhaseHandler(_phaseHandler);
}

void InputSystem::Enqueue(InputEvent event) {
    _queue.push_back(std::move(event));
}

void InputSystem::ProcessQueued() {
    if (_queue.empty()) return;
    RefreshCanvases();
    // Events that handlers raise wait for the next frame.
    const auto events = std::exchange(_queue, {});
    for (const auto& event : events)
        Handle(event);
}

void InputSystem::RefreshCanvases() {
    for (const auto& root : _runtime.GetScene().Roots())
        if (auto* canvas = root->GetComponent<Canvas>()) canvas->Refresh();
}

std::vector<SceneObject*> InputSystem::RaycastAll(Vector2 screenPoint) const {
    std::vector<SceneObject*> hits;
    for (const auto& root : _runtime.GetScene().Roots())
        CollectHits(*root, screenPoint, hits);
    // With a parent A and its children B and C, the hits A, B, C become C, B, A.
    std::reverse(hits.begin(), hits.end());
    return hits;
}

SceneObject* InputSystem::Raycast(Vector2 screenPoint) const {
    const auto hits = RaycastAll(screenPoint);
    return hits.empty() ? nullptr : hits.front();
}

void InputSystem::SetSelected(SceneObject* object) {
    // Calls made from within OnDeselect or OnSelect are ignored, so a handler cannot change the
    // selection it is being told about.
    if (_selecting || _selected == object) return;
    _selecting = true;
    SceneObject* previous = _selected.Get();
    // Stored before the callbacks, so Selected() already gives the new object during OnDeselect.
    _selected = object;
    Execute<IDeselectHandler>(previous, [](IDeselectHandler& h) { h.OnDeselect(); });
    Execute<ISelectHandler>(_selected.Get(), [](ISelectHandler& h) { h.OnSelect(); });
    _selecting = false;
}

// An inactive capture is passed over, not cleared, so it takes text again once it is active.
SceneObject* InputSystem::TextTarget() const {
    SceneObject* capture = _textCapture.Get();
    return capture && capture->activeInHierarchy() ? capture : _selected.Get();
}

bool InputSystem::WantsTextInput() const {
    const SceneObject* target = TextTarget();
    return target && !HandlersOn<ITextInputHandler>(*target).empty();
}

bool InputSystem::IsPointerDown(int pointerId) const {
    const auto it = _pointers.find(pointerId);
    return it != _pointers.end() && it->second.down;
}

std::optional<Vector2> InputSystem::PointerPosition(int pointerId) const {
    const auto it = _pointers.find(pointerId);
    if (it == _pointers.end()) return std::nullopt;
    return it->second.data.position;
}

// A dragThreshold of 10 on a canvas with a scale factor of 2 gives 20 screen pixels. Without a
// canvas the factor is 1.
float InputSystem::ThresholdAt(const SceneObject* object) const {
    const Canvas* canvas = object ? Canvas::Of(*object) : nullptr;
    return dragThreshold * (canvas ? canvas->ScaleFactor() : 1.f);
}

void InputSystem::Handle(const InputEvent& event) {
    switch (event.kind) {
    case InputEvent::Kind::PointerDown: {
        Pointer& pointer = _pointers[event.pointerId];
        pointer.data.pointerId = event.pointerId;
        // A second press with no release in between first completes the old press where it was, so
        // its objects still get their closing calls.
        if (pointer.down) PointerUp(pointer, pointer.data.position, false);
        PointerDown(pointer, event.position);
        return;
    }
    case InputEvent::Kind::PointerMove: {
        Pointer& pointer = _pointers[event.pointerId];
        pointer.data.pointerId = event.pointerId;
        PointerMove(pointer, event.position);
        return;
    }
    case InputEvent::Kind::PointerUp: {
        const auto it = _pointers.find(event.pointerId);
        if (it == _pointers.end() || !it->second.down) return;
        const bool finger = event.pointerId != InputEvent::MousePointerId;
        PointerUp(it->second, event.position, finger);
        // Erased after PointerUp, which works on a reference into the map. The mouse keeps its
        // entry, and with it hover and position, between presses.
        if (finger) _pointers.erase(event.pointerId);
        return;
    }
    case InputEvent::Kind::Wheel: {
        PointerEventData data;
        data.pointerId = event.pointerId;
        data.position = event.position;
        SceneObject* hit = Raycast(event.position);
        data.pointerEnter = hit;
        ExecuteAbove<IScrollHandler>(hit, [&](IScrollHandler& h) { h.OnScroll(data, event.scrollDelta); });
        return;
    }
    case InputEvent::Kind::Text:
        Execute<ITextInputHandler>(TextTarget(), [&](ITextInputHandler& h) { h.OnTextInput(event.text); });
        return;
    case InputEvent::Kind::KeyDown:
        Execute<ITextInputHandler>(TextTarget(), [&](ITextInputHandler& h) { h.OnKeyDown(event.key); });
        return;
    }
}

// Compares the old and new chains from target to root and calls handlers on the difference, exits
// first. Moving from one child to its sibling sends an exit to the first, an enter to the second
// and nothing to the shared parent. A null target gives an empty chain, so only exits are sent.
void InputSystem::Hover(Pointer& pointer, SceneObject* target) {
    std::vector<ObjectRef<SceneObject>> chain;
    for (SceneObject* o = target; o; o = o->Parent())
        chain.emplace_back(o);
    auto contains = [](const std::vector<ObjectRef<SceneObject>>& list, const ObjectRef<SceneObject>& o) {
        return std::find(list.begin(), list.end(), o) != list.end();
    };
    PointerEventData& data = pointer.data;
    data.pointerEnter = target;
    const auto previous = std::exchange(pointer.hovered, chain);
    for (const auto& left : previous)
        if (left && !contains(chain, left))
            Execute<IPointerExitHandler>(left.Get(), [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    for (const auto& entered : chain)
        if (entered && !contains(previous, entered))
            Execute<IPointerEnterHandler>(entered.Get(),
                                          [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

void InputSystem::PointerDown(Pointer& pointer, Vector2 position) {
    PointerEventData& data = pointer.data;
    data.position = data.pressPosition = position;
    data.delta = {};
    data.pressTime = _runtime.Tasks().FrameTime();
    data.dragging = false;
    data.eligibleForClick = true;
    data.useDragThreshold = true;
    data.pointerPress = nullptr;
    data.pointerDrag = nullptr;
    pointer.down = true;

    SceneObject* hit = Raycast(position);
    data.dragThreshold = ThresholdAt(hit);
    Hover(pointer, hit);
    // Selection changes before OnPointerDown runs. Where nothing at or above the hit can be
    // selected, this passes null and clears the selection.
    SetSelected(HandlerAbove<ISelectHandler>(hit));

    SceneObject* pressed =
        ExecuteAbove<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // Set after the call, so pointerPress is still null while OnPointerDown runs.
    data.pointerPress = pressed ? pressed : HandlerAbove<IPointerClickHandler>(hit);
    data.pointerDrag = HandlerAbove<IDragHandler>(hit);
    Execute<IInitializePotentialDragHandler>(data.pointerDrag.Get(), [&](IInitializePotentialDragHandler& h) {
        h.OnInitializePotentialDrag(data);
    });
}

void InputSystem::PointerMove(Pointer& pointer, Vector2 position) {
    PointerEventData& data = pointer.data;
    data.delta = position - data.position;
    data.position = position;
    Hover(pointer, Raycast(position));
    const auto hovered = pointer.hovered;
    for (const auto& o : hovered)
        Execute<IPointerMoveHandler>(o.Get(), [&](IPointerMoveHandler& h) { h.OnPointerMove(data); });
    if (pointer.down) Drag(pointer);
}

void InputSystem::Drag(Pointer& pointer) {
    PointerEventData& data = pointer.data;
    SceneObject* target = data.pointerDrag.Get();
    if (!target) return;
    if (!data.dragging) {
        // Measured straight from the press, not along the path. With a threshold of 10, a move
        // from (100, 100) to (103, 104) is 5 and waits; (106, 108) is 10 and starts the drag.
        const float moved = (data.position - data.pressPosition).Magnitude();
        if (data.useDragThreshold && moved < data.dragThreshold) return;
        data.dragging = true;
        Execute<IBeginDragHandler>(target, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    }
    // Comes after OnBeginDrag, so the drag target is told first. An object that is both pressed
    // and dragged keeps its press and can still be clicked on release.
    if (SceneObject* pressed = data.pointerPress.Get(); pressed && pressed != data.pointerDrag.Get()) {
        Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
    }
    Execute<IDragHandler>(data.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(data); });
}

void InputSystem::PointerUp(Pointer& pointer, Vector2 position, bool leaves) {
    PointerEventData& data = pointer.data;
    // A release somewhere new counts as a move first, which can start a drag and so cost the
    // pressed object its click.
    if (position != data.position) PointerMove(pointer, position);
    SceneObject* over = Raycast(position);
    SceneObject* pressed = data.pointerPress.Get();
    Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // The reference is checked again in case it went empty during OnPointerUp. Releasing over a
    // child label without a click handler still counts, as the search climbs to the pressed
    // object.
    if (pressed && data.eligibleForClick && data.pointerPress &&
        HandlerAbove<IPointerClickHandler>(over) == pressed)
        Execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    if (data.dragging)
        Execute<IEndDragHandler>(data.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    data.dragging = false;
    data.pointerDrag = nullptr;
    pointer.down = false;
    // A lifted finger hovers over nothing, so what it was over gets an exit.
    Hover(pointer, leaves ? nullptr : over);
}

} // namespace Platform
