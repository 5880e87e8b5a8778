#pragma once
// A value between minValue and maxValue chosen by pressing or dragging along a track.
//
// The track is the parent of the handle (else of the fill, else the slider itself); the pointer's
// position along it gives the normalized value. The fill is stretched from the start of the track to
// the value, and the handle is anchored at the value. Drags begin at once, without a threshold.
#include "Platform/Scene/ObjectRef.h"
#include "Platform/UI/Selectable.h"
#include "Platform/UI/UIEvent.h"

namespace Platform {

class RectTransform;

class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    ObjectRef<SceneObject> fillRect;
    ObjectRef<SceneObject> handleRect;
    UIEvent<float> onValueChanged;

    float Value() const { return ClampValue(_value); }
    // Clamped to the range (and rounded with wholeNumbers); raises onValueChanged when it changes.
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

protected:
    void Awake() override;
    void Start() override;

private:
    void Set(float value, bool notify);
    float ClampValue(float value) const;
    void UpdateVisuals();
    void SetFromPointer(Vector2 screenPoint);
    RectTransform& Track() const;
    int Axis() const;
    bool Reversed() const;

    float _value = 0;
};

} // namespace Platform
