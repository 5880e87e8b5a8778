#pragma once
// Base of the widgets the player operates (buttons, toggles, sliders, input fields): the
// interactable flag, the pressed state and a simple colour-tint look on a target graphic.
//
// A widget is interactable when its own flag is set and no canvas group above it says otherwise.
// The tint is applied once per frame (Update): normal, highlighted while a mouse hovers, pressed while
// held down with the pointer over it, disabled while not interactable. Derived classes that override
// a hook call this base's.
#include "Platform/Math/Vector2.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/UI/PointerEvents.h"

namespace Platform {

class Graphic;
class UIContext;

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.961f, 0.961f, 0.961f, 1};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint };
    enum class State { Normal, Highlighted, Pressed, Disabled };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    // The graphic the tint goes to; the graphic on the same object when left unset.
    ObjectRef<Graphic> targetGraphic;

    bool IsInteractable() const;
    bool IsPressed() const { return _pointerDown && _pointerInside; }
    State CurrentState() const;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

protected:
    void Awake() override;
    // Templates wire their fields after adding the component: what Awake could not see yet is
    // picked up here, before the first frame's update.
    void Start() override;
    void Update(float dt) override;
    void OnDisable() override;
    // The UI context of the runtime, or null.
    UIContext* Context() const;
    void ApplyTransition();

private:
    bool _pointerDown = false;
    bool _pointerInside = false;
    bool _hovering = false; // a mouse over it, as opposed to a finger
};

} // namespace Platform
