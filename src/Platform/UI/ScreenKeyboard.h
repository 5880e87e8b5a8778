#pragma once
// A stand-in for a phone's on-screen keyboard: ScreenKeyboardPanel opens keyboards and draws the one
// open as a panel at the bottom of the screen; the physical keyboard types into it.
//
// One ScreenKeyboard is one opening. It is visible and active from Open until it ends: Return (or
// keypad Enter) ends it as Done, Escape or Dismiss as Canceled, SetActive(false), a press outside it
// while the panel consumes outside touches, or the next Open as LostFocus. An ended keyboard keeps its
// text and status and does nothing more; SetActive(true) does not reopen it.
//
// While a keyboard is open the panel takes the input system's text and key events (its text capture),
// whichever object is selected. Typed text goes to the end; Backspace removes the last character.
// Control characters are dropped, a line break only kept for a multiline keyboard. A bound InputField
// follows the text (caret at its end) from the binding on; the keyboard type and autocorrection are
// kept for the caller and change nothing here.
#include <memory>
#include <string>
#include <string_view>

#include "Platform/Math/Vector2.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/UI/KeyboardEvents.h"

namespace Platform {

class InputField;
class ScreenKeyboardPanel;
class Text;

enum class ScreenKeyboardType { Default, Numbers, Email, Url };
enum class ScreenKeyboardStatus { Visible, Done, Canceled, LostFocus };

struct ScreenKeyboardOptions {
    ScreenKeyboardType type = ScreenKeyboardType::Default;
    bool autocorrection = true;
    bool multiline = false;
    bool secure = false; // the panel shows a dot per character
};

class ScreenKeyboard {
public:
    ScreenKeyboard(ScreenKeyboardPanel& panel, std::string text, ScreenKeyboardOptions options);
    ScreenKeyboard(const ScreenKeyboard&) = delete;
    ScreenKeyboard& operator=(const ScreenKeyboard&) = delete;

    const std::string& text() const { return _text; }
    // Ignored once the keyboard has ended.
    void SetText(std::string value);
    ScreenKeyboardStatus status() const { return _status; }
    bool active() const { return _status == ScreenKeyboardStatus::Visible; }
    // false ends an open keyboard as LostFocus; true leaves it as it is.
    void SetActive(bool value);
    const ScreenKeyboardOptions& options() const { return _options; }
    // The field's text follows the keyboard's, starting now.
    void Bind(InputField& field);

private:
    friend class ScreenKeyboardPanel;
    void End(ScreenKeyboardStatus status);
    void Type(std::string_view utf8);
    void Backspace();
    void Changed();

    ObjectRef<ScreenKeyboardPanel> _panel;
    ObjectRef<InputField> _field;
    std::string _text;
    ScreenKeyboardOptions _options;
    ScreenKeyboardStatus _status = ScreenKeyboardStatus::Visible;
};

// Place it on an object stretched over the topmost canvas, as that canvas's last child, so that it
// draws and takes presses above everything else. The runtime knows one panel: the last that awoke.
class ScreenKeyboardPanel final : public Component, public ITextInputHandler {
public:
    // Colours of the panel, its text and, over the rest of the screen, the area that takes outside
    // touches (clear by default).
    Color panelColor{0.16f, 0.17f, 0.2f, 0.96f};
    Color textColor = Color::White();
    Color outsideColor = Color::Clear();
    float height = 480; // canvas units
    int fontSize = 48;
    // Whether a press outside the open keyboard is taken by it (and ends it) instead of reaching
    // the screen. Kept as set, across openings.
    bool consumesOutsideTouches = true;
    // Whether the panel hides the text line.
    bool hideInput = false;

    static ScreenKeyboardPanel* Find(const SceneObject& object);

    // Ends the open keyboard (LostFocus) and opens a new one.
    std::shared_ptr<ScreenKeyboard> Open(std::string text, ScreenKeyboardOptions options = {});
    // Whether a keyboard is open.
    bool visible() const { return _open != nullptr; }
    ScreenKeyboard* Current() const { return _open.get(); }
    // Ends the open keyboard as Canceled, as Escape does.
    void Dismiss();
    // The press outside the keyboard while it consumes outside touches.
    void OnOutsideTouch();

    void OnTextInput(std::string_view utf8) override;
    void OnKeyDown(KeyCode key) override;

protected:
    void Awake() override;
    void Update(float dt) override;
    void OnDestroy() override;

private:
    friend class ScreenKeyboard;
    void Closed(const ScreenKeyboard& keyboard);
    void Refresh();

    std::shared_ptr<ScreenKeyboard> _open;
    ObjectRef<SceneObject> _outside;
    ObjectRef<SceneObject> _panel;
    ObjectRef<Text> _label;
};

} // namespace Platform
