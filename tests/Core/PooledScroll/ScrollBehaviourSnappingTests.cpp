/*
 * Drives a real list, mover and snapping component frame by frame, and checks when a snap starts,
 * where it comes to rest and how it ends. A snap begins from the end of a drag, from a fling that
 * has slowed down, or from a direct call, and it glides the list until an item is centred. The
 * tests watch three things together: the before and after counters, the inertia flag and the list
 * position. Every snap that starts has to be matched by exactly one end, whether it finishes, is
 * stopped, is cancelled or loses its list to a reload.
 */
#include <gtest/gtest.h>

#include "Core/PooledScroll/ListScrollBehaviour.h"
#include "Core/PooledScroll/ScrollBehaviourSnapping.h"
#include "Core/PooledScroll/ScrollMoverBehaviour.h"
#include "Core/UI/TemplateKit.h"
#include "Platform/Scene/Runtime.h"
#include "Platform/UI/VerticalLayoutGroup.h"
#include "support/PooledListFakes.h"

using namespace Platform;

namespace {

// A list of 10 rows 100 high with spacing 10 in a viewport of 300, with a mover and snapping.
struct SnappingTest : ::testing::Test {
    std::vector<Platform::Subscription> subscriptions;
    Runtime runtime;
    SceneObject& view = runtime.GetScene().CreateObject("List");
    TemplateKit::VerticalList rows = TemplateKit::MakeVerticalList(view, 10);
    SceneObject& content = rows.content.Object();
    ScrollRect& scrollRect = rows.scrollRect;
    ListScrollBehaviour& list = view.AddComponent<ListScrollBehaviour>();
    ScrollMoverBehaviour& mover = view.AddComponent<ScrollMoverBehaviour>();
    ScrollBehaviourSnapping& snapping = view.AddComponent<ScrollBehaviourSnapping>();
    TestSupport::NumberProvider& provider = view.AddComponent<TestSupport::NumberProvider>();
    TestSupport::NumberService service{10};
    int before = 0, after = 0;

