/*
 * Checks how a canvas converts reference units to screen pixels. The scaler is first called alone
 * with a screen size, then used in a test scene where Frame() applies it to the root canvas. A
 * changed setting or screen size reaches the transforms with the next frame, so the tests run one
 * before reading sizes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Platform/UI/Image.h"
#include "support/UiTestScene.h"

using namespace Platform;
using TestSupport::UiTestScene;

TEST(CanvasScaler, ScaleFactorMatchesWidthOrHeightByWeight) {
    struct Case {
        Vector2 screen;
        Vector2 reference;
        ScreenMatchMode mode;
        float weight;
        float factor;
    };
    // At weight 0.5 the factor is the geometric mean of both ratios: 540/1080 = 0.5 and 1920/1920
    // = 1 give sqrt(0.5) = 0.7071, where a plain average would give 0.75.
    const std::vector<Case> cases = {
        {{1080, 2400}, {1080, 1920}, ScreenMatchMode::MatchWidthOrHeight, 1, 1.25f},
        {{1080, 2400}, {1080, 1920}, ScreenMatchMode::MatchWidthOrHeight, 0, 1},
        {{1080, 2400}, {1080, 1920}, ScreenMatchMode::Expand, 1, 1},
        {{1080, 2400}, {1080, 1920}, ScreenMatchMode::Shrink, 1, 1},
        {{540, 1920}, {1080, 1920}, ScreenMatchMode::MatchWidthOrHeight, 0.5f, 0.70710678f},
        {{2160, 3840}, {1080, 1920}, ScreenMatchMode::MatchWidthOrHeight, 7, 2}, // weight clamped to 1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " weight " << c.weight);
        CanvasScaler scaler;
        scaler.referenceResolution = c.reference;
        scaler.screenMatchMode = c.mode;
        scaler.matchWidthOrHeight = c.weight;
        EXPECT_FLOAT_EQ(scaler.ScaleFactor(c.screen), c.factor);
    }
}

TEST(Canvas, CoversTheScreenInReferenceUnitsSoWorldPointsArePixels) {
    UiTestScene scene({1080, 2400});
    scene.scaler.matchWidthOrHeight = 1;
    scene.Frame();
    EXPECT_FLOAT_EQ(scene.canvas.ScaleFactor(), 1.25f);
    // The height ratio 2400/1920 = 1.25 divides both sides: 1080/1.25 = 864 and 2400/1.25 = 1920.
    EXPECT_EQ(scene.canvasObject.Transform().Size(), (Vector2{864, 1920}));
    auto& corner = scene.canvasObject.CreateChild("TopRight");
    // With anchors and pivot all at (1, 1), the child's top-right corner lies on that of the
    // canvas, so its world maximum must equal the screen size. Its 100 units become 100 * 1.25 =
    // 125 pixels.
    corner.Transform().anchorMin = corner.Transform().anchorMax = corner.Transform().pivot = {1, 1};
    corner.Transform().sizeDelta = {100, 100};
    const Rect world = corner.Transform().WorldRect();
    EXPECT_FLOAT_EQ(world.xMax(), 1080);
    EXPECT_FLOAT_EQ(world.yMax(), 2400);
    EXPECT_FLOAT_EQ(world.width, 125);

    scene.runtime.GetScene().SetScreenSize({1080, 1920});
    scene.Frame();
    EXPECT_EQ(scene.canvasObject.Transform().Size(), (Vector2{1080, 1920})) << "follows a resized screen";

    auto& nested = scene.Place("Nested", 10, 10, 50, 50);
    auto& inner = nested.AddComponent<Canvas>();
    EXPECT_FALSE(inner.IsRootCanvas());
    EXPECT_EQ(inner.Context(), &scene.ui);
    scene.Frame();
    EXPECT_EQ(nested.Transform().anchoredPosition, (Vector2{10, 10}))
        << "a nested canvas stays where it is put";
}
