/*
 * Edits one line of UTF-8 text, counting the caret in code points and converting to byte offsets
 * only where the string is cut. Typing, erasing and setting the text all end in Changed, which
 * refreshes the label before it raises the event. Focus begins in OnSelect and ends in EndEdit,
 * whose check of _focused lets several paths end the same edit with a single onEndEdit.
 */
#include "Platform/UI/InputField.h"

#include <algorithm>
#include <cmath>

#include "Platform/Render/IRenderer.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIContext.h"
#include "Platform/UI/Utf8.h"

namespace Platform {

namespace {

constexpr double CaretBlinkPeriod = 1.0; // seconds: shown for the first half
constexpr float CaretWidth = 2;

// Works byte by byte without splitting a character, since every byte of a multi-byte UTF-8
// sequence is 0x80 or above. Line breaks and tabs are dropped too, which keeps the text on one
// line.
std::string WithoutControlCharacters(std::string_view utf8) {
    std::string kept;
    for (const char c : utf8) {
        // A plain char may be signed; bytes from 0x80 up would then be negative and pass for
        // control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) continue;
        kept += c;
    }
    return kept;
}

} // namespace

int InputField::Length() const {
    return static_cast<int>(Utf8::CodePointCount(_text));
}

std::size_t InputField::CaretByte() const {
    return Utf8::ByteOffset(_text, static_cast<std::size_t>(_caret));
}

void InputField::SetCaretPosition(int position) {
    // Holds the caret within 0..Length(), which the byte arithmetic of insertion and erasing
    // relies on.
    _caret = std::clamp(position, 0, Length());
}

void InputField::Set(std::string value, bool notify) {
    // Cuts between code points: a limit of 3 on "añbc" keeps "añb", which is 4 bytes.
    if (characterLimit > 0) value.resize(Utf8::ByteOffset(value, static_cast<std::size_t>(characterLimit)));
    // Compared after the cut, so a value that differs only beyond the limit raises no event.
    if (value == _text) return;
    _text = std::move(value);
    // A shorter text would otherwise leave the caret past its end.
    _caret = std::min(_caret, Length());
    Changed(notify);
}

void InputField::Changed(bool notify) {
    UpdateLabel();
    if (notify) onValueChanged.Invoke(_text);
}

void InputField::UpdateLabel() {
    if (auto* label = textComponent.Get()) label->text = _text;
    if (auto* hint = placeholder.Get()) hint->SetEnabled(_text.empty());
}

void InputField::ActivateInputField() {
    if (!IsInteractable() || !IsActiveAndEnabled()) return;
    if (UIContext* context = Context()) {
        // With a UI context the input system owns the selection, so focus is requested there;
        // without one the field focuses itself.
        context->Input().SetSelected(&Object());
        return;
    }
    OnSelect();
}

void InputField::DeactivateInputField() {
    // The edit is already over when the selection is cleared, so a deselect that follows raises
    // nothing more. Another object's selection is left alone.
    EndEdit();
    if (UIContext* context = Context(); context && context->Input().Selected() == &Object())
        context->Input().SetSelected(nullptr);
}

void InputField::OnSelect() {
    // Selecting a focused field again must not throw the caret to the end.
    if (!IsInteractable() || _focused) return;
    _focused = true;
    _caret = Length();
}

void InputField::OnDeselect() {
    EndEdit();
}

void InputField::EndEdit() {
    if (!_focused) return;
    // Cleared before the event, so a listener that deactivates the field does not raise it again.
    _focused = false;
    onEndEdit.Invoke(_text);
}

void InputField::OnTextInput(std::string_view utf8) {
    // A field that stopped being interactable while focused (under a popup, say) takes no text.
    if (!_focused || !IsInteractable()) return;
    std::string insert = WithoutControlCharacters(utf8);
    if (characterLimit > 0) {
        // The text can exceed a limit that was lowered later, and a negative room would become a
        // huge unsigned count. With a limit of 5 and 3 code points present, 2 more fit.
        const int room = std::max(0, characterLimit - Length());
        insert.resize(Utf8::ByteOffset(insert, static_cast<std::size_t>(room)));
    }
    if (insert.empty()) return;
    // The byte offset belongs to the old caret, so the insertion comes before the caret moves.
    _text.insert(CaretByte(), insert);
    _caret += static_cast<int>(Utf8::CodePointCount(insert));
    Changed(true);
}

void InputField::OnKeyDown(KeyCode key) {
    if (!_focused || !IsInteractable()) return;
    switch (key) {
    case KeyCode::Backspace: {
        if (_caret == 0) return;
        const std::size_t from = Utf8::ByteOffset(_text, static_cast<std::size_t>(_caret - 1));
        // Removes the whole code point before the caret: in "aé" with the caret at 2 it starts at
        // byte 1 and erases 2 bytes. The caret must step back only afterwards, because CaretByte
        // reads it.
        _text.erase(from, CaretByte() - from);
        --_caret;
        Changed(true);
        return;
    }
    case KeyCode::Delete: {
        if (_caret >= Length()) return;
        const std::size_t from = CaretByte();
        // The caret stays put, as the following text moves up to it.
        _text.erase(from, Utf8::ByteOffset(_text, static_cast<std::size_t>(_caret + 1)) - from);
        Changed(true);
        return;
    }
    case KeyCode::Left:
        SetCaretPosition(_caret - 1);
        return;
    case KeyCode::Right:
        SetCaretPosition(_caret + 1);
        return;
    case KeyCode::Home:
        SetCaretPosition(0);
        return;
    case KeyCode::End:
        SetCaretPosition(Length());
        return;
    case KeyCode::Return:
    case KeyCode::KeypadEnter:
        // Raised while the field is still focused and its text unchanged by the submit.
        onSubmit.Invoke(_text);
        DeactivateInputField();
        return;
    case KeyCode::Escape:
        DeactivateInputField();
        return;
    default:
        return;
    }
}

void InputField::Awake() {
    Selectable::Awake();
    UpdateLabel();
}

void InputField::Start() {
    Selectable::Start();
    // Repeated so that a label or placeholder assigned after Awake also shows the current text.
    UpdateLabel();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::OnDrawAfterChildren(DrawContext& context) {
    const Text* label = textComponent.Get();
    const UIContext* ui = Context();
    if (!_focused || !label || !ui) return;
    // At 3.2 seconds the remainder is 0.2 and the caret shows; at 3.7 it is 0.7 and the caret is
    // hidden.
    if (std::fmod(ui->FrameTime(), CaretBlinkPeriod) >= CaretBlinkPeriod / 2) return;
    const Rect caret = label->CaretRect(CaretByte());
    const Affine2D m = label->Transform().LocalToWorld();
    const float x0 = caret.x - CaretWidth / 2, x1 = caret.x + CaretWidth / 2;
    // Each corner is transformed on its own, so the caret follows the label's rotation and scale.
    const Quad quad{{m.Apply({x0, caret.yMin()}), m.Apply({x0, caret.yMax()}), m.Apply({x1, caret.yMax()}),
                     m.Apply({x1, caret.yMin()})}};
    context.renderer.FillQuad(quad, label->color.WithAlpha(label->color.a * context.alpha));
}

} // namespace Platform
