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
    ListenerId second = 0;
    button.onClick.AddListener([&] {
        calls.push_back("first");
        button.onClick.RemoveListener(second);                         // removed before its turn: not called
        button.onClick.AddListener([&] { calls.push_back("added"); }); // runs from the next click on
    });
    second = button.onClick.AddListener([&] { calls.push_back("second"); });
    const ListenerId self = button.onClick.AddListener([&] { calls.push_back("third"); });
    button.onClick.AddListener([&, self] {
        calls.push_back("fourth");
        button.onClick.RemoveListener(self);
    });

    scene.input.Tap(object);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third", "fourth"}));
    EXPECT_FALSE(button.onClick.RemoveListener(second));

    calls.clear();
    scene.input.Tap(object);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "fourth", "added"}));

    button.onClick.RemoveAllListeners();
    calls.clear();
    scene.input.Tap(object);
    EXPECT_TRUE(calls.empty());
}

TEST(Button, AThrowingListenerIsLoggedAndTheOthersStillRun) {
    TestSupport::LogCapture log;
    UIEvent<int> event;
    std::vector<int> seen;
    event.AddListener([](int) { throw std::runtime_error("boom"); });
    event.AddListener([&](int v) { seen.push_back(v); });
    event.Invoke(7);
    EXPECT_EQ(seen, std::vector<int>{7});
    EXPECT_TRUE(log.Contains("boom"));
}

TEST(Button, NotInteractableIgnoresTapsAndShowsTheDisabledTint) {
    UiTestScene scene;
    auto& object = scene.Place("Button", 0, 0, 200, 100);
    auto& image = object.AddComponent<Image>();
    auto& button = object.AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    button.interactable = false;
    scene.input.Tap(object);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(image.Tint(), button.colors.disabledColor);

    button.interactable = true;
    scene.input.PointerDown(InputDriver::CenterOf(object));
    EXPECT_EQ(image.Tint(), button.colors.pressedColor);
    scene.input.PointerUp(InputDriver::CenterOf(object));
    EXPECT_EQ(image.Tint(), button.colors.normalColor);
    EXPECT_EQ(image.color, Color::White()) << "the tint leaves the colour alone";
    EXPECT_EQ(clicks, 1);
}
