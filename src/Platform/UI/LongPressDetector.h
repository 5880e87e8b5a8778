#pragma once
// Raises OnLongPress once when a press on its object lasts longer than longPressThreshold seconds of
// frame time. Releasing, leaving the object or moving past the drag threshold before then cancels
// it. The button's own click is left alone unless suppressClickAfterLongPress is set; then the
// detector must sit on the same object as the button it guards.
#include "Platform/Math/Vector2.h"
#include "Platform/Scene/Component.h"
#include "Platform/UI/PointerEvents.h"
#include "Platform/UI/UIEvent.h"

namespace Platform {

class LongPressDetector : public Component,
                          public IPointerDownHandler,
                          public IPointerUpHandler,
                          public IPointerExitHandler,
                          public IPointerMoveHandler {
public:
    UIEvent<> OnLongPress;
    float longPressThreshold = 0.5f;
    bool suppressClickAfterLongPress = false;

    bool IsPointerDown() const { return _isPointerDown; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnPointerMove(PointerEventData& eventData) override;

protected:
    void Update(float dt) override;
    void OnDisable() override { _isPointerDown = false; }

private:
    bool _isPointerDown = false;
    bool _longPressTriggered = false;
    double _timePressStarted = 0;
    int _pointerId = 0;
};

} // namespace Platform
