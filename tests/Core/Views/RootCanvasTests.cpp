/*
 * Checks how the root canvas turns a screen size into a scale factor, a canvas size and pixel
 * bounds. The first test puts a canvas and scaler together by hand to vary the scaler's settings;
 * the others build the real template through Build. Each test owns its Runtime, whose scene holds
 * the screen size, so a size set in one test can't reach another.
 */
#include <gtest/gtest.h>

#include "Core/Views/RootCanvas.h"
#include "Platform/Di/DiContainer.h"
#include "Platform/Scene/Runtime.h"
#include "Platform/UI/CanvasScaler.h"
#include "Platform/UI/ScreenKeyboard.h"
#include "Platform/UI/UICamera.h"

using namespace Platform;

namespace {

// The template is made inside the runtime's own scene and instantiated without a parent, so scene
// paths begin at "RootCanvas". The runtime and the container must outlive the returned pointer.
RootCanvas* Build(Runtime& runtime, DiContainer& container) {
    return InstantiateTemplate<RootCanvas>(RootCanvas::MakeTemplate(runtime.GetScene()), nullptr, container);
}

} // namespace

// The factor is read twice, with the screen width doubled in between, and must not change. The
// weight 0 case shows this best: worked out afresh it would be 2160 / 1080 = 2, yet 1 is expected.
TEST(RootCanvas, ScaleFactorFollowsTheScalerOnceForTheFirstScreenSize) {
    struct Case {
        Vector2 screen;
        Vector2 reference;
        float weight;
        ScreenMatchMode mode;
        float expected;
    };
    // For 1080 x 2400 the width ratio is 1080 / 1080 = 1 and the height ratio 2400 / 1920 = 1.25.
    // Weight 0 takes the first, weight 1 the second, and weight 3 counts as 1. At 2160 x 3840 both
    // ratios are 2, so the weight makes no difference.
    const Case cases[] = {
        {{1080, 2400}, {1080, 1920}, 1, ScreenMatchMode::MatchWidthOrHeight, 1.25f},
        {{1080, 2400}, {1080, 1920}, 0, ScreenMatchMode::MatchWidthOrHeight, 1},
        {{1080, 2400}, {1080, 1920}, 3, ScreenMatchMode::MatchWidthOrHeight, 1.25f}, // weight clamped
        {{2160, 3840}, {1080, 1920}, 0.5f, ScreenMatchMode::MatchWidthOrHeight, 2},
        {{1080, 2400}, {1080, 1920}, 1, ScreenMatchMode::Expand, 1},
        {{1080, 2400}, {1080, 1920}, 1, ScreenMatchMode::Shrink, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " weight " << c.weight);
        Runtime runtime(c.screen);
        auto& object = runtime.GetScene().CreateObject("RootCanvas");
        auto& scaler = object.AddComponent<CanvasScaler>();
        scaler.referenceResolution = c.reference;
        scaler.matchWidthOrHeight = c.weight;
        scaler.screenMatchMode = c.mode;
        auto& root = object.AddComponent<RootCanvas>();
        root.canvasScaler = &scaler;
        EXPECT_FLOAT_EQ(root.GetScaleFactor(), c.expected);
        runtime.GetScene().SetScreenSize({c.screen.x * 2, c.screen.y});
        EXPECT_FLOAT_EQ(root.GetScaleFactor(), c.expected);
    }
}

