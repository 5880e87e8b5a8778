/*
 * Tests a button through simulated pointer input on a small UI scene. One test changes the
 * listener list while a click is being delivered and records who was called. The other follows the
 * interactable flag through clicks and through the tint of the image on the same object.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "support/LogCapture.h"
#include "support/UiTestScene.h"

using namespace Platform;
using TestSupport::UiTestScene;

TEST(Button, ListenersRunInOrderAndRemovalTakesEffectAtOnce) {
    UiTestScene scene;
    auto& object = scene.Place("Button", 0, 0, 200, 100);
    object.AddComponent<Image>();
    auto& button = object.AddComponent<Button>();
    std::vector<std::string> calls;
    // Declared ahead of the listeners because these capture them by reference and use them during
    // a click.
    Subscription second, third, added;
    const auto first = button.onClick.AddListener([&] {
        calls.push_back("first");
        second.Unsubscribe(); // removed before its turn: not called
        // Without this check every click would add the listener anew.
        if (!added.IsSubscribed())
            added = button.onClick.AddListener([&] { calls.push_back("added"); }); // from the next click on
    });
    second = button.onClick.AddListener([&] { calls.push_back("second"); });
    third = button.onClick.AddListener([&] { calls.push_back("third"); });
    const auto fourth = button.onClick.AddListener([&] {
        calls.push_back("fourth");
        // The third has already run by now, so the first click still lists it and only the second
        // lacks it.
        third.Unsubscribe();
    });

    scene.input.Tap(object);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third", "fourth"}));
    EXPECT_FALSE(second.IsSubscribed());

    calls.clear();
    scene.input.Tap(object);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "fourth", "added"}));

    button.onClick.RemoveAllListeners();
    calls.clear();
    scene.input.Tap(object);
    EXPECT_TRUE(calls.empty());
}

TEST(Button, NotInteractableIgnoresTapsAndShowsTheDisabledTint) {
    UiTestScene scene;
    auto& object = scene.Place("Button", 0, 0, 200, 100);
    auto& image = object.AddComponent<Image>();
    auto& button = object.AddComponent<Button>();
    int clicks = 0;
    const auto subscription = button.onClick.AddListener([&] { ++clicks; });
    button.interactable = false;
    scene.input.Tap(object);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(image.Tint(), button.colors.disabledColor);

    button.interactable = true;
    // Pressing and releasing separately makes the pressed tint visible between the two; together
    // they count as one click.
    scene.input.PointerDown(InputDriver::CenterOf(object));
    EXPECT_EQ(image.Tint(), button.colors.pressedColor);
    scene.input.PointerUp(InputDriver::CenterOf(object));
    EXPECT_EQ(image.Tint(), button.colors.normalColor);
    EXPECT_EQ(image.color, Color::White()) << "the tint leaves the colour alone";
    EXPECT_EQ(clicks, 1);
}
