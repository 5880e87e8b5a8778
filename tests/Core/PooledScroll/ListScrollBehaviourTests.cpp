/*
 * Checks a scroll with one item per row that keeps objects just for the rows in sight.
 * Placeholders before and after them take up the length of the hidden rows, so the content stays
 * as long as the full list and positions keep their meaning. A test calls Build, initialises the
 * provider, moves the position and reads Children() or the recorded events; laid-out sizes and the
 * end of a scroll need a Frame() first. Row i starts at i * 110, so ten rows take 10 * 110 - 10 =
 * 1090.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/PooledScroll/ListScrollBehaviour.h"
#include "Platform/Scene/Runtime.h"
#include "Platform/UI/ContentSizeFitter.h"
#include "Platform/UI/HorizontalLayoutGroup.h"
#include "Platform/UI/VerticalLayoutGroup.h"
#include "support/PooledListFakes.h"

using namespace Platform;
using TestSupport::NumberProvider;
using TestSupport::NumberService;
using TestSupport::NumberView;

namespace {

// A scroll view 400 x 300 whose content lays out rows 100 long with spacing 10, vertically unless
// asked otherwise; a numbers provider feeds it.
struct ListTest : ::testing::Test {
    // Members are destroyed in reverse order, so these outlive `runtime`.
    std::vector<Platform::Subscription> subscriptions;
    Runtime runtime;
    SceneObject& view = runtime.GetScene().CreateObject("List");
    SceneObject& content = view.CreateChild("Content");
    ScrollRect* scrollRect = nullptr;
    HorizontalOrVerticalLayoutGroup* group = nullptr;
    ListScrollBehaviour* list = nullptr;
    NumberProvider* provider = nullptr;
    NumberService service{10};
    std::vector<std::string> events;

    // fitContent: a size fitter lays the content out at its preferred length, as a screen may.
    void Build(bool vertical = true, RectOffset padding = {}, bool fitContent = false) {
        view.Transform().sizeDelta = vertical ? Vector2{400, 300} : Vector2{300, 400};
        auto& c = content.Transform();
        // The content hangs from the top edge, or the left one, and stretches across the other
        // axis, so only its length along the scroll is left open.
        c.anchorMin = vertical ? Vector2{0, 1} : Vector2{0, 0};
        c.anchorMax = vertical ? Vector2{1, 1} : Vector2{0, 1};
        c.pivot = {0, 1};
        c.sizeDelta = {0, 0};
        if (vertical)
            group = &content.AddComponent<VerticalLayoutGroup>();
        else
            group = &content.AddComponent<HorizontalLayoutGroup>();
        group->spacing = 10;
        group->padding = padding;
        // Forced expansion would share spare length among the children, and rows would no longer
        // be 100 long.
        group->childForceExpandWidth = group->childForceExpandHeight = false;
        if (fitContent) {
            auto& fitter = content.AddComponent<ContentSizeFitter>();
            (vertical ? fitter.verticalFit : fitter.horizontalFit) =
                ContentSizeFitter::FitMode::PreferredSize;
        }
        scrollRect = &view.AddComponent<ScrollRect>();
        scrollRect->SetContent(&c);
        scrollRect->vertical = vertical;
        scrollRect->horizontal = !vertical;
        scrollRect->movementType = ScrollRect::MovementType::Clamped;
        // The list needs its scroll rect, layout group and object size before the provider
        // initialises it.
        list = &view.AddComponent<ListScrollBehaviour>();
        list->SetScrollRect(scrollRect);
        list->SetContentGroup(group);
        list->SetObjectSize(vertical ? Vector2{400, 100} : Vector2{100, 400});
        provider = &view.AddComponent<NumberProvider>();
        provider->viewSize = vertical ? Vector2{400, 100} : Vector2{100, 400};
        provider->collectionScroll = list;
        provider->service = &service;
        auto record = [this](std::string name) {
            return [this, name](const ScrollingEventArgs& e) {
                events.push_back(name + " " + std::to_string(e.StartIndex()) + "," +
                                 std::to_string(e.EndIndex()));
            };
        };
        subscriptions.push_back(list->ScrollStarted().Subscribe(record("started")));
        subscriptions.push_back(list->ScrollRangeChanged().Subscribe(record("range")));
        subscriptions.push_back(list->ScrollEnded().Subscribe(record("ended")));
        subscriptions.push_back(
            list->ContentCalculated().Subscribe([this] { events.push_back("calculated"); }));
    }
    void Frame() {
        runtime.Manual()->Advance(1.0 / 60);
        runtime.Frame(1.0 / 60);
    }
    // The numbers the content shows, in sibling order, with "<" and ">" for active placeholders.
    std::vector<std::string> Children() const {
        std::vector<std::string> shown;
        for (const auto& child : content.Children()) {
            if (!child->activeSelf()) continue;
            // Every active child that is not a placeholder has to carry a NumberView.
            if (child->name() == ListScrollBehaviour::FirstPlaceholderName)
                shown.push_back("<");
            else if (child->name() == ListScrollBehaviour::LastPlaceholderName)
                shown.push_back(">");
            else
                shown.push_back(std::to_string(child->GetComponent<NumberView>()->shown));
        }
        return shown;
    }
    // Reads minHeight, so it suits vertical lists. A placeholder that is switched off counts as 0,
    // but it has to exist.
    float PlaceholderLength(const char* name) const {
        auto* placeholder = content.Find(name);
        return placeholder->activeSelf() ? placeholder->GetComponent<LayoutElement>()->minHeight() : 0;
    }
    // Hands over the recorded events and leaves the list empty, so the next comparison sees just
    // what came after.
    template <class T> static std::vector<T> Take(std::vector<T>& v) { return std::exchange(v, {}); }
    using Lines = std::vector<std::string>;
};

} // namespace

TEST_F(ListTest, ShowsTheVisibleRowsBetweenPlaceholdersThatKeepTheWholeLength) {
    Build();
    provider->Initialize();
    // The view ends at 300, inside row 2, which starts at 220.
    EXPECT_EQ(provider->VisibleElementsCount(), 3);
    EXPECT_EQ(Children(), (Lines{"0", "1", "2", ">"}));
    EXPECT_EQ(Take(events), (Lines{"calculated"}));
    Frame();
    EXPECT_FLOAT_EQ(content.Transform().Size().y, 1090) << "laid out as long as ten rows";
    // The middle of the first row, half of its 100 below the top.
    EXPECT_FLOAT_EQ(content.Find("Number")->Transform().anchoredPosition.y, -50);
    // 1090 of content less the 300 in view.
    EXPECT_FLOAT_EQ(list->GetScrollSize(), 790);
}

TEST_F(ListTest, ScrollingForwardByOneRowRecyclesTheFirstRow) {
    Build();
    provider->Initialize();
    Frame();
    Take(events);
    // Row 0 ends at 100 and is out of sight; the view now ends at 410, inside row 3.
    list->UpdateAxisPosition(110);
    EXPECT_EQ(Children(), (Lines{"<", "1", "2", "3", ">"}));
    // The length of row 0 without its spacing, which the layout group adds after the placeholder
    // as after a row.
    EXPECT_FLOAT_EQ(PlaceholderLength("FirstPlaceholder"), 100);
    EXPECT_EQ(Take(events), (Lines{"range 1,3"}));
    EXPECT_EQ(provider->created.size(), 3u) << "the row that left is the one that came back";

    // Falls in the gap between row 1, which ends at 210, and row 2, which starts at 220, so row 2
    // is the first one shown. The placeholder covers 2 * 110 - 10 = 210.
    list->UpdateAxisPosition(215);
    EXPECT_EQ(Children(), (Lines{"<", "2", "3", "4", ">"}));
    EXPECT_FLOAT_EQ(PlaceholderLength("FirstPlaceholder"), 210);
    Frame();
    EXPECT_FLOAT_EQ(content.Transform().Size().y, 1090);
    // Vertically 1 is the top and 0 the bottom, hence the subtraction.
    EXPECT_FLOAT_EQ(scrollRect->verticalNormalizedPosition(), 1 - 215.f / 790);
    EXPECT_EQ(Take(events), (Lines{"range 2,4", "ended 2,4"}));

    list->UpdateAxisPosition(110);
    EXPECT_EQ(Children(), (Lines{"<", "1", "2", "3", ">"})) << "back by one adds a row in front";
}

TEST_F(ListTest, ScrollingBackSeveralRowsAddsThemInFrontInIndexOrder) {
    Build();
    provider->Initialize();
    list->UpdateAxisPosition(550);
    EXPECT_EQ(Children(), (Lines{"<", "5", "6", "7", ">"}));
    // The view from 330 to 630 keeps row 5 and needs 3 and 4 before it; putting each in at the
    // front in rising order would show 4 ahead of 3.
    list->UpdateAxisPosition(330);
    EXPECT_EQ(Children(), (Lines{"<", "3", "4", "5", ">"})) << "two rows back";
    // At 100 the view still touches the end of row 0 and reaches 400, inside row 3, so four rows
    // are shown, one more than at the start.
    list->UpdateAxisPosition(100);
    EXPECT_EQ(Children(), (Lines{"0", "1", "2", "3", ">"})) << "three rows back";
}

TEST_F(ListTest, TheLaidOutContentIsAsLongAsTheWholeListAndEmptyWithoutItems) {
    service.count = 10000;
    // With the size fitter the length comes from the children, so a wrong placeholder shows up in
    // it.
    Build(true, {}, true);
    provider->Initialize();
    // This is 1099990. At 110, for example, it is made of a placeholder of 100, rows 1 to 3 with
    // 320, a placeholder of 9996 * 110 - 10 = 1099550 and two gaps of 10.
    const float whole = 10000 * 110 - 10;
    for (float position : {0.f, 110.f, 215.f, 500000.f, whole - 300}) {
        list->UpdateAxisPosition(position);
        Frame();
        EXPECT_FLOAT_EQ(content.Transform().Size().y, whole) << "at " << position;
    }
    // The placeholders have to go as well as the rows, or the content would keep some length.
    service.count = 0;
    provider->Reinitialize();
    Frame();
    EXPECT_EQ(Children(), Lines{}) << "no rows and no placeholders";
    EXPECT_FLOAT_EQ(content.Transform().Size().y, 0);
    // All three rows are in view although they take 320, so neither placeholder is needed.
    service.count = 3;
    provider->Reinitialize();
    Frame();
    EXPECT_EQ(Children(), (Lines{"0", "1", "2"}));
    EXPECT_FLOAT_EQ(content.Transform().Size().y, 320);
}

TEST_F(ListTest, AFarJumpRebuildsEveryRowAndScrollToStopsAtTheEnd) {
    Build();
    provider->Initialize();
    // Puts row 5 in the middle of the view: 550 + 50 - 150 = 450.
    list->ScrollTo(5, false, {}).Forget();
    EXPECT_FLOAT_EQ(list->AxisPosition(), 450);
    EXPECT_EQ(Children(), (Lines{"<", "4", "5", "6", ">"}));
    // Centring row 9 would give 990 + 50 - 150 = 890, past the scroll size of 790.
    list->ScrollTo(9, true, {}).Forget();
    EXPECT_FLOAT_EQ(list->AxisPosition(), 790);
    EXPECT_EQ(Children(), (Lines{"<", "7", "8", "9"}));
    // Centring row 0 would give -100, so the position stops at 0.
    list->ScrollTo(0, true, {}).Forget();
    EXPECT_FLOAT_EQ(list->AxisPosition(), 0) << "index 0 is the start of the content";
    EXPECT_EQ(Children(), (Lines{"0", "1", "2", ">"}));

    list->UpdateAxisPosition(5000);
    EXPECT_FLOAT_EQ(list->AxisPosition(), 790) << "a position past the end is the end";
    EXPECT_EQ(Children(), (Lines{"<", "7", "8", "9"}));
    list->UpdateAxisPosition(-50);
    EXPECT_FLOAT_EQ(list->AxisPosition(), 0);
}

TEST_F(ListTest, AFlingEndsWithOneScrollEnded) {
    Build();
    provider->Initialize();
    Frame();
    Take(events);
    PointerEventData drag;
    list->OnBeginDrag(drag);
    // The speed is set by hand, in place of the pointer moves of a real drag.
    scrollRect->velocity = {0, 600};
    // Runs until the speed has died away; the limit of 600 frames, ten seconds, keeps the loop
    // finite if it never does.
    for (int frame = 0; frame < 600 && scrollRect->velocity.y != 0; ++frame)
        Frame();
    // Further frames let the end be reported, and would also expose a second one.
    Frame();
    Frame();
    // A start, at least one range change and an end.
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events.front(), "started 0,2");
    // Searching backwards from position 0 can match only at the front, so this tests for the
    // prefix.
    EXPECT_EQ(std::count_if(events.begin(), events.end(),
                            [](const std::string& e) { return e.rfind("ended", 0) == 0; }),
              1);
    EXPECT_EQ(events.back().rfind("ended", 0), 0u);
    EXPECT_GT(list->AxisPosition(), 200);
}

TEST_F(ListTest, ReinitializeReturnsToTheStartAndAnEmptyListHasNoRows) {
    Build();
    provider->Initialize();
    list->UpdateAxisPosition(500);
    service.count = 0;
    provider->Reinitialize();
    EXPECT_EQ(list->ActiveObjects(), 0);
    EXPECT_FLOAT_EQ(list->AxisPosition(), 0);
    EXPECT_EQ(list->GetIndexAtPosition(300), 0);
    EXPECT_EQ(list->GetScrollSize(), 0);
    EXPECT_FLOAT_EQ(list->GetPositionByIndex(3), 0);
    // With a scroll size of 0 a position cannot be turned into a share of it, so the result has to
    // be fixed at 1, the top.
    list->UpdateAxisPosition(40);
    EXPECT_FLOAT_EQ(scrollRect->verticalNormalizedPosition(), 1) << "nothing to scroll reads as the start";

    service.count = 4;
    provider->Reinitialize();
    EXPECT_EQ(Children(), (Lines{"0", "1", "2", ">"}));
    EXPECT_EQ(Take(events).back(), "calculated");
}

TEST_F(ListTest, MaxVisibleObjects) {
    struct Case {
        float viewport;
        RectOffset padding;
        int visible;
    };
    // A row counts once the view reaches past its beginning: 330 stops just where row 3 starts,
    // 331 shows a sliver of it. Padding of 20 leaves 310 and still three rows, while 20 less 10
    // and 10 leaves no room at all.
    for (const Case& c : {Case{300, {}, 3}, Case{330, {}, 3}, Case{331, {}, 4}, Case{330, {0, 0, 20, 0}, 3},
                          Case{20, {0, 0, 10, 10}, 0}}) {
        view.Transform().sizeDelta = {400, c.viewport};
        // Build adds components, so it runs for the first case alone. It also sets the view to 400
        // x 300, so that case has to be the one with a viewport of 300.
        if (!list) Build(true, c.padding);
        group->padding = c.padding;
        EXPECT_EQ(list->GetMaxVisibleObjects(), c.visible) << "viewport " << c.viewport;
    }
}

TEST_F(ListTest, AHorizontalListRunsRightwardsFromItsLeftPadding) {
    Build(false, {20, 0, 0, 0});
    provider->Initialize();
    EXPECT_EQ(Children(), (Lines{"0", "1", "2", ">"}));
    list->UpdateAxisPosition(240); // the view begins 240 - 20 into the rows: inside row 2
    // The far edge, 220 + 300 = 520, falls inside row 4, which runs from 440 to 540.
    EXPECT_EQ(Children(), (Lines{"<", "2", "3", "4", ">"}));
    // Horizontally 0 is the left end, so nothing is subtracted from 1 here.
    EXPECT_FLOAT_EQ(scrollRect->horizontalNormalizedPosition(), 240.f / list->GetScrollSize());
    EXPECT_FLOAT_EQ(list->GetScrollSize(), 20 + 1090 - 300);
}

TEST_F(ListTest, ScrollingTenThousandItemsBindsOnlyTheVisibleRowsAndTheWindow) {
    service.count = 10000;
    Build();
    provider->Initialize();
    const int visible = provider->VisibleElementsCount();
    // The widest window runs from i - V - B to i + 2B for V visible rows and a buffer of B, which
    // makes V + 3B + 1 items.
    const auto window = static_cast<std::size_t>(visible + 3 * provider->bufferElementsCount + 1);
    int bindings = 0;
    // Every row shows its own index, in order, between the placeholders.
    auto check = [&](const char* where) {
        // A failed ASSERT returns from this lambda alone, so the loops below carry on. The extra
        // row allows for one cut off at each edge of the view.
        ASSERT_LE(list->ActiveObjects(), visible + 1) << where;
        ASSERT_LE(provider->ElementCache().Size(), window) << where;
        Lines expected;
        // A placeholder is expected only on a side where rows are hidden.
        if (list->CurrentStartIndex() > 0) expected.push_back("<");
        for (int index = list->CurrentStartIndex(); index <= list->CurrentEndIndex(); ++index)
            expected.push_back(std::to_string(index));
        if (list->CurrentEndIndex() < 9999) expected.push_back(">");
        ASSERT_EQ(Children(), expected) << where << " at " << list->AxisPosition();
    };
    // Steps shorter than a row, so every index enters the view; a frame now and then lays out.
    int step = 0;
    for (float position = 0; position < list->GetScrollSize(); position += 71) {
        list->UpdateAxisPosition(position);
        if (++step % 8 == 0) Frame();
        check("forward");
    }
    // Steps of 89 are also shorter than a row, and they stop at other positions than the way
    // forward did.
    for (float position = list->GetScrollSize(); position > 0; position -= 89) {
        list->UpdateAxisPosition(position);
        if (++step % 8 == 0) Frame();
        check("back");
    }
    // The loop ends above 0, so the return to the very start is made here.
    list->UpdateAxisPosition(0);
    for (auto* v : provider->created)
        bindings += v->bindings;
    EXPECT_LE(provider->created.size(), static_cast<std::size_t>(visible + 1))
        << "views are made only for rows in sight";
    // Two passes over 10000 items, with a small margin for the rows bound at the turns.
    EXPECT_LT(bindings, 2 * 10000 + 10 * visible) << "each index is bound about once per pass";
    std::size_t fetched = 0;
    // Both ends of a range are included, hence the + 1.
    for (auto [first, last] : service.ranges)
        fetched += static_cast<std::size_t>(last - first + 1);
    EXPECT_LT(fetched, 2 * 10000 + 2 * window) << "each item is fetched about once per pass";
    EXPECT_EQ(Children().front(), "0");
}
