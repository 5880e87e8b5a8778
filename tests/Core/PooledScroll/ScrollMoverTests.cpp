#include <gtest/gtest.h>

#include <vector>

#include "Core/PooledScroll/IMovableScroll.h"
#include "Core/PooledScroll/INavigationScroll.h"
#include "Core/PooledScroll/ScrollMoverBehaviour.h"
#include "Core/PooledScroll/ScrollNavigationBehaviour.h"
#include "Core/PooledScroll/ScrollOffsets.h"
#include "Core/PooledScroll/ScrollSnapRules.h"
#include "Platform/Scene/Runtime.h"

using namespace Platform;

namespace {

// A list of equal rows over offsets alone: 100 long, spacing 10, a viewport of 300.
struct OffsetsScroll : Component, IMovableScroll, INavigationScroll {
    ScrollOffsets offsets{10, 100, 10};
    float viewport = 300;
    float position = 0;
    std::vector<float> positions;

    int ObjectsCount() const override { return offsets.Count(); }
    float AxisPosition() const override { return position; }
    float GetScrollEndPosition() const override { return position + viewport; }
    int GetIndexAtPosition(float p) const override { return offsets.IndexAtPosition(p, 0); }
    float GetPositionByIndex(int index) const override {
        return offsets.PositionByIndex(index, viewport, 0, 10, offsets.Length() - viewport);
    }
    void UpdateAxisPosition(float p) override {
        position = p;
        positions.push_back(p);
    }
};

struct MoverTest : ::testing::Test {
    Runtime runtime; // 60 frames per second
    SceneObject& node = runtime.GetScene().CreateObject("List");
    OffsetsScroll& scroll = node.AddComponent<OffsetsScroll>();
    ScrollMoverBehaviour& mover = node.AddComponent<ScrollMoverBehaviour>();
    void Frame() {
        runtime.Manual()->Advance(1.0 / 60);
        runtime.Frame(1.0 / 60);
    }
};

} // namespace

TEST_F(MoverTest, MovesLinearlyFrameByFrameAndEndsExactlyOnThePoint) {
    scroll.position = 40;
    auto move = mover.MoveTo(340, 0.5f, {});
    for (int frame = 0; frame < 40 && !move.IsCompleted(); ++frame)
        Frame();
    ASSERT_TRUE(move.IsCompleted());
    ASSERT_EQ(scroll.positions.size(), 31u) << "30 steps at 60 frames per second, then the point";
    for (std::size_t k = 0; k < 30; ++k)
        EXPECT_NEAR(scroll.positions[k], 40 + (k / 30.0) * 300, 1e-3) << "frame " << k;
    EXPECT_FLOAT_EQ(scroll.positions.back(), 340);
}

TEST_F(MoverTest, StopEndsOnThePointAtTheNextFrameAndATimeOfZeroGoesStraightThere) {
    auto move = mover.MoveTo(300, 1, {});
    Frame();
    mover.StopMove();
    Frame();
    EXPECT_TRUE(move.IsCompleted());
    EXPECT_FLOAT_EQ(scroll.position, 300);

    auto now = mover.MoveTo(120, 0, {});
    EXPECT_TRUE(now.IsCompleted());
    EXPECT_EQ(scroll.positions.back(), 120);
}

TEST_F(MoverTest, ANewMoveEndsTheOldOneWhereItIs) {
    auto first = mover.MoveTo(600, 1, {});
    Frame();
    auto second = mover.MoveTo(0, 0.1f, {});
    for (int frame = 0; frame < 10; ++frame)
        Frame();
    EXPECT_TRUE(first.IsCompleted());
    EXPECT_TRUE(second.IsCompleted());
    EXPECT_FLOAT_EQ(scroll.position, 0);
    EXPECT_EQ(std::count(scroll.positions.begin(), scroll.positions.end(), 600.f), 0)
        << "the old move never jumps to its own point";
}

TEST_F(MoverTest, ACancelledMoveLeavesTheScrollWhereItWas) {
    CancellationTokenSource source;
    auto move = mover.MoveTo(300, 1, source.Token());
    Frame();
    const float reached = scroll.position;
    source.Cancel();
    Frame();
    ASSERT_TRUE(move.IsFaulted());
    EXPECT_THROW(move.Result(), OperationCanceledException);
    EXPECT_FLOAT_EQ(scroll.position, reached);
}

TEST_F(MoverTest, NavigationStepsTwoItemsFromTheEdgesOfTheView) {
    auto& navigation = node.AddComponent<ScrollNavigationBehaviour>();
    navigation.SetMover(&mover);
    navigation.SetMovingTime(0);
    struct Case {
        float position; // the view shows [position, position + 300]
        bool next;
        float target; // the scroll position after the step; the position itself when nothing moves
    };
    for (const Case& c : {
             Case{250, true, scroll.GetPositionByIndex(7)},  // item 5 at the far end
             Case{600, true, 600},                           // item 8 at the far end: 10 is past the list
             Case{250, false, scroll.GetPositionByIndex(0)}, // item 2 at the near end lands on the start
             Case{150, false, 150},                          // item 1 at the near end
         }) {
        scroll.position = c.position;
        (c.next ? navigation.Next({}) : navigation.Back({})).Forget();
        EXPECT_FLOAT_EQ(scroll.position, c.target) << (c.next ? "next" : "back") << " from " << c.position;
    }
    EXPECT_FLOAT_EQ(scroll.GetPositionByIndex(7), 670);
}

TEST(ScrollSnapRules, SnapsOnlyASlowFlingThatNobodyDrags) {
    struct Case {
        bool drag, snapping;
        float velocity;
        bool allowed;
    };
    for (const Case& c :
         {Case{false, false, 0, false}, Case{false, false, 49, true}, Case{false, false, -50, true},
          Case{false, false, 51, false}, Case{true, false, 10, false}, Case{false, true, 10, false}})
        EXPECT_EQ(ScrollSnapRules::IsAllowed(c.drag, c.snapping, c.velocity, 50), c.allowed)
            << "drag " << c.drag << " snapping " << c.snapping << " velocity " << c.velocity;
}

TEST(ScrollSnapRules, TargetsTheCentredItemOrOneFurtherAlongTheFling) {
    Runtime runtime;
    auto& scroll = runtime.GetScene().CreateObject("List").AddComponent<OffsetsScroll>();
    // Item i spans 110i .. 110i + 100; in a viewport of 300 it is centred at position 110i - 100.
    struct Case {
        float viewport;
        float position;
        float velocity;
        std::optional<float> target;
    };
    for (const Case& c : {
             Case{300, 440, 10, 450},        // middle 590 on item 5, 10 ahead: centre it
             Case{300, 400, -10, 450},       // item 5 lies ahead while the fling goes back: centre it
             Case{300, 480, -10, 560},       // the fling has carried the list 30 past item 5: item 6
             Case{300, 400, 10, 340},        // item 5 lies 50 ahead against the fling: item 4
             Case{100, 0, 10, std::nullopt}, // the middle is on item 0: no snap
             Case{100, 60, 10, 110},         // a step back from item 1 would be item 0: stay on 1
             Case{300, 680, -10, 670},       // item 7 centred at 670, only 10 behind: no step
             Case{300, 700, -10, 780},       // 30 behind item 7: item 8
         }) {
        scroll.viewport = c.viewport;
        scroll.position = c.position;
        EXPECT_EQ(ScrollSnapRules::FindTarget(scroll, c.velocity, 20), c.target)
            << "viewport " << c.viewport << " position " << c.position << " velocity " << c.velocity;
    }
}
