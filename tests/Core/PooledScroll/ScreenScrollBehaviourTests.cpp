/*
 * Checks a scroll that shows a single item at a time and moves between items through asynchronous
 * callbacks. The fixture puts the callbacks, the scroll and a provider on one scene object and
 * backs the provider with a counted number service. The provider fills the scroll, the scroll
 * calls the callbacks on opening, moving and refusing, and its events are collected beside the
 * callback log. A test therefore calls Initialize first, then moves, and compares both records as
 * exact lines in order. The last test works without the fixture, to see what happens when there
 * are no callbacks.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Core/PooledScroll/IScrollCallbacks.h"
#include "Core/PooledScroll/ScreenScrollBehaviour.h"
#include "Platform/Scene/Runtime.h"
#include "support/PooledListFakes.h"

using namespace Platform;
using TestSupport::NumberProvider;
using TestSupport::NumberService;
using TestSupport::NumberView;

namespace {

// NumberView and IScrollableObject both declare Transform and Liveness, so the overrides here
// forward to NumberView to give both bases one answer. Play completes at once and so never holds
// up a move.
struct ScrollableNumberView : NumberView, IScrollableObject {
    RectTransform& Transform() const override { return NumberView::Transform(); }
    const LivenessToken& Liveness() const override { return NumberView::Liveness(); }
    Task<> Play(std::string, CancellationToken) override { return CompletedTask(); }
};

// Builds views that are also IScrollableObject, the type the callbacks take. A new object starts
// at the scene root; putting it under the container is left to others.
struct ScrollableProvider : NumberProvider {
    ItemView<int>* OnCreate() override {
        auto& node = Object().GetScene().CreateObject("Screen item");
        node.CreateChild("Label");
        return &node.AddComponent<ScrollableNumberView>();
    }
};

// Records the callbacks; a move can be held open and then finished or failed.
struct RecordingCallbacks : Component, IScrollCallbacks {
    std::vector<std::string> log;
    // While this is null, moves complete at once. When a test sets it, OnMove hands out its task,
    // and the move stays open until the test completes or fails it.
    std::unique_ptr<CompletionSource<>> pendingMove;

    // A cast across to the sibling base: the callbacks only get the interface, while the number is
    // kept in NumberView. As a reference cast it throws std::bad_cast for any other kind of view.
    static int Shown(IScrollableObject& o) { return dynamic_cast<NumberView&>(o).shown; }
    Task<> OnOpen(IScrollableObject& o, CancellationToken) override {
        log.push_back("open " + std::to_string(Shown(o)));
        return CompletedTask();
    }
    Task<> OnMove(bool toNext, IScrollableObject& active, IScrollableObject& next,
                  CancellationToken) override {
        // Logged before the pending task is returned, so the line is there even for a move that is
        // still open or later fails.
        log.push_back(std::string("move ") + (toNext ? "next " : "back ") + std::to_string(Shown(active)) +
                      " -> " + std::to_string(Shown(next)));
        if (pendingMove) return pendingMove->GetTask();
        return CompletedTask();
    }
    Task<> OnCantMove(bool toNext, IScrollableObject& active, CancellationToken) override {
        log.push_back(std::string("cant ") + (toNext ? "next " : "back ") + std::to_string(Shown(active)));
        return CompletedTask();
    }
};

struct ScreenScrollTest : ::testing::Test {
    std::vector<Platform::Subscription> subscriptions;
    Runtime runtime;
    SceneObject& screen = runtime.GetScene().CreateObject("Screen");
    // Nothing passes the callbacks to the scroll explicitly: sharing the scene object is their
    // only link.
    RecordingCallbacks& callbacks = screen.AddComponent<RecordingCallbacks>();
    ScreenScrollBehaviour& scroll = screen.AddComponent<ScreenScrollBehaviour>();
    ScrollableProvider& provider = screen.AddComponent<ScrollableProvider>();
    // Three items, so the indices run from 0 to 2 and a step forward from 2 has to be refused.
    NumberService service{3};
    std::vector<std::string> events;

    // Only wires things up. Initialize is left to the tests, so they can change the item count
    // first and see the "calculated" event themselves.
    void SetUp() override {
        provider.collectionScroll = &scroll;
        provider.service = &service;
        auto record = [this](std::string name) {
            // The name is captured by value because the parameter of the outer lambda is gone by
            // the time an event fires.
            return [this, name](const ScrollingEventArgs& e) {
                events.push_back(name + " " + std::to_string(e.StartIndex()) + "," +
                                 std::to_string(e.EndIndex()));
            };
        };
        subscriptions.push_back(scroll.ScrollStarted().Subscribe(record("started")));
        subscriptions.push_back(scroll.ScrollRangeChanged().Subscribe(record("range")));
        subscriptions.push_back(scroll.ScrollEnded().Subscribe(record("ended")));
        subscriptions.push_back(
            scroll.ContentCalculated().Subscribe([this] { events.push_back("calculated"); }));
    }
    int ShownIndex() { return scroll.CurrentStartIndex(); }
    // Returns the children in sibling order, which the failed-move test relies on. The container
    // must already exist, as the result of Find is used unchecked.
    std::vector<SceneObject*> ContainerChildren() {
        std::vector<SceneObject*> children;
        for (const auto& c : screen.Find(ScreenScrollBehaviour::ContainerName)->Children())
            children.push_back(c.get());
        return children;
    }
    // Empties the record while returning it, so each check sees only what happened since the
    // previous Take.
    template <class T> static std::vector<T> Take(std::vector<T>& v) { return std::exchange(v, {}); }
    using Lines = std::vector<std::string>;
};

} // namespace

TEST_F(ScreenScrollTest, ShowsOneItemOverTheWholeAreaAndOpensIt) {
    provider.Initialize();
    EXPECT_EQ(Take(events), (Lines{"calculated"}));
    auto* container = screen.Find("ScreensContainer");
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->Transform().anchorMax, (Vector2{1, 1}));
    EXPECT_EQ(scroll.ActiveObjects(), 1);
    EXPECT_EQ(scroll.CurrentEndIndex(), 0);
    scroll.Show({}).Forget();
    // The log has not been taken before, so this exact match also shows that Initialize alone
    // opens nothing.
    EXPECT_EQ(Take(callbacks.log), (Lines{"open 0"}));
}

TEST_F(ScreenScrollTest, MovesWithinTheListAndRefusesMovesOutsideIt) {
    provider.Initialize();
    // Starts from the last item; what this jump records is dropped so that the checks below see
    // only the later moves.
    scroll.ScrollTo(2, false, {}).Forget();
    Take(events);
    Take(callbacks.log);

    scroll.ScrollNext({}).Forget();
    EXPECT_EQ(Take(callbacks.log), (Lines{"cant next 2"}));
    EXPECT_TRUE(events.empty());

    scroll.ScrollBack({}).Forget();
    EXPECT_EQ(Take(callbacks.log), (Lines{"move back 2 -> 1"}));
    // "started" still reports the old range 2,2, while "range" and "ended" report the new one.
    // Start and end are equal because one item is shown.
    EXPECT_EQ(Take(events), (Lines{"started 2,2", "range 1,1", "ended 1,1"}));
    EXPECT_EQ(ShownIndex(), 1);

    scroll.ScrollTo(-1, true, {}).Forget();
    EXPECT_EQ(Take(callbacks.log), (Lines{"cant back 1"}));
    // Asking for the index already shown is not a refusal. It runs a full move from 1 to 1, and an
    // equal index is reported as a move back.
    scroll.ScrollTo(1, true, {}).Forget();
    EXPECT_EQ(Take(callbacks.log), (Lines{"move back 1 -> 1"}))
        << "the shown index again makes a fresh holder";
    EXPECT_EQ(ContainerChildren().size(), 1u) << "the replaced view went back to the pool";
}

TEST_F(ScreenScrollTest, AFailedMoveKeepsTheOldItemAndGivesTheNewOneBack) {
    provider.Initialize();
    callbacks.pendingMove = std::make_unique<CompletionSource<>>();
    auto move = scroll.ScrollNext({});
    EXPECT_EQ(ContainerChildren().size(), 2u) << "the next item waits behind the shown one";
    // The new view is the first sibling, so it is drawn before the old one and lies behind it
    // during the move.
    EXPECT_EQ(dynamic_cast<NumberView*>(ContainerChildren()[0]->GetComponent<NumberView>())->shown, 1);
    callbacks.pendingMove->TrySetException(std::make_exception_ptr(std::runtime_error("animation failed")));
    ASSERT_TRUE(move.IsFaulted());
    EXPECT_THROW(move.Result(), std::runtime_error);
    EXPECT_EQ(ShownIndex(), 0);
    ASSERT_EQ(ContainerChildren().size(), 1u);
    EXPECT_EQ(ContainerChildren()[0]->GetComponent<NumberView>()->shown, 0);
    // A failed move stops after "started": there is no "range" and no "ended", because the shown
    // index never changed.
    EXPECT_EQ(Take(events), (Lines{"calculated", "started 0,0"}));
}

TEST_F(ScreenScrollTest, ItsProviderLoadsItemsZeroToBufferAndMovesTheWindowAtTheLastOne) {
    service.count = 100;
    provider.Initialize();
    EXPECT_EQ(provider.VisibleElementsCount(), 0);
    // The first load asks for items 0 to 4 although the provider counts no visible elements.
    EXPECT_EQ(service.ranges, (std::vector<std::pair<int, int>>{{0, 4}}));
    for (int i = 0; i < 3; ++i)
        scroll.ScrollNext({}).Forget();
    EXPECT_EQ(service.ranges.size(), 1u);
    // Three steps reach index 3 without a new load. The fourth reaches 4, the last item loaded,
    // and that triggers the request for 5 to 12.
    scroll.ScrollNext({}).Forget();
    EXPECT_EQ(ShownIndex(), 4);
    EXPECT_EQ(service.ranges.back(), (std::pair{5, 12}));
}

TEST(ScreenScroll, WithoutCallbacksTheShownItemIsVisibleAfterEveryChange) {
    Runtime runtime;
    SceneObject& screen = runtime.GetScene().CreateObject("Screen");
    auto& scroll = screen.AddComponent<ScreenScrollBehaviour>();
    auto& provider = screen.AddComponent<NumberProvider>();
    NumberService service{5};
    provider.collectionScroll = &scroll;
    provider.service = &service;
    provider.Initialize();
    // The numbers of the views in sight under the container.
    auto visible = [&] {
        std::vector<int> shown;
        // activeInHierarchy also rules out a view whose own flag is on but which sits under a
        // hidden parent.
        for (const auto& child : screen.Find(ScreenScrollBehaviour::ContainerName)->Children())
            if (child->activeInHierarchy()) shown.push_back(child->GetComponent<NumberView>()->shown);
        return shown;
    };
    EXPECT_EQ(visible(), std::vector<int>{0});
    for (int expected : {1, 2, 3}) {
        scroll.ScrollNext({}).Forget();
        // Comparing the whole list checks both halves of a change: the new item is visible and the
        // old one no longer is.
        EXPECT_EQ(visible(), std::vector<int>{expected}) << "change to " << expected;
    }
    scroll.ScrollBack({}).Forget();
    EXPECT_EQ(visible(), std::vector<int>{2});
}