    void SetUp() override {
        view.Transform().sizeDelta = {400, 300};
        list.SetScrollRect(&scrollRect);
        list.SetContentGroup(&rows.group);
        list.SetObjectSize({400, 100});
        snapping.SetScrollRect(&scrollRect);
        snapping.SetMover(&mover);
        // Speeds are compared with 200: the tests use 10 for a slow release and 600 for a fling
        // that must lose speed first.
        snapping.SetSnapVelocityThreshold(200);
        // A quarter of a second is 15 frames at 60 per second, so the tests that run 30 frames
        // leave ample room for a snap to finish.
        snapping.SetSnappingTime(0.25f);
        snapping.SetMinOffsetForNextStep(20);
        subscriptions.push_back(snapping.BeforeSnapping()->Subscribe([this] { ++before; }));
        subscriptions.push_back(snapping.AfterSnapping()->Subscribe([this] { ++after; }));
        provider.viewSize = {400, 100};
        provider.collectionScroll = &list;
        provider.service = &service;
        provider.Initialize();
        Frame();
    }
    // Moves the manual clock and the runtime on by the same step, clock first, so that timed waits
    // and frame updates stay in step.
    void Frame() {
        runtime.Manual()->Advance(1.0 / 60);
        runtime.Frame(1.0 / 60);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    // The numbers of the rows in sight, in sibling order.
    std::vector<int> Shown() const {
        std::vector<int> shown;
        for (const auto& child : content.Children())
            if (auto* number = child->GetComponent<TestSupport::NumberView>(); number && child->activeSelf())
                shown.push_back(number->shown);
        return shown;
    }
};

} // namespace

TEST_F(SnappingTest, AListAtRestIsNeverSnapped) {
    // 400 lies between the resting positions 340 and 450, so a snap would show up as a changed
    // position.
    list.UpdateAxisPosition(400);
    PointerEventData drag;
    snapping.OnBeginDrag(drag);
    scrollRect.velocity = {};
    snapping.OnEndDrag(drag);
    Frames(30);
    EXPECT_EQ(before, 0);
    EXPECT_FLOAT_EQ(list.AxisPosition(), 400);
}

TEST_F(SnappingTest, ADragThatEndsSlowlyGlidesToTheTargetWithInertiaOffMeanwhile) {
    // The middle of the view is 440 + 150 = 590, which falls on item 5 (550 to 650). Its centre
    // 600 minus 150 gives the target 450.
    list.UpdateAxisPosition(440);
    PointerEventData drag;
    snapping.OnBeginDrag(drag);
    scrollRect.velocity = {0, 10};
    snapping.OnEndDrag(drag);
    EXPECT_EQ(before, 1);
    EXPECT_TRUE(snapping.IsSnapping());
    // With inertia left on, the scroll rect would go on moving the content by its own velocity
    // while the snap sets the position.
    EXPECT_FALSE(scrollRect.inertia);
    Frames(30);
    EXPECT_FALSE(snapping.IsSnapping());
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(scrollRect.inertia) << "the list gets its inertia back";
    EXPECT_FLOAT_EQ(list.AxisPosition(), 450) << "item 5 centred";
    // Row 3 ends at 430 and row 4 covers 440 to 540, so at 450 row 4 is the first one in sight.
    EXPECT_EQ(list.CurrentStartIndex(), 4);
}

TEST_F(SnappingTest, ASlowFlingSnapsByItselfOnceItHasSlowedDown) {
    scrollRect.velocity = {0, 600};
    // No drag is involved here: the snap has to start from the frame updates once the speed has
    // dropped. 240 frames give it four seconds.
    Frames(240);
    EXPECT_GE(before, 1);
    EXPECT_EQ(before, after);
    const float position = list.AxisPosition();
    // Half the viewport of 300 is added to look up the item under the middle of the view.
    const int centred = list.GetIndexAtPosition(position + 150);
    EXPECT_NEAR(position, list.GetPositionByIndex(centred), 0.5f) << "comes to rest with an item centred";
}

TEST_F(SnappingTest, ANewDragEndsTheSnapAndACancelledSnapStillEndsAsASnap) {
    list.UpdateAxisPosition(440);
    scrollRect.velocity = {0, 10};
    auto first = snapping.SnapToNearest({});
    Frame();
    PointerEventData drag;
    snapping.OnBeginDrag(drag);
    // The drag ends the snap within the call itself; the flag, the counter and the inertia are
    // checked before another frame runs.
    EXPECT_FALSE(snapping.IsSnapping());
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(scrollRect.inertia);
    Frames(2);
    EXPECT_TRUE(first.IsCompleted());
    EXPECT_EQ(after, 1) << "the stopped snap does not end a second time";
    snapping.OnEndDrag(drag);

    CancellationTokenSource source;
    scrollRect.velocity = {0, 10};
    auto second = snapping.SnapToNearest(source.Token());
    ASSERT_TRUE(snapping.IsSnapping());
    Frame();
    source.Cancel();
    Frame();
    ASSERT_TRUE(second.IsFaulted());
    // Unlike a snap stopped by a drag, a cancelled one reports the cancellation to its caller, yet
    // it still raises the after event and restores inertia.
    EXPECT_THROW(second.Result(), OperationCanceledException);
    EXPECT_FALSE(snapping.IsSnapping());
    EXPECT_EQ(after, 2);
    EXPECT_TRUE(scrollRect.inertia);
}

TEST_F(SnappingTest, AReloadDuringASnapEndsTheSnapWithTheListAtItsNewStart) {
    service.count = 10000;
    provider.Reinitialize();
    list.UpdateAxisPosition(550000);
    scrollRect.velocity = {0, 10};
    auto snap = snapping.SnapToNearest({});
    ASSERT_TRUE(snapping.IsSnapping());
    Frame();
    // Five rows are only 540 long, so the snap's target near 550000 no longer exists. The reload
    // has to win and leave the list at 0.
    service.count = 5;
    provider.Reinitialize();
    Frames(30);
    EXPECT_TRUE(snap.IsCompleted());
    EXPECT_FALSE(snapping.IsSnapping());
    EXPECT_EQ(after, before);
    EXPECT_TRUE(scrollRect.inertia);
    EXPECT_FLOAT_EQ(list.AxisPosition(), 0);
    EXPECT_FLOAT_EQ(scrollRect.verticalNormalizedPosition(), 1);
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2}));
}

TEST_F(SnappingTest, ADisposeDuringAMoveEndsTheMoveWhereTheListIs) {
    service.count = 1000;
    provider.Reinitialize();
    auto move = mover.MoveTo(50000, 1, {});
    Frames(3);
    const float reached = list.AxisPosition();
    ASSERT_GT(reached, 0);
    list.Dispose();
    // 70 frames exceed the one second the move was given, so a move that was still running would
    // have left the reached position by now.
    Frames(70);
    EXPECT_TRUE(move.IsCompleted());
    EXPECT_FLOAT_EQ(list.AxisPosition(), reached);
}
