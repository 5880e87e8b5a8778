#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Mask.h"
#include "Platform/UI/ScrollRect.h"
#include "support/UiTestScene.h"

using namespace Platform;
using TestSupport::UiTestScene;

namespace {

// Another component on the scroll view's object that follows its drags, as a snapping one does.
struct DragListener : Component, IBeginDragHandler, IEndDragHandler {
    std::vector<std::string> log;
    void OnBeginDrag(PointerEventData&) override { log.push_back("begin"); }
    void OnEndDrag(PointerEventData&) override { log.push_back("end"); }
};

// A 1080 x 1000 scroll view at the bottom of the screen; its content, 3000 tall, holds a button
// 300 x 200 whose centre is at (250, 800) on the screen.
struct ScrollWithButton {
    std::vector<Platform::Subscription> subscriptions;
    UiTestScene scene;
    SceneObject& root = scene.Place("Scroll", 0, 0, 1080, 1000);
    SceneObject& viewport = root.CreateChild("Viewport");
    SceneObject& content = viewport.CreateChild("Content");
    ScrollRect& scroll = root.AddComponent<ScrollRect>();
    DragListener& listener = root.AddComponent<DragListener>();
    SceneObject& item = scene.Place("Item", 100, 2700, 300, 200, &content);
    Button& button = item.AddComponent<Button>();
    int clicks = 0;

    ScrollWithButton() {
        root.AddComponent<Image>().color = Color::Clear(); // catches drags between the items
        viewport.Transform().StretchToParent();
        viewport.AddComponent<Mask>();
        RectTransform& c = content.Transform();
        c.anchorMin = {0, 1};
        c.anchorMax = {1, 1};
        c.pivot = {0.5f, 1};
        c.sizeDelta = {0, 3000};
        scroll.SetContent(&c);
        scroll.SetViewport(&viewport.Transform());
        scroll.horizontal = false;
        item.AddComponent<Image>();
        subscriptions.push_back(button.onClick.AddListener([this] { ++clicks; }));
        scene.Frame();
    }
    float Y() const { return content.Transform().anchoredPosition.y; }
};

} // namespace

TEST(ScrollRectInput, ATapClicksTheButtonInsideAndDoesNotScroll) {
    ScrollWithButton view;
    view.scene.input.Tap(view.item);
    EXPECT_EQ(view.clicks, 1);
    EXPECT_EQ(view.Y(), 0);
    EXPECT_TRUE(view.listener.log.empty());
}

TEST(ScrollRectInput, ADragPastTheThresholdScrollsInsteadOfClicking) {
    ScrollWithButton view;
    const Vector2 start = InputDriver::CenterOf(view.item);
    // 15 moves of 20 pixels: the first crosses the threshold and begins the drag, the rest scroll.
    view.scene.input.Drag(start, start + Vector2{0, 300}, 0.25);
    EXPECT_EQ(view.clicks, 0);
    // 280 by the finger, then the release frame's step of the fling.
    EXPECT_GT(view.Y(), 280);
    EXPECT_LT(view.Y(), 300);
    EXPECT_EQ(view.listener.log, (std::vector<std::string>{"begin", "end"}))
        << "the other components on the scroll view's object see the drag once";
    EXPECT_GT(view.scroll.velocity.y, 0);

    ASSERT_TRUE(view.scene.runtime.RunUntil([&] { return view.scroll.velocity == Vector2{}; }, 10));
    EXPECT_GT(view.Y(), 300) << "the fling carried on";
    EXPECT_EQ(view.clicks, 0);
}

TEST(ScrollRectInput, TheWheelScrollsAndTheViewportHidesWhatLiesOutside) {
    ScrollWithButton view;
    view.scroll.scrollSensitivity = 100;
    view.scene.input.Scroll(InputDriver::CenterOf(view.item), {0, -4});
    EXPECT_FLOAT_EQ(view.Y(), 400);
    // The button now lies above the viewport (1100..1300 on a screen 1920 high).
    view.scene.input.Tap(view.item);
    EXPECT_EQ(view.clicks, 0) << "the mask keeps the pointer from what it hides";
}
