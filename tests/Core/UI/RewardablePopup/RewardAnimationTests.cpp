// The flying icons of a counter on the manual clock: the counter lifted onto the reward layer for
// 1.5 s, ten icons on the circle, their pop, their departures 30 ms apart and their arrival.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Core/UI/RewardablePopup/RewardAnimation.h"
#include "Core/Views/RootCanvas.h"
#include "Platform/Scene/SceneObject.h"
#include "support/PopupTestScene.h"

using namespace Platform;

namespace {

// Builds a header with the counter between two neighbours, so that a test can tell whether the
// counter returns to its exact place and not merely to its parent. The members depend on one
// another in the order of declaration: the scene comes first, then the header, its children and
// the animation.
class RewardAnimationTest : public ::testing::Test {
protected:
    TestSupport::PopupTestScene scene;
    SceneObject& header = scene.rootCanvas->ContentParent()->Object().CreateChild("Header");
    SceneObject& before = header.CreateChild("Before");
    SceneObject& counter = header.CreateChild("Counter");
    SceneObject& after = header.CreateChild("After");
    SceneObject& center = counter.CreateChild("Center");
    RewardAnimation& animation = counter.AddComponent<RewardAnimation>();

    void SetUp() override {
        counter.Transform().anchoredPosition = {300, 500};
        center.Transform().anchoredPosition = {20, 10};
        // The centre and the icon factory are filled in before Construct and the first frame, so
        // the animation is complete when it starts.
        animation.center = &center;
        animation.iconPrefab = [](RectTransform* parent, DiContainer&) {
            return &parent->Object().CreateChild("Icon");
        };
        animation.Construct(scene.rootCanvas, scene.container);
        animation.SetRandomSeed(7);
        scene.Frame(); // Start remembers the counter's place
    }

    // Collects the icons that still fly, in child order. The name test leaves out the Center
    // object, which is also a child of the counter. An icon that has arrived is no longer found,
    // so the tests read arrivals from a shrinking list.
    std::vector<RectTransform*> Icons() const {
        std::vector<RectTransform*> icons;
        for (int i = 0; i < counter.Transform().ChildCount(); ++i)
            if (RectTransform* child = counter.Transform().GetChild(i); child->Object().name() == "Icon")
                icons.push_back(child);
        return icons;
    }
    static float Distance(Vector2 a, Vector2 b) { return std::hypot(a.x - b.x, a.y - b.y); }
};

TEST_F(RewardAnimationTest, TenIconsPopOnTheCircleFlyInThirtyMillisecondsApartAndTheCounterComesBack) {
    const Vector2 onScreen = counter.Transform().position();
    auto run = animation.RunEnergyChangedAnimation(100);

    EXPECT_EQ(counter.Transform().Parent(), scene.rootCanvas->RewardParent()) << "lifted above the popups";
    // World positions are compared because the parent has changed; the anchored position alone
    // could differ for the same place on the screen.
    EXPECT_NEAR(Distance(counter.Transform().position(), onScreen), 0, 0.01f) << "in the same place";
    auto icons = Icons();
    ASSERT_EQ(icons.size(), 10u);
    for (RectTransform* icon : icons) {
        // The icons start on a circle of radius 100 around the centre, at scale zero, so nothing
        // is visible before the pop.
        EXPECT_NEAR(Distance(icon->anchoredPosition, center.Transform().anchoredPosition), 100, 0.01f);
        EXPECT_EQ(icon->localScale.x, 0);
    }

    scene.Advance(0.25);
    for (RectTransform* icon : Icons())
        EXPECT_NEAR(icon->localScale.x, 1.1f, 0.01f) << "popped up together";
    // Each leaves i x 30 ms after the pop and takes half a second: the first arrives at 0.7 s, the
    // last at 0.97 s. Frames are 1/60 s, so each time is within a frame or two.
    std::vector<double> arrivals;
    // A quarter of a second has already been advanced since the run began, so it is taken off to
    // measure all arrivals from the launch.
    const double start = scene.Now() - 0.25;
    // The time limit ends the loop if icons never arrive; the count of ten below then fails
    // instead of the test hanging.
    while (!Icons().empty() && scene.Now() - start < 1.2) {
        const std::size_t flying = Icons().size();
        scene.Frame();
        // Each icon missing after the frame is one arrival. If two vanish in the same frame, both
        // get that frame's time.
        for (std::size_t i = Icons().size(); i < flying; ++i)
            arrivals.push_back(scene.Now() - start);
    }
    ASSERT_EQ(arrivals.size(), 10u);
    EXPECT_NEAR(arrivals.front(), 0.70, 0.04);
    EXPECT_NEAR(arrivals.back(), 0.97, 0.04);
    // Arrivals are seen only at frame ends, so a gap of 30 ms shows up as one or two frames, 16.7
    // or 33.3 ms. The limit of 34 ms admits two frames but not three.
    for (std::size_t i = 1; i < arrivals.size(); ++i)
        EXPECT_LE(arrivals[i] - arrivals[i - 1], 0.034 + 1e-6) << "one after another, 30 ms apart";
    EXPECT_EQ(counter.Transform().Parent(), scene.rootCanvas->RewardParent()) << "still lifted until 1.5 s";
    EXPECT_LT(scene.Now() - start, 1.45);

    // Advances only what is left up to 1.55 s: after a last arrival at 0.98 s that is 0.57 s. The
    // counter is due back at 1.5 s.
    scene.Advance(1.55 - (scene.Now() - start));
    ASSERT_TRUE(run.IsCompleted());
    EXPECT_EQ(counter.Transform().Parent(), &header.Transform());
    EXPECT_EQ(counter.Transform().GetSiblingIndex(), 1) << "between its old neighbours again";
    EXPECT_NEAR(Distance(counter.Transform().position(), onScreen), 0, 0.01f);
}

// The first run covers 0 to 1.5 s and the second 1.0 to 2.5 s. At 1.0 s the first run's last icon,
// due at 0.97 s, is gone, so the ten counted belong to the second. At 1.55 s the second is only
// 0.55 s old, before its first arrival at 0.7 s.
TEST_F(RewardAnimationTest, TwoRunsOverlapAndTheFirstPutsTheCounterBackWhileTheSecondsIconsStillFly) {
    auto first = animation.RunEnergyChangedAnimation(100);
    scene.Advance(1.0);
    auto second = animation.RunEnergyChangedAnimation(100);
    EXPECT_EQ(Icons().size(), 10u);
    scene.Advance(0.55);
    EXPECT_TRUE(first.IsCompleted());
    EXPECT_EQ(counter.Transform().Parent(), &header.Transform());
    EXPECT_FALSE(Icons().empty()) << "the second run's icons go on";
    scene.Advance(1.0);
    EXPECT_TRUE(second.IsCompleted());
    EXPECT_TRUE(Icons().empty());
    // The second run began with the counter already lifted, yet it too must end with the counter
    // under the header and not on the reward layer.
    EXPECT_EQ(counter.Transform().Parent(), &header.Transform());
}

} // namespace
