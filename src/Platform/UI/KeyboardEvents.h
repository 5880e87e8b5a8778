#pragma once
// Selection and keyboard handler interfaces. The input system keeps one selected object: a press
// selects the nearest object up from the hit that handles selection (and deselects the previous
// one); text and key events go to the selected object.
#include <string_view>

#include "Platform/UI/InputEvent.h"

namespace Platform {

struct ISelectHandler {
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
struct IDeselectHandler {
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};
struct ITextInputHandler {
    virtual ~ITextInputHandler() = default;
    virtual void OnTextInput(std::string_view utf8) = 0;
    virtual void OnKeyDown(KeyCode key) = 0;
};

} // namespace Platform