TEST(RootCanvas, TemplateBuildsTheFourStretchedParentsInDrawingOrderUnderTheScreenKeyboard) {
    Runtime runtime({1080, 2400});
    DiContainer container;
    RootCanvas* root = Build(runtime, container);
    ASSERT_NE(root, nullptr);

    EXPECT_EQ(root->ContentParent()->GetSiblingIndex(), 0);
    EXPECT_EQ(root->PopupParent()->GetSiblingIndex(), 1);
    EXPECT_EQ(root->RewardParent()->GetSiblingIndex(), 2);
    EXPECT_EQ(root->NotificationParent()->GetSiblingIndex(), 3);
    const SceneObject* keyboard = runtime.GetScene().Find("RootCanvas/ScreenKeyboard");
    ASSERT_NE(keyboard, nullptr);
    EXPECT_EQ(keyboard->Transform().GetSiblingIndex(), 4) << "the screen keyboard lies over everything";
    EXPECT_NE(keyboard->GetComponent<ScreenKeyboardPanel>(), nullptr);
    EXPECT_EQ(runtime.GetScene().Find("RootCanvas/Popups"), &root->PopupParent()->Object());
    for (auto* parent :
         {root->ContentParent(), root->PopupParent(), root->RewardParent(), root->NotificationParent()}) {
        const Rect world = parent->WorldRect();
        EXPECT_FLOAT_EQ(world.width, 1080);
        EXPECT_FLOAT_EQ(world.height, 2400);
    }
    ASSERT_NE(root->UICamera(), nullptr);
    // Matching the height instead would give 2400 / 1920 = 1.25.
    EXPECT_FLOAT_EQ(root->GetScaleFactor(), 1); // portrait: the width is matched
}

TEST(RootCanvas, ScreenSpaceBoundsAreInScreenPixels) {
    Runtime runtime({2160, 3840});
    DiContainer container;
    RootCanvas* root = Build(runtime, container);
    auto& element = root->ContentParent()->Object().CreateChild("Element");
    auto& t = element.Transform();
    // With anchors and pivot in the lower left corner, the position is the plain offset from the
    // parent's corner and the size delta is the whole size.
    t.anchorMin = t.anchorMax = t.pivot = {0, 0};
    t.anchoredPosition = {100, 200};
    t.sizeDelta = {300, 400};

    // The scale is 2160 / 1080 = 2, so (100, 200) sized 300 x 400 becomes (200, 400) sized 600 x
    // 800.
    const Rect bounds = root->GetScreenSpaceBounds(&t);
    EXPECT_EQ(bounds, (Rect{200, 400, 600, 800}));

    EXPECT_THROW(root->GetScreenSpaceBounds(nullptr), std::invalid_argument);
    // The camera is cleared last, because the bounds above are taken while it is still set.
    root->uiCamera = nullptr;
    EXPECT_THROW(root->GetScreenSpaceBounds(&t), std::runtime_error);
}

// At every screen size the whole 1080 x 1920 reference stays on screen: a screen at least as tall
// follows the reference width, a wider one (a window resized to 540 x 700) its height, and the extra
// length goes to the stretched parents, which fill the screen.
TEST(RootCanvas, TheWholeReferenceStaysOnScreenAtEverySize) {
    Runtime runtime({1080, 1920});
    DiContainer container;
    RootCanvas* root = Build(runtime, container);
    ASSERT_NE(root, nullptr);
    struct Case {
        Vector2 screen;
        Vector2 canvas;
    };
    // Canvas size is screen size over scale. 540 x 1200 follows the width: 540 / 1080 = 0.5, so
    // the height is 1200 / 0.5 = 2400. 1200 x 800 follows the height: 800 / 1920 = 0.4167, so the
    // width is 1200 / 0.4167 = 2880.
    const Case cases[] = {{{540, 960}, {1080, 1920}},
                          {{540, 1200}, {1080, 2400}},
                          {{540, 700}, {540 * 1920 / 700.f, 1920}},
                          {{1200, 800}, {2880, 1920}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
        runtime.GetScene().SetScreenSize(c.screen);
        runtime.Advance(1.0 / 60);
        EXPECT_NEAR(root->Transform().sizeDelta.x, c.canvas.x, 0.5);
        EXPECT_NEAR(root->Transform().sizeDelta.y, c.canvas.y, 0.5);
        const Rect content = root->ContentParent()->WorldRect();
        EXPECT_NEAR(content.xMin(), 0, 0.01);
        EXPECT_NEAR(content.yMin(), 0, 0.01);
        EXPECT_NEAR(content.width, c.screen.x, 0.01);
        EXPECT_NEAR(content.height, c.screen.y, 0.01);
    }
}
