#pragma once
// A one-line text entry. Selecting it (a press, or ActivateInputField) focuses it; while focused it
// takes typed text at the caret and these keys: Backspace and Delete, Left, Right, Home and End to
// move the caret, Return (or keypad Enter) to submit, Escape to stop editing.
//
// Events: onValueChanged after every change of the text; onSubmit on Return, followed by onEndEdit as
// the field loses focus; onEndEdit whenever editing ends (another object selected, Escape, Return,
// the field disabled). characterLimit (0: none) counts code points; typing past it is cut off. The
// text component shows the text, the placeholder shows while the text is empty, and a caret blinks
// at the caret position while focused.
#include <string>
#include <string_view>

#include "Platform/Scene/ObjectRef.h"
#include "Platform/UI/KeyboardEvents.h"
#include "Platform/UI/Selectable.h"
#include "Platform/UI/UIEvent.h"

namespace Platform {

class Text;

class InputField : public Selectable,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public ITextInputHandler {
public:
    ObjectRef<Text> textComponent;
    ObjectRef<Graphic> placeholder;
    int characterLimit = 0;
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onSubmit;
    UIEvent<const std::string&> onEndEdit;

    const std::string& GetText() const { return _text; }
    // Cut to the character limit; raises onValueChanged when the text changes.
    void SetText(std::string value) { Set(std::move(value), true); }
    void SetTextWithoutNotify(std::string value) { Set(std::move(value), false); }
    // In code points from the start of the text.
    int CaretPosition() const { return _caret; }
    void SetCaretPosition(int position);
    bool IsFocused() const { return _focused; }

    void ActivateInputField();
    void DeactivateInputField();

    void OnSelect() override;
    void OnDeselect() override;
    void OnTextInput(std::string_view utf8) override;
    void OnKeyDown(KeyCode key) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDrawAfterChildren(DrawContext& context) override;

private:
    void Set(std::string value, bool notify);
    void Changed(bool notify);
    void EndEdit();
    void UpdateLabel();
    int Length() const;
    std::size_t CaretByte() const;

    std::string _text;
    int _caret = 0;
    bool _focused = false;
};

} // namespace Platform
