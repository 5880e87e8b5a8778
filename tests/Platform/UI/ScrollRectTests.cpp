/*
 * Drives a ScrollRect through its pointer handlers, setters and hand-stepped frames, without an
 * input system in between. Each test builds its own ScrollView, whose listener collects the
 * reported normalized positions in values. Handlers change the content's anchored position and the
 * velocity, and the frames that follow carry on a fling, spring back from an edge and report
 * movement. A drag is Press, OnBeginDrag, then OnDrag and a frame in turn, and it stays open until
 * Release.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Platform/Scene/Runtime.h"
#include "Platform/UI/ContentSizeFitter.h"
#include "Platform/UI/LayoutElement.h"
#include "Platform/UI/Mask.h"
#include "Platform/UI/ScrollRect.h"
#include "Platform/UI/VerticalLayoutGroup.h"

using namespace Platform;

namespace {

constexpr double Frame = 1 / 60.0;

// A 300 x 400 scroll view in the middle of a 1000 x 1000 screen (x 350..650, y 300..700) with a
// content 1000 tall pinned to the top of the viewport: 600 of it hidden.
struct ScrollView {
    std::vector<Platform::Subscription> subscriptions;
    // Declared ahead of the references below, because members are initialised in declaration order
    // and each object is created from the one before it.
    Runtime runtime{{1000, 1000}};
    SceneObject& root = runtime.GetScene().CreateObject("Scroll");
    SceneObject& viewport = root.CreateChild("Viewport");
    SceneObject& content = viewport.CreateChild("Content");
    ScrollRect& scroll = root.AddComponent<ScrollRect>();
    std::vector<Vector2> values;
    PointerEventData pointer;

    ScrollView() {
        root.Transform().sizeDelta = {300, 400};
        viewport.Transform().StretchToParent();
        viewport.AddComponent<Mask>();
        RectTransform& c = content.Transform();
        // Anchors on the viewport's top edge with the pivot at the content's top make
        // anchoredPosition.y the distance scrolled: 0 shows the top and 1000 - 400 = 600 the
        // bottom. The width stretches, so sizeDelta.x of 0 means as wide as the viewport.
        c.anchorMin = {0, 1};
        c.anchorMax = {1, 1};
        c.pivot = {0.5f, 1};
        c.sizeDelta = {0, 1000};
        scroll.SetContent(&c);
        scroll.SetViewport(&viewport.Transform());
        scroll.horizontal = false;
        // The listener captures this, so a ScrollView has to stay where it was built.
        subscriptions.push_back(
            scroll.onValueChanged.AddListener([this](Vector2 v) { values.push_back(v); }));
    }

    Vector2& Position() { return content.Transform().anchoredPosition; }
    float Y() { return Position().y; }

    // Sets both positions, so that a drag is measured from this point. The default is the middle
    // of the view on the screen.
    void Press(Vector2 at = {500, 500}) {
        pointer.position = pointer.pressPosition = at;
        scroll.OnInitializePotentialDrag(pointer);
    }
    // Press, then move by delta over whole frames, the pointer moving before each frame.
    void Drag(Vector2 delta, int frames) {
        Press();
        scroll.OnBeginDrag(pointer);
        for (int i = 0; i < frames; ++i) {
            // The movement is split evenly: {0, 100} over 20 frames gives 5 units a frame, or 300
            // a second. OnDrag comes before the frame so that the frame sees the new position when
            // it works out the velocity.
            pointer.delta = delta * (1.f / static_cast<float>(frames));
            pointer.position += pointer.delta;
            scroll.OnDrag(pointer);
            runtime.Frame(Frame);
        }
    }
    void Release() { scroll.OnEndDrag(pointer); }
    // An exact comparison: a velocity that only came close to zero would not count as rest.
    bool AtRest() const { return scroll.velocity == Vector2{}; }
};

} // namespace

TEST(ScrollRect, DragThenInertiaComesToRestAtExactlyZeroVelocity) {
    ScrollView view;
    view.runtime.Frame(Frame);
    EXPECT_EQ(view.values.size(), 1u) << "the first frame reports the starting state";
    view.runtime.Advance(0.5);
    ASSERT_EQ(view.values.size(), 1u) << "nothing moved";
    // Drops the starting report, so that the count below covers the drag alone, one report for
    // each frame that moved.
    view.values.clear();

    view.Drag({0, 100}, 20);
    EXPECT_FLOAT_EQ(view.Y(), 100) << "the content follows the finger";
    EXPECT_EQ(view.values.size(), 20u);
    const float releaseVelocity = view.scroll.velocity.y;
    EXPECT_GT(releaseVelocity, 250) << "about 300 units per second, eased in";

    view.Release();
    view.runtime.Frame(Frame);
    // One frame of decay at the default rate leaves 0.135^(1/60), about 0.967, of the speed.
    EXPECT_NEAR(view.scroll.velocity.y, releaseVelocity * std::pow(0.135f, 1 / 60.f), 1e-3);
    ASSERT_TRUE(view.runtime.RunUntil([&] { return view.AtRest(); }, 10));
    EXPECT_EQ(view.scroll.velocity, Vector2{});
    const float rest = view.Y();
    // A release at 250 to 300 units per second coasts about 125 to 150 further from 100. Staying
    // below 600 shows that deceleration ended the movement and not the bottom edge.
    EXPECT_GT(rest, 200);
    EXPECT_LT(rest, 600);

    const auto reported = view.values.size();
    view.runtime.Advance(1);
    EXPECT_EQ(view.Y(), rest);
    EXPECT_EQ(view.values.size(), reported) << "no reports at rest";
    // The normalized position is 1 at the top and 0 at the bottom, so the reports fall while Y
    // grows over the 600 hidden units.
    EXPECT_NEAR(view.scroll.verticalNormalizedPosition(), 1 - rest / 600, 1e-5);
    EXPECT_EQ(view.values.back().y, view.scroll.verticalNormalizedPosition());
    for (size_t i = 1; i < view.values.size(); ++i)
        ASSERT_LT(view.values[i].y, view.values[i - 1].y) << "moving down the content, report " << i;
}

TEST(ScrollRect, DecelerationFollowsFrameTimeNotFrameCount) {
    struct Case {
        int fps;
        float decelerationRate;
    };
    // One rate at three frame rates must give the same result; the last case shows that the rate
    // itself counts.
    const Case cases[] = {{30, 0.135f}, {60, 0.135f}, {120, 0.135f}, {60, 0.5f}};
    for (const auto& c : cases) {
        ScrollView view;
        view.runtime.SetTargetFrameRate(c.fps);
        view.scroll.decelerationRate = c.decelerationRate;
        view.scroll.velocity = {0, 1000};
        view.runtime.Advance(0.5);
        // Half a second leaves the square root of the rate: about 367 for 0.135 and 707 for 0.5.
        EXPECT_NEAR(view.scroll.velocity.y, 1000 * std::sqrt(c.decelerationRate), 0.5) << c.fps << " fps";
        // Travelled: the integral of 1000 r^t over half a second, within a frame's worth of error.
        const float distance = 1000 * (1 - std::sqrt(c.decelerationRate)) / -std::log(c.decelerationRate);
        // About 316 units for 0.135 and 423 for 0.5, both short of the edge at 600, so no edge
        // disturbs the measurement. The tolerance is the distance covered in one frame at the
        // starting speed.
        EXPECT_NEAR(view.Y(), distance, 1000.f / static_cast<float>(c.fps)) << c.fps << " fps";
    }
}

TEST(ScrollRect, ClampedMovementStopsAtTheEdges) {
    ScrollView view;
    view.scroll.movementType = ScrollRect::MovementType::Clamped;
    // A negative y drags the content down, away from the top edge, where clamping leaves it no
    // room.
    view.Drag({0, -100}, 10);
    EXPECT_EQ(view.Y(), 0) << "the top edge holds";
    view.Release();
    EXPECT_EQ(view.scroll.verticalNormalizedPosition(), 1);

    // Unhindered, this fling would cover about 1580 units in half a second, far more than the 600
    // there are.
    view.scroll.velocity = {0, 5000};
    view.runtime.Advance(0.5);
    EXPECT_NEAR(view.Y(), 600, 1e-3) << "stopped at the bottom edge";
    EXPECT_EQ(view.scroll.velocity, Vector2{}) << "the edge ends the fling";
    EXPECT_NEAR(view.scroll.verticalNormalizedPosition(), 0, 1e-5);
}

TEST(ScrollRect, ElasticOverscrollSpringsBackOntoTheEdge) {
    ScrollView view;
    view.Drag({0, -200}, 10);
    // Pulled 200 past the top of a 400 high view, the content follows only part of the way.
    const float pulled = (1 - 1 / (200 * 0.55f / 400 + 1)) * 400;
    // The pull works out as 200 * 0.55 / 400 = 0.275, then 1 - 1 / 1.275 = 0.216 of the view's
    // height, about 86 units for 200 of finger movement.
    EXPECT_NEAR(view.Y(), -pulled, 0.01);
    view.Release();
    ASSERT_TRUE(view.runtime.RunUntil([&] { return view.AtRest(); }, 1));
    EXPECT_NEAR(view.Y(), 0, 1e-3);
    EXPECT_EQ(view.scroll.verticalNormalizedPosition(), 1);

    view.scroll.velocity = {0, 5000};
    // Stops the clock while the fling is still out past the edge; left free it would cover about
    // 820 units by now.
    view.runtime.Advance(0.2);
    EXPECT_GT(view.Y(), 600) << "a fast fling runs past the bottom";
    ASSERT_TRUE(view.runtime.RunUntil([&] { return view.AtRest(); }, 2));
    EXPECT_NEAR(view.Y(), 600, 1e-3);
    const float rest = view.Y();
    view.runtime.Advance(0.5);
    EXPECT_EQ(view.Y(), rest) << "at rest on the edge, not creeping towards it";
}

TEST(ScrollRect, NormalizedPositionRoundTripsAndShortContentReadsAsStart) {
    struct Case {
        std::string name;
        bool horizontal;
        float length; // of the content along the axis; the view is 300 wide, 400 high
        float set;
        float read;
        float position; // of the content's anchored position along the axis
    };
    // Hidden length is content minus view. A vertical quarter lies (1 - 0.25) * 600 = 450 down,
    // and -0.5 gives 1.5 * 600 = 900, since setting does not clamp. Horizontally 0.25 * (900 -
    // 300) = 150, negative because the content moves left. With nothing hidden the position reads
    // as the start, 1 vertically and 0 horizontally, whatever was set.
    const Case cases[] = {
        {"vertical top", false, 1000, 1, 1, 0},
        {"vertical quarter", false, 1000, 0.25f, 0.25f, 450},
        {"vertical bottom", false, 1000, 0, 0, 600},
        {"vertical past the bottom", false, 1000, -0.5f, -0.5f, 900},
        {"horizontal quarter", true, 900, 0.25f, 0.25f, -150},
        {"vertical short content", false, 200, 0.3f, 1, 0},
        {"vertical as long as the view", false, 400, 0, 1, 0},
        {"horizontal short content", true, 100, 0.7f, 0, 0},
    };
    for (const auto& c : cases) {
        ScrollView view;
        RectTransform& content = view.content.Transform();
        if (c.horizontal) {
            view.scroll.horizontal = true;
            view.scroll.vertical = false;
            // Pinned to the left edge with the pivot there too, so that anchoredPosition.x is 0 at
            // the start.
            content.anchorMin = {0, 0};
            content.anchorMax = {0, 1};
            content.pivot = {0, 0.5f};
            content.sizeDelta = {c.length, 0};
        } else {
            content.sizeDelta = {0, c.length};
        }
        view.scroll.velocity = {30, 30};
        if (c.horizontal)
            view.scroll.SetHorizontalNormalizedPosition(c.set);
        else
            view.scroll.SetVerticalNormalizedPosition(c.set);
        const float read = c.horizontal ? view.scroll.horizontalNormalizedPosition()
                                        : view.scroll.verticalNormalizedPosition();
        EXPECT_NEAR(read, c.read, 1e-5) << c.name;
        EXPECT_NEAR(c.horizontal ? content.anchoredPosition.x : content.anchoredPosition.y, c.position, 1e-3)
            << c.name;
        // Where the content stays at 0 nothing has jumped, so the velocity is left unchecked.
        if (c.position != 0) {
            EXPECT_EQ(c.horizontal ? view.scroll.velocity.x : view.scroll.velocity.y, 0)
                << c.name << ": a jump stops the fling";
        }
        view.runtime.Frame(Frame);
        ASSERT_EQ(view.values.size(), 1u) << c.name;
        // With no hidden length, dividing by it would produce NaN in the report.
        EXPECT_FALSE(std::isnan(view.values[0].x) || std::isnan(view.values[0].y)) << c.name;
    }
}

TEST(ScrollRect, PressStopsAFlingWheelScrollsAndOnlyEnabledAxesMove) {
    ScrollView view;
    view.scroll.velocity = {0, 1000};
    view.runtime.Frame(Frame);
    const float moving = view.Y();
    view.Press();
    EXPECT_EQ(view.scroll.velocity, Vector2{});
    view.runtime.Advance(0.2);
    EXPECT_EQ(view.Y(), moving) << "the finger stopped it";

    view.scroll.scrollSensitivity = 50;
    view.scroll.OnScroll(view.pointer, {0, -1});
    EXPECT_FLOAT_EQ(view.Y(), moving + 50) << "wheel towards the user shows what lies below";
    view.scroll.OnScroll(view.pointer, {2, 0});
    // The sideways 2 counts as 2 * 50 = 100 on the vertical axis, on top of the 50 from before,
    // and with the opposite sign to a vertical wheel.
    EXPECT_FLOAT_EQ(view.Y(), moving + 150) << "a sideways wheel scrolls a vertical-only view";

    view.scroll.movementType = ScrollRect::MovementType::Clamped;
    // Back to the top by hand, so that the wheel turn of 3 would lead to -150 without the clamp.
    view.Position().y = 0;
    view.scroll.OnScroll(view.pointer, {0, 3});
    EXPECT_EQ(view.Y(), 0) << "clamped at the top";

    view.Drag({80, 40}, 4);
    EXPECT_EQ(view.Position().x, 0) << "the horizontal axis is off";
    EXPECT_FLOAT_EQ(view.Y(), 40);
    view.Release();
    view.scroll.StopMovement();
    EXPECT_EQ(view.scroll.velocity, Vector2{});
}

TEST(ScrollRect, PendingContentLayoutIsDoneBeforeBoundsAreRead) {
    ScrollView view;
    RectTransform& content = view.content.Transform();
    // Starts with no height, so the scroll range exists only once the fitter has summed the ten
    // rows of 100.
    content.sizeDelta.y = 0;
    auto& group = view.content.AddComponent<VerticalLayoutGroup>();
    group.childControlHeight = true;
    group.childForceExpandHeight = false;
    view.content.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 10; ++i)
        view.content.CreateChild("Row").AddComponent<LayoutElement>().SetPreferredHeight(100);

    // No frame has run since the rows were added, so the setter has to bring the layout up to date
    // itself. Reading the old height of 0, it would take the content for shorter than the view and
    // leave it at the top.
    view.scroll.SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(content.rect().height, 1000);
    EXPECT_NEAR(view.Y(), 600, 1e-3);
}
