#include "Core/UI/SearchElements/SearchInputField.h"

#include "Platform/UI/ScreenKeyboard.h"

using namespace Platform;

void SearchInputField::Start() {
    InputField::Start();
    if (auto* keyboard = ScreenKeyboardPanel::Find(Object())) keyboard->consumesOutsideTouches = false;
}

void SearchInputField::OnDeselect() {
    // The input system takes no new selection while it hands one over; the field keeps its editing
    // state and takes the selection back in this frame's update.
    if (needRefocus && IsFocused()) {
        _refocus = true;
        return;
    }
    InputField::OnDeselect();
}

void SearchInputField::Update(float dt) {
    InputField::Update(dt);
    if (!_refocus) return;
    _refocus = false;
    if (needRefocus) {
        ActivateInputField();
        return;
    }
    DeactivateInputField();
}

void SearchInputField::OnDisable() {
    _refocus = false;
    InputField::OnDisable();
}
