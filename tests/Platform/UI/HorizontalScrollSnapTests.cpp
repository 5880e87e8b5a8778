/*
 * Drives a paged scroll view with simulated drags and direct page requests, and checks where its
 * content comes to rest. SnapView builds the view, logs page changes and runs one frame so that
 * the pages are laid out before a test starts. The current page switches as soon as a target is
 * chosen, while the content travels there over later frames; tests that need the final position
 * call Settle() first. Page n is at rest when the content stands at x = -1080 * n.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Platform/Tween/SceneTweens.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/HorizontalScrollSnap.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Mask.h"
#include "Platform/UI/ScrollRect.h"
#include "support/UiTestScene.h"

using namespace Platform;
using TestSupport::UiTestScene;

namespace {

constexpr float PageWidth = 1080;

// A full-width 600 tall snapping scroll view at the bottom of the screen with `pages` pages; the
// first page holds a button at its centre.
struct SnapView {
    // Members are initialised in declaration order and the later ones are built from the earlier
    // ones, so the scene has to come first and each parent before its children. The subscriptions
    // come last and therefore go first, before the counters and the scene that their listeners
    // touch.
    UiTestScene scene;
    TweenManager& tweens = SceneTweens::Install(scene.runtime);
    SceneObject& root = scene.Place("Snap", 0, 0, PageWidth, 600);
    SceneObject& viewport = root.CreateChild("Viewport");
    SceneObject& content = viewport.CreateChild("Content");
    ScrollRect& scroll = root.AddComponent<ScrollRect>();
    HorizontalScrollSnap& snap = root.AddComponent<HorizontalScrollSnap>();
    std::vector<int> changes;
    int clicks = 0;
    Subscription clicked;
    Subscription changed;

    explicit SnapView(int pages) {
        // The clear colour hides the images, but they still have to take the pointer: a 400 pixel
        // drag to the left starts at x = 740, outside the button.
        root.AddComponent<Image>().color = Color::Clear();
        viewport.Transform().StretchToParent();
        viewport.AddComponent<Mask>();
        scroll.SetContent(&content.Transform());
        scroll.SetViewport(&viewport.Transform());
        scroll.vertical = false;
        for (int i = 0; i < pages; ++i)
            AddPage();
        if (pages > 0) {
            // The item spans 390 to 690 and 200 to 400, which puts its centre at (540, 300), the
            // point the button test taps.
            SceneObject& item = scene.Place("Item", 390, 200, 300, 200, content.Children().front().get());
            item.AddComponent<Image>();
            clicked = item.AddComponent<Button>().onClick.AddListener([this] { ++clicks; });
        }
        // Listening starts before the first frame, so the exact lists in the tests also show that
        // opening on page 0 is not reported as a change.
        changed = snap.onPageChanged.AddListener([this](int page) { changes.push_back(page); });
        scene.Frame();
    }
    SceneObject& AddPage() {
        SceneObject& page = content.CreateChild("Page");
        page.AddComponent<Image>().color = Color::Clear();
        return page;
    }
    float X() const { return content.Transform().anchoredPosition.x; }
    // A drag across the middle of the view by dx screen pixels (positive to the right).
    void Drag(float dx, double seconds) {
        // The path is centred on x = 540, so dx = -400 runs from 740 to 340 and stays inside the
        // view at half its height.
        scene.input.Drag({540 - dx / 2, 300}, {540 + dx / 2, 300}, seconds);
    }
    // One second has to outlast the snap animation; a longer animation would break the tests that
    // read the final position.
    void Settle() { scene.runtime.Advance(1); }
};

} // namespace

TEST(HorizontalScrollSnap, SwipesAndFlicksGoToTheNeighbourAndShortDragsSnapBack) {
    struct Case {
        const char* name;
        int from;
        float dx;
        double seconds;
        int expected;
    };
    // The cases bracket two triggers. 400 pixels in 0.5 s turn the page by distance, and 100
    // pixels in 0.05 s by their speed of 2000 pixels per second. The same 100 pixels in 0.5 s, at
    // 200 per second, satisfy neither. At both ends a full swipe has no neighbour to go to and
    // returns.
    const Case cases[] = {
        {"a slow swipe to the left, past the distance", 1, -400, 0.5, 2},
        {"a slow swipe to the right, past the distance", 1, 400, 0.5, 0},
        {"a short quick flick to the left", 1, -100, 0.05, 2},
        {"a short quick flick to the right", 1, 100, 0.05, 0},
        {"a short slow drag", 1, -100, 0.5, 1},
        {"a swipe past the first page", 0, 400, 0.5, 0},
        {"a swipe past the last page", 2, -400, 0.5, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SnapView view(3);
        view.snap.GoToPage(c.from, false);
        // Drops the change raised by moving to the starting page, so the log holds what the drag
        // causes.
        view.changes.clear();

        view.Drag(c.dx, c.seconds);
        EXPECT_EQ(view.snap.CurrentPage(), c.expected);
        EXPECT_TRUE(view.snap.IsSnapping()) << "animated, not a jump";
        view.Settle();
        EXPECT_FALSE(view.snap.IsSnapping());
        EXPECT_FLOAT_EQ(view.X(), -PageWidth * static_cast<float>(c.expected));
        EXPECT_EQ(view.scroll.velocity, Vector2{}) << "no fling after the snap";
        if (c.expected == c.from) {
            EXPECT_TRUE(view.changes.empty());
        } else {
            EXPECT_EQ(view.changes, std::vector<int>{c.expected}) << "raised once";
        }
    }
}

TEST(HorizontalScrollSnap, GoToPageMovesAtOnceOrAnimatedAndReportsEachChangeOnce) {
    SnapView view(3);
    EXPECT_EQ(view.snap.PageCount(), 3);

    view.snap.GoToPage(2, false);
    EXPECT_FLOAT_EQ(view.X(), -2 * PageWidth);
    EXPECT_EQ(view.snap.CurrentPage(), 2);

    view.snap.GoToPage(0);
    EXPECT_EQ(view.snap.CurrentPage(), 0) << "the page it heads for";
    view.scene.Frame();
    EXPECT_LT(view.X(), 0) << "on its way";
    EXPECT_GT(view.X(), -2 * PageWidth);
    view.Settle();
    EXPECT_FLOAT_EQ(view.X(), 0);

    // Asking for the page already shown adds nothing to the log, so the final list holds four
    // changes for five requests. Page 7 is clamped to 2 and page -3 to 0.
    view.snap.GoToPage(0);
    view.snap.GoToPage(7, false);
    EXPECT_EQ(view.snap.CurrentPage(), 2) << "clamped to the last page";
    view.snap.GoToPage(-3, false);
    EXPECT_EQ(view.changes, (std::vector<int>{2, 0, 2, 0}));
}

TEST(HorizontalScrollSnap, WithoutPagesNothingMovesOrSnaps) {
    SnapView view(0);
    view.Drag(-400, 0.5);
    view.snap.GoToPage(2);
    view.Settle();
    EXPECT_EQ(view.snap.PageCount(), 0);
    EXPECT_EQ(view.snap.CurrentPage(), 0);
    EXPECT_FALSE(view.snap.IsSnapping());
    // With no pages there is no page extent to divide by, and a division by zero would show up
    // here as infinity or NaN.
    EXPECT_TRUE(std::isfinite(view.X()));
    EXPECT_TRUE(view.changes.empty());
}

TEST(HorizontalScrollSnap, ThePagesFollowTheChildrenAndTheCurrentPageStaysAmongThem) {
    SnapView view(3);
    view.snap.GoToPage(2, false);

    SceneObject& added = view.AddPage();
    view.scene.Frame();
    EXPECT_EQ(view.snap.PageCount(), 4);
    EXPECT_FLOAT_EQ(added.Transform().anchoredPosition.x, 3 * PageWidth);
    EXPECT_FLOAT_EQ(added.Transform().Size().x, PageWidth);
    EXPECT_FLOAT_EQ(view.X(), -2 * PageWidth) << "a new page does not move the view";

    // Of four pages, one is destroyed and the one on show is hidden. Two remain, so the current
    // index 2 falls back to 1 and the content moves with it at once.
    added.Destroy();
    view.content.Children()[2]->SetActive(false); // a hidden page is no page
    view.scene.Frame();
    EXPECT_EQ(view.snap.PageCount(), 2);
    EXPECT_EQ(view.snap.CurrentPage(), 1) << "the last page left";
    EXPECT_FLOAT_EQ(view.X(), -PageWidth);

    for (const auto& page : view.content.Children())
        page->SetActive(false);
    view.scene.Frame();
    EXPECT_EQ(view.snap.CurrentPage(), 0);
    EXPECT_FLOAT_EQ(view.X(), 0);
    // Adding a page left the index alone and so is missing here; losing pages reported 1 and then
    // 0.
    EXPECT_EQ(view.changes, (std::vector<int>{2, 1, 0}));
}

TEST(HorizontalScrollSnap, AButtonOnAPageTakesATapAndHandsADragToTheSnap) {
    SnapView view(2);
    const Vector2 button{540, 300};
    view.scene.input.Tap(button);
    EXPECT_EQ(view.clicks, 1);
    EXPECT_EQ(view.snap.CurrentPage(), 0);

    // The drag starts on the button itself. The press has to pass to the scroll view above it,
    // which turns the page, and the release must not count as a second click.
    view.scene.input.Drag(button, button - Vector2{400, 0}, 0.5);
    EXPECT_EQ(view.clicks, 1) << "the drag took the press";
    EXPECT_EQ(view.snap.CurrentPage(), 1);
}
