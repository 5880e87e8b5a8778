/*
 * Drives the on-screen keyboard through simulated keys and taps, and checks the three places where
 * its text can show: the keyboard handle, the panel and a bound input field. Open on the panel
 * returns the handle, which takes typed keys until it ends and then keeps its text and final
 * status. KeyboardScreen sets up the field, a button that counts clicks and the panel over the
 * whole canvas. The tests follow a session from opening to Done, then go through the ways of
 * ending, presses outside the keyboard and the display options.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/InputField.h"
#include "Platform/UI/ScreenKeyboard.h"
#include "Platform/UI/Text.h"
#include "support/UiTestScene.h"

using namespace Platform;
using TestSupport::UiTestScene;

namespace {

// A name field and a button above the keyboard's panel, and the panel over the whole canvas.
struct KeyboardScreen {
    // Members are built in this order and depend on it: the objects come from scene, and label is
    // placed inside fieldObject.
    UiTestScene scene;
    SceneObject& fieldObject = scene.Place("Field", 100, 1400, 600, 80);
    Text& label = scene.Place("Text", 0, 0, 600, 80, &fieldObject).AddComponent<Text>();
    InputField& field = fieldObject.AddComponent<InputField>();
    SceneObject& buttonObject = scene.Place("Button", 100, 1000, 300, 200);
    SceneObject& panelObject = scene.canvasObject.CreateChild("ScreenKeyboard");
    ScreenKeyboardPanel& panel = panelObject.AddComponent<ScreenKeyboardPanel>();
    int clicks = 0;
    // Kept as a member so that the click subscription is held as long as the counter its listener
    // writes to.
    Subscription clicked;

    KeyboardScreen() {
        fieldObject.AddComponent<Image>();
        field.textComponent = &label;
        buttonObject.AddComponent<Image>();
        clicked = buttonObject.AddComponent<Button>().onClick.AddListener([this] { ++clicks; });
        panelObject.Transform().StretchToParent();
        scene.Frame();
    }
    bool PanelShown() const { return panelObject.Find("Keyboard")->activeInHierarchy(); }
    // Returns a reference to the component's own string, so it shows the text of the moment and is
    // not a copy to compare with later.
    const std::string& PanelText() const {
        return panelObject.Find("Keyboard/Text")->GetComponent<Text>()->text;
    }
};

} // namespace

TEST(ScreenKeyboard, OpensVisibleTakesThePhysicalKeysAndItsBoundFieldFollows) {
    KeyboardScreen screen;
    EXPECT_EQ(ScreenKeyboardPanel::Find(screen.fieldObject), &screen.panel);
    EXPECT_FALSE(screen.panel.visible());
    EXPECT_FALSE(screen.PanelShown());

    // The three flags are autocorrection, multiline and secure. With multiline off, a typed line
    // break is dropped and Return ends the keyboard.
    const ScreenKeyboardOptions options{ScreenKeyboardType::Default, false, false, false};
    const auto keyboard = screen.panel.Open("Group", options);
    keyboard->SetActive(true);
    keyboard->Bind(screen.field);
    screen.field.ActivateInputField();
    screen.scene.Frame();
    EXPECT_TRUE(screen.panel.visible());
    EXPECT_TRUE(screen.PanelShown());
    EXPECT_TRUE(keyboard->active());
    EXPECT_EQ(keyboard->status(), ScreenKeyboardStatus::Visible);
    EXPECT_FALSE(keyboard->options().autocorrection);
    EXPECT_EQ(screen.field.GetText(), "Group");

    // "Group" becomes "Group 6x", the line break is left out, and Backspace removes the x. That
    // leaves seven characters, which is where the caret is expected.
    screen.scene.input.Type(" 6x\n");
    screen.scene.input.Key(KeyCode::Backspace);
    EXPECT_EQ(keyboard->text(), "Group 6") << "typed at the end, a line break dropped on one line";
    EXPECT_EQ(screen.field.GetText(), "Group 6") << "the field follows and takes no key itself";
    EXPECT_EQ(screen.field.CaretPosition(), 7);
    EXPECT_EQ(screen.PanelText(), "Group 6");

    screen.scene.input.Key(KeyCode::Return);
    EXPECT_EQ(keyboard->status(), ScreenKeyboardStatus::Done);
    EXPECT_FALSE(keyboard->active());
    EXPECT_FALSE(screen.panel.visible());
    EXPECT_FALSE(screen.PanelShown());

    // The field was activated before and is still selected, so the key goes to it. It no longer
    // follows the keyboard, and the two texts part here.
    screen.scene.input.Type("!");
    EXPECT_EQ(keyboard->text(), "Group 6") << "an ended keyboard takes nothing more";
    EXPECT_EQ(screen.field.GetText(), "Group 6!") << "the selected field has its keys back";
}

TEST(ScreenKeyboard, EachWayOfEndingLeavesItsStatusAndTheText) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; all they need is
        // passed in.
        void (*end)(KeyboardScreen&, ScreenKeyboard&);
        ScreenKeyboardStatus expected;
    };
    const Case cases[] = {
        {"Enter", [](KeyboardScreen& s, ScreenKeyboard&) { s.scene.input.Key(KeyCode::Return); },
         ScreenKeyboardStatus::Done},
        {"keypad Enter", [](KeyboardScreen& s, ScreenKeyboard&) { s.scene.input.Key(KeyCode::KeypadEnter); },
         ScreenKeyboardStatus::Done},
        {"Escape", [](KeyboardScreen& s, ScreenKeyboard&) { s.scene.input.Key(KeyCode::Escape); },
         ScreenKeyboardStatus::Canceled},
        {"dismissed by a test", [](KeyboardScreen& s, ScreenKeyboard&) { s.panel.Dismiss(); },
         ScreenKeyboardStatus::Canceled},
        {"made inactive", [](KeyboardScreen&, ScreenKeyboard& k) { k.SetActive(false); },
         ScreenKeyboardStatus::LostFocus},
        {"another opened", [](KeyboardScreen& s, ScreenKeyboard&) { s.panel.Open(""); },
         ScreenKeyboardStatus::LostFocus},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KeyboardScreen screen;
        const auto keyboard = screen.panel.Open("fire");
        screen.scene.input.Type("s");
        c.end(screen, *keyboard);
        EXPECT_EQ(keyboard->status(), c.expected);
        EXPECT_FALSE(keyboard->active());
        // The typed text survives every ending, Canceled included: it is not put back to the
        // "fire" it was opened with.
        EXPECT_EQ(keyboard->text(), "fires");
        keyboard->SetActive(true);
        EXPECT_FALSE(keyboard->active()) << "an ended keyboard is not reopened";
        // After another keyboard was opened the panel is rightly still visible, though the first
        // handle has ended. Visibility is therefore compared with Current instead of being
        // expected to be false.
        const bool reopened = screen.panel.Current() != nullptr;
        EXPECT_EQ(screen.panel.visible(), reopened);
    }
}

TEST(ScreenKeyboard, APressOutsideReachesTheScreenOnlyWhenTheKeyboardDoesNotConsumeIt) {
    for (const bool consumes : {true, false}) {
        SCOPED_TRACE(consumes ? "consumes outside touches" : "lets outside touches through");
        KeyboardScreen screen;
        screen.panel.consumesOutsideTouches = consumes;
        // Opens and ends one keyboard first, so that the check below shows the setting outlasting
        // a keyboard.
        screen.panel.Open("")->SetActive(false);
        const auto keyboard = screen.panel.Open("");
        EXPECT_EQ(screen.panel.consumesOutsideTouches, consumes) << "kept across openings";

        screen.scene.input.Tap(screen.buttonObject);
        // A consumed press ends the keyboard and never reaches the button; one let through clicks
        // the button and leaves the keyboard active.
        EXPECT_EQ(screen.clicks, consumes ? 0 : 1);
        EXPECT_EQ(keyboard->active(), !consumes);

        // This says most when outside touches are let through, as the keyboard is then still
        // active. In the other case it has already ended and must merely stay so.
        screen.scene.input.Tap(InputDriver::CenterOf(*screen.panelObject.Find("Keyboard")));
        EXPECT_EQ(keyboard->active(), !consumes) << "a press on the keyboard itself ends nothing";
    }
}

TEST(ScreenKeyboard, ThePanelShowsTheTextAsItsOptionsSay) {
    struct Case {
        const char* name;
        ScreenKeyboardOptions options;
        bool hideInput;
        std::string panelText;
        std::string text;
    };
    const Case cases[] = {
        {"multiline keeps line breaks",
         {ScreenKeyboardType::Default, true, true, false},
         false,
         "a\nb",
         "a\nb"},
        {"secure shows dots", {ScreenKeyboardType::Default, true, false, true}, false, "\u2022\u2022", "ab"},
        {"hidden input shows nothing", {}, true, "", "ab"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KeyboardScreen screen;
        // Set before Open, so the keyboard has hidden input from its first text on.
        screen.panel.hideInput = c.hideInput;
        const auto keyboard = screen.panel.Open("a", c.options);
        // Typed after the opening "a": the multiline case ends as "a", a line break and "b", the
        // others as "ab". Secure and hidden input change what the panel shows, while the handle
        // keeps the real text.
        screen.scene.input.Type(c.options.multiline ? "\nb" : "b");
        EXPECT_EQ(keyboard->text(), c.text);
        EXPECT_EQ(screen.PanelText(), c.panelText);
    }
}
