/*
 * Types into a text field through simulated input and checks its text, caret, focus and events.
 * FieldFixture builds a field with a label and a placeholder and writes the events to one log, so
 * a test can compare their order as well as their content. Typing has an effect while the field is
 * focused, which comes from a tap or from ActivateInputField(); Return or a press elsewhere ends
 * the edit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/UI/Image.h"
#include "Platform/UI/InputField.h"
#include "Platform/UI/Text.h"
#include "support/UiTestScene.h"

using namespace Platform;
using TestSupport::UiTestScene;

namespace {

// The listeners capture this, so the fixture must stay where it was constructed and must not be
// copied or moved.
struct FieldFixture {
    std::vector<Platform::Subscription> subscriptions;
    explicit FieldFixture(UiTestScene& scene) {
        auto& object = scene.Place("Field", 100, 800, 600, 80);
        object.AddComponent<Image>();
        auto& label = scene.Place("Text", 0, 0, 600, 80, &object).AddComponent<Text>();
        auto& hint = scene.Place("Placeholder", 0, 0, 600, 80, &object).AddComponent<Text>();
        hint.text = "Enter name...";
        field = &object.AddComponent<InputField>();
        field->textComponent = &label;
        field->placeholder = &hint;
        subscriptions.push_back(field->onValueChanged.AddListener(
            [this](const std::string& s) { log.push_back("changed:" + s); }));
        subscriptions.push_back(
            field->onSubmit.AddListener([this](const std::string& s) { log.push_back("submit:" + s); }));
        subscriptions.push_back(
            field->onEndEdit.AddListener([this](const std::string& s) { log.push_back("end:" + s); }));
    }
    // The scene outlives the fixture, and a focused field ends its edit when the scene goes.
    ~FieldFixture() {
        field->onValueChanged.RemoveAllListeners();
        field->onSubmit.RemoveAllListeners();
        field->onEndEdit.RemoveAllListeners();
    }
    InputField* field = nullptr;
    std::vector<std::string> log;
};

using Lines = std::vector<std::string>;

} // namespace

TEST(InputField, TypingEditsAtTheCaretAndReturnSubmits) {
    UiTestScene scene;
    FieldFixture f(scene);
    scene.input.Type("ignored");
    EXPECT_EQ(f.field->GetText(), "") << "an unfocused field takes no text";

    scene.input.Tap(f.field->Object());
    ASSERT_TRUE(f.field->IsFocused());
    // The caret counts characters, not bytes. After "hélo" it is at 4, Left moves it to 3, and
    // inserting "l" there gives "héllo" with the caret at 4; in UTF-8 bytes that would be 5, since
    // é takes two.
    scene.input.Type("hélo");
    scene.input.Key(KeyCode::Left);
    scene.input.Type("l");
    EXPECT_EQ(f.field->GetText(), "héllo");
    EXPECT_EQ(f.field->CaretPosition(), 4);
    // Delete removes the h after the caret at the start, and Backspace the o before the caret at
    // the end.
    scene.input.Key(KeyCode::Home);
    scene.input.Key(KeyCode::Delete);
    scene.input.Key(KeyCode::End);
    scene.input.Key(KeyCode::Backspace);
    EXPECT_EQ(f.field->GetText(), "éll");
    EXPECT_EQ(f.field->textComponent->text, "éll");
    EXPECT_FALSE(f.field->placeholder->enabled());

    // Forgets the change events of the typing above, leaving the two that Return raises, with the
    // submit before the end of the edit.
    f.log.clear();
    scene.input.Key(KeyCode::Return);
    EXPECT_EQ(f.log, (Lines{"submit:éll", "end:éll"}));
    EXPECT_FALSE(f.field->IsFocused());
    EXPECT_EQ(scene.ui.Input().Selected(), nullptr);
}

TEST(InputField, CharacterLimitCutsTypedAndSetText) {
    UiTestScene scene;
    FieldFixture f(scene);
    f.field->characterLimit = 5;
    f.field->ActivateInputField();
    scene.input.Type("abc");
    // Two of the five characters fit behind "abc", and the rest is dropped. The limit counts
    // characters: "abcdé" is five of them but six bytes, so a cut by bytes would split or lose the
    // é.
    scene.input.Type("défgh");
    EXPECT_EQ(f.field->GetText(), "abcdé");
    scene.input.Type("x");
    EXPECT_EQ(f.log, (Lines{"changed:abc", "changed:abcdé"})) << "typing into a full field changes nothing";
    f.field->SetText("0123456789");
    EXPECT_EQ(f.field->GetText(), "01234");
    f.field->SetText("");
    EXPECT_TRUE(f.field->placeholder->enabled());
}

TEST(InputField, PressingElsewhereEndsEditingAndANonInteractableFieldDoesNotFocus) {
    UiTestScene scene;
    FieldFixture f(scene);
    scene.Place("Elsewhere", 0, 0, 100, 100).AddComponent<Image>();
    scene.input.Tap(f.field->Object());
    scene.input.Type("hi");
    // The point lies on the other image and well below the field. Losing focus this way ends the
    // edit but does not submit it.
    scene.input.Tap({50, 50});
    EXPECT_FALSE(f.field->IsFocused());
    EXPECT_EQ(f.log, (Lines{"changed:hi", "end:hi"}));

    f.field->interactable = false;
    scene.input.Tap(f.field->Object());
    EXPECT_FALSE(f.field->IsFocused());
}
