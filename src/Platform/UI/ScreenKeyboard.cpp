/*
 * Turns captured text and key events into edits of the open keyboard's string and mirrors that
 * string into a bound field and the drawn label. Edits go through Changed, which updates the field
 * and then the panel. Endings go through End, which fixes the status and has the panel drop its
 * keyboard and release the text capture. The panel shares the open keyboard with the caller of
 * Open, so an ended one stays readable for as long as the caller holds it.
 */
#include "Platform/UI/ScreenKeyboard.h"

#include <limits>
#include <utility>

#include "Platform/Scene/Runtime.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/InputField.h"
#include "Platform/UI/PointerEvents.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIContext.h"
#include "Platform/UI/Utf8.h"

namespace Platform {

namespace {

// The runtime's panel, for Find.
struct PanelRegistration {
    ObjectRef<ScreenKeyboardPanel> panel;
};

// Takes the presses outside the open keyboard while the panel consumes them.
class OutsideTouch final : public Component, public IPointerDownHandler {
public:
    explicit OutsideTouch(ScreenKeyboardPanel& panel) : _panel(&panel) {}
    void OnPointerDown(PointerEventData&) override {
        if (auto* panel = _panel.Get()) panel->OnOutsideTouch();
    }

private:
    ObjectRef<ScreenKeyboardPanel> _panel;
};

// Filters byte by byte, which cannot split a character: every byte of a multi-byte UTF-8 sequence
// is 0x80 or above. "a", tab, "b", line break becomes "ab", with the line break kept only on
// request.
std::string Printable(std::string_view utf8, bool keepLineBreaks) {
    std::string kept;
    for (const char c : utf8) {
        // Where char is signed, bytes from 0x80 up would be negative and be dropped as control
        // characters without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && !(keepLineBreaks && c == '\n')) || byte == 0x7F) continue;
        kept += c;
    }
    return kept;
}

// Counts code points, not bytes, so a two-byte letter shows as one dot.
std::string Dots(std::string_view utf8) {
    std::string dots;
    for (std::size_t i = 0, n = Utf8::CodePointCount(utf8); i < n; ++i)
        dots += "\u2022";
    return dots;
}

} // namespace

ScreenKeyboard::ScreenKeyboard(ScreenKeyboardPanel& panel, std::string text, ScreenKeyboardOptions options)
    : _panel(&panel), _text(Printable(text, options.multiline)), _options(options) {}

void ScreenKeyboard::SetText(std::string value) {
    if (!active()) return;
    _text = std::move(value);
    Changed();
}

void ScreenKeyboard::SetActive(bool value) {
    if (!value) End(ScreenKeyboardStatus::LostFocus);
}

void ScreenKeyboard::Bind(InputField& field) {
    _field = &field;
    Changed();
}

// The first ending wins: later calls find the keyboard inactive and leave its status alone.
void ScreenKeyboard::End(ScreenKeyboardStatus status) {
    if (!active()) return;
    _status = status;
    // Closed releases the panel's share, which may be the last one, so nothing after this call may
    // touch the keyboard's members.
    if (auto* panel = _panel.Get()) panel->Closed(*this);
}

void ScreenKeyboard::Type(std::string_view utf8) {
    const std::string kept = Printable(utf8, _options.multiline);
    if (kept.empty()) return;
    _text += kept;
    Changed();
}

void ScreenKeyboard::Backspace() {
    const std::size_t count = Utf8::CodePointCount(_text);
    if (count == 0) return;
    // Cuts at the start of the last code point, so a multi-byte character goes as a whole: "a"
    // followed by a two-byte letter is cut from 3 bytes to 1.
    _text.resize(Utf8::ByteOffset(_text, count - 1));
    Changed();
}

void ScreenKeyboard::Changed() {
    if (auto* field = _field.Get()) {
        field->SetText(_text);
        field->SetCaretPosition(std::numeric_limits<int>::max());
    }
    if (auto* panel = _panel.Get()) panel->Refresh();
}

// Null when the object has no UI context, no panel has registered, or the registered panel is
// gone.
ScreenKeyboardPanel* ScreenKeyboardPanel::Find(const SceneObject& object) {
    const UIContext* context = UIContext::Of(object);
    const auto* registration = context ? context->GetRuntime().GetService<PanelRegistration>() : nullptr;
    return registration ? registration->panel.Get() : nullptr;
}

void ScreenKeyboardPanel::Awake() {
    if (UIContext* context = UIContext::Of(Object()))
        context->GetRuntime().SetService(std::make_shared<PanelRegistration>(PanelRegistration{this}));

    // Created before the keyboard panel so that it lies beneath it; a press on the keyboard itself
    // then does not count as outside.
    SceneObject& outside = Object().CreateChild("OutsideTouches");
    outside.Transform().StretchToParent();
    // The image gives the pointer something to hit; OutsideTouch on the same object then handles
    // the press.
    outside.AddComponent<Image>();
    outside.AddComponent<OutsideTouch>(*this);
    _outside = &outside;

    SceneObject& panel = Object().CreateChild("Keyboard");
    RectTransform& rect = panel.Transform();
    // Anchors along the parent's bottom edge with a bottom pivot: the size {0, height} set in
    // Refresh then means the full parent width and height units upwards.
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 0};
    rect.pivot = {0.5f, 0};
    panel.AddComponent<Image>();
    _panel = &panel;

