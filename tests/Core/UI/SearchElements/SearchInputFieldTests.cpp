/*
 * Checks that a search field can keep the input focus while the player taps elsewhere, and that
 * those taps still reach what lies under them. A small scene holds the field, a button that counts
 * its clicks and the keyboard panel; simulated taps and typing drive it, and the tests read the
 * selection, the click count and the field's text.
 */
#include <gtest/gtest.h>

#include "Core/UI/SearchElements/SearchInputField.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/ScreenKeyboard.h"
#include "Platform/UI/Text.h"
#include "support/UiTestScene.h"

using namespace Platform;
using TestSupport::UiTestScene;

namespace {

// A search field, a button beside it and the keyboard panel over the canvas.
struct SearchScreen {
    // Members are initialised in this order, and each object is made from the scene above it, so
    // the scene has to stay first.
    UiTestScene scene;
    SceneObject& panelObject = scene.canvasObject.CreateChild("ScreenKeyboard");
    ScreenKeyboardPanel& panel = panelObject.AddComponent<ScreenKeyboardPanel>();
    SceneObject& fieldObject = scene.Place("Field", 100, 1400, 600, 80);
    SearchInputField& field = fieldObject.AddComponent<SearchInputField>();
    SceneObject& buttonObject = scene.Place("Button", 100, 1000, 300, 200);
    int clicks = 0;
    Subscription clicked;

    // The click listener captures this, so a screen has to stay where it was built.
    explicit SearchScreen(bool needRefocus) {
        panelObject.Transform().StretchToParent();
        fieldObject.AddComponent<Image>();
        field.textComponent = &scene.Place("Text", 0, 0, 600, 80, &fieldObject).AddComponent<Text>();
        field.needRefocus = needRefocus;
        buttonObject.AddComponent<Image>();
        clicked = buttonObject.AddComponent<Button>().onClick.AddListener([this] { ++clicks; });
        // The panel must come last to draw on top; the field was made after it here.
        panelObject.Transform().SetAsLastSibling();
        scene.Frame();
    }
    bool Selected() const { return scene.ui.Input().Selected() == &fieldObject; }
};

} // namespace

TEST(SearchInputField, ATapElsewhereKeepsTheFieldSelectedOnlyWhileItNeedsRefocus) {
    for (const bool needRefocus : {true, false}) {
        SCOPED_TRACE(needRefocus ? "needRefocus" : "ordinary field");
        SearchScreen screen(needRefocus);
        int endEdits = 0;
        const auto ended = screen.field.onEndEdit.AddListener([&](const std::string&) { ++endEdits; });
        screen.scene.input.Tap(screen.fieldObject);
        ASSERT_TRUE(screen.Selected());

        screen.scene.input.Tap(screen.buttonObject);
        EXPECT_EQ(screen.clicks, 1) << "the tap still reaches the button";
        // The point (1000, 100) lies clear of both the field and the button, so this covers a tap
        // on nothing as well as one on another control.
        screen.scene.input.Tap(Vector2{1000, 100});
        EXPECT_EQ(screen.Selected(), needRefocus);
        EXPECT_EQ(screen.field.IsFocused(), needRefocus);
        // Keeping the selection also means that editing never ends, so the end-edit event is
        // raised only for the ordinary field.
        EXPECT_EQ(endEdits, needRefocus ? 0 : 1);

        screen.scene.input.Type("ai");
        EXPECT_EQ(screen.field.GetText(), needRefocus ? "ai" : "");
    }
}

TEST(SearchInputField, OnceActiveTheKeyboardLetsTouchesOutsideItReachTheScreen) {
    SearchScreen screen(true);
    EXPECT_FALSE(screen.panel.consumesOutsideTouches);
    const auto keyboard = screen.panel.Open("", {ScreenKeyboardType::Default, false, false, false});
    keyboard->Bind(screen.field);
    screen.scene.input.Tap(screen.buttonObject);
    EXPECT_EQ(screen.clicks, 1);
    EXPECT_TRUE(keyboard->active());
    // Typing after the tap on the button shows that the field kept the input and not only that the
    // keyboard stayed up.
    screen.scene.input.Type("fi");
    EXPECT_EQ(screen.field.GetText(), "fi");
}
