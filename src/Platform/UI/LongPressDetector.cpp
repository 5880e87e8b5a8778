/*
 * Pointer events start or cancel one tracked press, and Update compares its age with the threshold
 * each frame.
 */
#include "Platform/UI/LongPressDetector.h"

#include "Platform/Tasks/Scheduler.h"

namespace Platform {

namespace {

double FrameTime() {
    return Scheduler::Current().FrameTime();
}

} // namespace

void LongPressDetector::OnPointerDown(PointerEventData& eventData) {
    _timePressStarted = FrameTime();
    _isPointerDown = true;
    // Stays set after a long press until the next press begins, so that OnPointerUp can still see
    // it and withhold the click.
    _longPressTriggered = false;
    _pointerId = eventData.pointerId;
}

void LongPressDetector::OnPointerUp(PointerEventData& eventData) {
    if (eventData.pointerId != _pointerId) return;
    if (_longPressTriggered && suppressClickAfterLongPress) eventData.eligibleForClick = false;
    _isPointerDown = false;
}

void LongPressDetector::OnPointerExit(PointerEventData& eventData) {
    if (eventData.pointerId == _pointerId) _isPointerDown = false;
}

void LongPressDetector::OnPointerMove(PointerEventData& eventData) {
    if (!_isPointerDown || eventData.pointerId != _pointerId) return;
    // Distance is measured from where the press began, so slow drift adds up; once cancelled,
    // moving back does not resume the press.
    if ((eventData.position - eventData.pressPosition).Magnitude() >= eventData.dragThreshold)
        _isPointerDown = false;
}

void LongPressDetector::Update(float) {
    if (!_isPointerDown || _longPressTriggered) return;
    if (FrameTime() - _timePressStarted <= longPressThreshold) return;
    // Set before the handlers run, so one press raises the event once.
    _longPressTriggered = true;
    OnLongPress.Invoke();
}

} // namespace Platform