    SceneObject& label = panel.CreateChild("Text");
    label.Transform().StretchToParent();
    Text& text = label.AddComponent<Text>();
    text.alignment = TextAnchor::MiddleCenter;
    text.supportRichText = false;
    _label = &text;
    Refresh();
}

void ScreenKeyboardPanel::Update(float) {
    Refresh();
}

void ScreenKeyboardPanel::OnDestroy() {
    // Callers may outlive the panel with their share of the keyboard, so it has to read as ended.
    if (_open) _open->End(ScreenKeyboardStatus::LostFocus);
}

std::shared_ptr<ScreenKeyboard> ScreenKeyboardPanel::Open(std::string text, ScreenKeyboardOptions options) {
    // The old keyboard must end before the new one is stored. Its closing gives up the text
    // capture, which is taken again below for the new opening.
    if (_open) _open->End(ScreenKeyboardStatus::LostFocus);
    _open = std::make_shared<ScreenKeyboard>(*this, std::move(text), options);
    if (UIContext* context = UIContext::Of(Object())) context->Input().SetTextCapture(&Object());
    Refresh();
    return _open;
}

void ScreenKeyboardPanel::Dismiss() {
    if (_open) _open->End(ScreenKeyboardStatus::Canceled);
}

void ScreenKeyboardPanel::OnOutsideTouch() {
    if (_open && consumesOutsideTouches) _open->End(ScreenKeyboardStatus::LostFocus);
}

void ScreenKeyboardPanel::Closed(const ScreenKeyboard& keyboard) {
    // Only the current keyboard may clear the panel's state.
    if (_open.get() != &keyboard) return;
    _open.reset();
    // Another object may have taken the capture since the opening; it is cleared only while it is
    // still this panel's.
    if (UIContext* context = UIContext::Of(Object()); context && context->Input().TextCapture() == &Object())
        context->Input().SetTextCapture(nullptr);
    Refresh();
}

void ScreenKeyboardPanel::OnTextInput(std::string_view utf8) {
    if (_open) _open->Type(utf8);
}

void ScreenKeyboardPanel::OnKeyDown(KeyCode key) {
    if (!_open) return;
    switch (key) {
    case KeyCode::Backspace:
        _open->Backspace();
        return;
    case KeyCode::Return:
    case KeyCode::KeypadEnter:
        _open->End(ScreenKeyboardStatus::Done);
        return;
    case KeyCode::Escape:
        _open->End(ScreenKeyboardStatus::Canceled);
        return;
    default:
        return;
    }
}

void ScreenKeyboardPanel::Refresh() {
    if (auto* outside = _outside.Get()) {
        // Inactive while nothing is open or outside touches are not consumed, so presses then
        // reach the screen beneath.
        outside->SetActive(visible() && consumesOutsideTouches);
        if (auto* image = outside->GetComponent<Image>()) image->color = outsideColor;
    }
    if (auto* panel = _panel.Get()) {
        panel->SetActive(visible());
        panel->Transform().sizeDelta = {0, height};
        if (auto* image = panel->GetComponent<Image>()) image->color = panelColor;
    }
    if (auto* label = _label.Get()) {
        label->color = textColor;
        label->fontSize = fontSize;
        const std::string& text = _open ? _open->text() : std::string{};
        // Hiding takes precedence over the dots, and the dots over the plain text.
        label->text = hideInput ? std::string{} : _open && _open->options().secure ? Dots(text) : text;
    }
}

} // namespace Platform
