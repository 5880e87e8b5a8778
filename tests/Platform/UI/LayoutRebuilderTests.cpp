/*
 * Checks when a vertical column of rows is laid out again and what comes out. Column's
 * VerticalLayoutGroup stacks the children and its ContentSizeFitter sets the height, so that
 * height is the main figure the tests read. Changes are applied first and show once the runtime
 * has run a frame, except where a test forces the rebuild at once. WrappingElement takes its
 * height from the width it has been given, which exposes the order of the passes, and its counter
 * shows how many there were.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Platform/Scene/Runtime.h"
#include "Platform/UI/ContentSizeFitter.h"
#include "Platform/UI/ILayoutElement.h"
#include "Platform/UI/LayoutElement.h"
#include "Platform/UI/LayoutRebuilder.h"
#include "Platform/UI/VerticalLayoutGroup.h"

using namespace Platform;

namespace {

// An element whose height follows its width, as wrapped text does; counts how often it is asked.
struct WrappingElement : Component, ILayoutElement {
    float area = 20000;
    int calculations = 0;
    float height = 0;

    void CalculateLayoutInputHorizontal() override { ++calculations; }
    void CalculateLayoutInputVertical() override {
        // The width must already be set when this pass runs: at 100 an area of 20000 gives 200. A
        // width of zero or less gives 0 instead of a division by zero.
        const float width = Transform().rect().width;
        height = width > 0 ? area / width : 0;
    }
    float minWidth() const override { return 0; }
    float preferredWidth() const override { return 100; }
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return 0; }
    float preferredHeight() const override { return height; }
    float flexibleHeight() const override { return -1; }
    int layoutPriority() const override { return 0; }
};

struct Column {
    // The order of these members matters: content is made from runtime, and group from content.
    Runtime runtime{{1000, 1000}};
    SceneObject& content = runtime.GetScene().CreateObject("Content");
    VerticalLayoutGroup& group = content.AddComponent<VerticalLayoutGroup>();

    Column() {
        content.Transform().anchorMin = content.Transform().anchorMax = {0.5f, 1};
        content.Transform().pivot = {0.5f, 1};
        content.Transform().sizeDelta = {400, 0};
        group.spacing = 10;
        group.childForceExpandHeight = false;
        group.childForceExpandWidth = false;
        content.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    }
    SceneObject& AddRow(float height) {
        auto& row = content.CreateChild("Row" + std::to_string(content.Children().size()));
        row.Transform().sizeDelta = {100, height};
        return row;
    }
    float Height() const { return content.Transform().rect().height; }
    // Distance from the content's top edge down to the row's, for a row anchored to that edge.
    // With pivot 0.5, height 30 and y at -15 it is 15 - 30 * 0.5 = 0.
    static float Top(const SceneObject& row) {
        const RectTransform& t = row.Transform();
        return -t.anchoredPosition.y - t.sizeDelta.y * (1 - t.pivot.y);
    }
};

} // namespace

TEST(LayoutRebuilder, ChangesAreLaidOutBeforeTheNextFrameIsDrawn) {
    Column column;
    auto& first = column.AddRow(50);
    auto& second = column.AddRow(30);
    column.runtime.Frame(1 / 60.0);
    ASSERT_FLOAT_EQ(column.Height(), 90);

    struct Step {
        std::string change;
        std::function<void()> apply;
        float height;
    };
    SceneObject* third = nullptr;
    // Each step starts from the state the last one left, so their order counts. Adding 20 gives 50
    // + 30 + 20 + 2 * 10 = 120; switching off the row of 30 takes one gap with it, leaving 80. The
    // first step also sets third, which a later one destroys.
    const Step steps[] = {
        {"a child added", [&] { third = &column.AddRow(20); }, 120},
        {"a child switched off", [&] { second.SetActive(false); }, 80},
        {"a child switched on", [&] { second.SetActive(true); }, 120},
        {"a child's own size", [&] { first.Transform().sizeDelta.y = 70; }, 140},
        {"the group's spacing", [&] { column.group.spacing = 0; }, 120},
        {"a child destroyed", [&] { third->Destroy(); }, 100},
        {"a layout element added", [&] { second.AddComponent<LayoutElement>().SetIgnoreLayout(true); }, 70},
    };
    for (const auto& step : steps) {
        step.apply();
        column.runtime.Frame(1 / 60.0);
        EXPECT_FLOAT_EQ(column.Height(), step.height) << step.change;
    }

    // The second row has to take part in the layout again before its position can be checked.
    second.GetComponent<LayoutElement>()->SetIgnoreLayout(false);
    column.runtime.Frame(1 / 60.0);
    second.Transform().SetSiblingIndex(0);
    column.runtime.Frame(1 / 60.0);
    EXPECT_FLOAT_EQ(column.Top(second), 0) << "reordered children swap places";
    EXPECT_FLOAT_EQ(column.Top(first), 30);
}

TEST(LayoutRebuilder, HeightsAreAskedForAfterWidthsAreSet) {
    Column column;
    column.group.childControlWidth = column.group.childControlHeight = true;
    // The child is widened from its preferred 100 to the column's 400, so a height worked out too
    // early would not be 50.
    column.group.childForceExpandWidth = true;
    auto& element = column.content.CreateChild("Text").AddComponent<WrappingElement>();
    LayoutRebuilder::ForceRebuildLayoutImmediate(column.content.Transform());
    EXPECT_FLOAT_EQ(element.Transform().rect().width, 400);
    EXPECT_FLOAT_EQ(column.Height(), 50) << "20000 / 400";
}

TEST(LayoutRebuilder, UnchangedLayoutsAreLeftAloneAndMarkedOnesRebuiltOnce) {
    Column column;
    auto& element = column.content.CreateChild("Text").AddComponent<WrappingElement>();
    column.group.childControlHeight = true;
    column.runtime.Frame(1 / 60.0);
    const int afterFirstLayout = element.calculations;
    EXPECT_GE(afterFirstLayout, 1);

    column.content.Transform().anchoredPosition.y += 300; // scrolling moves, it does not resize
    column.runtime.Advance(0.5);
    EXPECT_EQ(element.calculations, afterFirstLayout);

    element.area = 40000;
    // Area is a plain float, so the change is announced by hand; two marks before one frame must
    // cost a single calculation.
    LayoutRebuilder::MarkLayoutForRebuild(element.Transform());
    LayoutRebuilder::MarkLayoutForRebuild(element.Transform());
    EXPECT_FLOAT_EQ(column.Height(), 200) << "not before the frame";
    column.runtime.Frame(1 / 60.0);
    EXPECT_EQ(element.calculations, afterFirstLayout + 1);
    // 40000 / 100, the child's width being unchanged.
    EXPECT_FLOAT_EQ(column.Height(), 400);
}
