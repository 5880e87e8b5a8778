/*
 * Presses a tile that has both a Button and a LongPressDetector, and counts what each of them
 * reports. Press puts the pointer down and notes the frame time, Advance lets the hold run on, and
 * the long-press listener works out how long after the press it was called. The tests cover a hold
 * past the threshold, with and without the click suppressed, and presses that end, leave or move
 * before it.
 */
#include <gtest/gtest.h>

#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/LongPressDetector.h"
#include "support/UiTestScene.h"

using namespace Platform;
using TestSupport::UiTestScene;

namespace {

// A tile with a button and a long-press detector, as element tiles have.
struct TileFixture {
    // The listeners capture this, so the fixture must stay where it was built, and the scene it
    // refers to must outlive it.
    std::vector<Platform::Subscription> subscriptions;
    explicit TileFixture(UiTestScene& s) : scene(s), tile(s.Place("Tile", 100, 100, 200, 200)) {
        tile.AddComponent<Image>();
        subscriptions.push_back(tile.AddComponent<Button>().onClick.AddListener([this] { ++clicks; }));
        detector = &tile.AddComponent<LongPressDetector>();
        subscriptions.push_back(detector->OnLongPress.AddListener([this] {
            ++longPresses;
            // Both times come from the same frame clock, so the difference is simulated time and
            // does not depend on how fast the test runs.
            firedAfter = scene.runtime.Tasks().FrameTime() - pressedAt;
        }));
    }
    void Press() {
        scene.input.PointerDown(Center());
        pressedAt = scene.runtime.Tasks().FrameTime();
    }
    Vector2 Center() const { return InputDriver::CenterOf(tile); }

    UiTestScene& scene;
    SceneObject& tile;
    LongPressDetector* detector = nullptr;
    int clicks = 0;
    int longPresses = 0;
    double pressedAt = 0;
    double firedAfter = 0;
};

} // namespace

TEST(LongPressDetector, FiresOnceAfterTheThresholdAndLeavesTheClickAlone) {
    UiTestScene scene;
    TileFixture f(scene);
    f.Press();
    scene.runtime.Advance(0.6);
    scene.input.PointerUp(f.Center());
    EXPECT_EQ(f.longPresses, 1);
    EXPECT_EQ(f.clicks, 1) << "the tile's tap is independent of the long press";
}

TEST(LongPressDetector, FiresOnceAfterTheThresholdAndCanSuppressTheClick) {
    UiTestScene scene;
    TileFixture f(scene);
    f.detector->suppressClickAfterLongPress = true;
    f.Press();
    // 0.45 is short of the 0.5 threshold and the next 0.1 passes it. The upper bound below, 0.5 +
    // 1.5 / 60 = 0.525, allows one frame of 1/60 and half a frame of slack.
    scene.runtime.Advance(0.45);
    EXPECT_EQ(f.longPresses, 0);
    scene.runtime.Advance(0.1);
    EXPECT_EQ(f.longPresses, 1);
    EXPECT_GT(f.firedAfter, 0.5);
    EXPECT_LT(f.firedAfter, 0.5 + 1.5 / 60) << "in the first frame past the threshold";
    scene.runtime.Advance(2);
    EXPECT_EQ(f.longPresses, 1);
    scene.input.PointerUp(f.Center());
    EXPECT_EQ(f.clicks, 0);

    // Suppression covers just the press that became long, so this tap brings the count of clicks
    // from 0 to 1.
    scene.input.Tap(f.tile);
    EXPECT_EQ(f.clicks, 1) << "the next short press clicks again";
    EXPECT_EQ(f.longPresses, 1);
}

TEST(LongPressDetector, CancelledBeforeTheThreshold) {
    struct Case {
        const char* name;
        Vector2 moveBy; // before the threshold, then the press is held on
        bool release;
        int clicks;
    };
    const std::vector<Case> cases = {
        {"early release", {}, true, 1},
        {"leaving the tile", {300, 0}, false, 0},
        {"moving past the drag threshold on the tile (still a tap)", {0, 30}, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UiTestScene scene;
        TileFixture f(scene);
        f.Press();
        // The press is still short of the threshold here. The further second would take a held
        // press to 1.3, so a count of 0 shows that it was cancelled and not merely late.
        scene.runtime.Advance(0.3);
        if (c.release) scene.input.PointerUp(f.Center());
        if (c.moveBy != Vector2{}) scene.input.PointerMove(f.Center() + c.moveBy);
        scene.runtime.Advance(1);
        EXPECT_EQ(f.longPresses, 0);
        // The release happens where the pointer was moved to, which decides the click: none off
        // the tile, one while still on it.
        if (!c.release) scene.input.PointerUp(f.Center() + c.moveBy);
        EXPECT_EQ(f.clicks, c.clicks);
    }
}
