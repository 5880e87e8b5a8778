/*
 * Checks how ToInputEvent maps window events: pointer, wheel, text and some key events give an
 * input event with their data carried over, and the others give an empty result.
 */
#include <gtest/gtest.h>

#include "Platform/UI/WindowInput.h"

using namespace Platform;

TEST(WindowInput, TranslatesTheEventsInputTakes) {
    const auto down = ToInputEvent(PointerEvent{PointerPhase::Down, 2, {10, 20}});
    ASSERT_TRUE(down);
    EXPECT_EQ(down->kind, InputEvent::Kind::PointerDown);
    EXPECT_EQ(down->pointerId, 2);
    EXPECT_EQ(down->position, (Vector2{10, 20}));

    const auto wheel = ToInputEvent(WheelEvent{{0, -1}, {5, 6}});
    ASSERT_TRUE(wheel);
    EXPECT_EQ(wheel->scrollDelta, (Vector2{0, -1}));
    EXPECT_EQ(wheel->position, (Vector2{5, 6}));

    EXPECT_EQ(ToInputEvent(TextInputEvent{"é"})->text, "é");
    EXPECT_EQ(ToInputEvent(KeyEvent{Key::Enter})->key, KeyCode::Return);
    EXPECT_EQ(ToInputEvent(KeyEvent{Key::Backspace, true})->key, KeyCode::Backspace) << "held keys repeat";
    EXPECT_FALSE(ToInputEvent(KeyEvent{Key::V, false, true}));
    // A plain letter key gives nothing; typed characters arrive as TextInputEvent instead.
    EXPECT_FALSE(ToInputEvent(KeyEvent{Key::A}));
    EXPECT_FALSE(ToInputEvent(ResizeEvent{100, 100}));
    EXPECT_FALSE(ToInputEvent(QuitEvent{}));
}
