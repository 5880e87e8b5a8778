#include <gtest/gtest.h>

#include "Core/UI/FlexElements/PanelFixture.h"
#include "Core/UI/UITooltips/ElementButtonTooltip.h"
#include "Platform/UI/Text.h"

using namespace Platform;
using TestSupport::PanelFixture;

namespace {

ElementButtonTooltip* ShownTooltip(PanelFixture& scene) {
    return scene.tooltips.GetComponentInChildren<ElementButtonTooltip>();
}

} // namespace

// A long press on a panel tile shows its tooltip with the name wholly in capitals, whatever its case.
TEST(ElementButtonTooltip, ALongPressShowsTheNameInCapitals) {
    PanelFixture scene({"Fire water", "éclair", "AIR"});
    const std::vector<std::string> shown = {"FIRE WATER", "ÉCLAIR", "AIR"};
    const auto tiles = scene.TilesInOrder(0);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        scene.LongPress(*tiles[i]);
        ElementButtonTooltip* tooltip = ShownTooltip(scene);
        ASSERT_NE(tooltip, nullptr);
        EXPECT_EQ(tooltip->elementName->text, shown[i]);
        scene.input.Tap(tooltip->overlayButton->Object());
        scene.Run(0.5);
        EXPECT_EQ(tiles[i]->Transform().localScale, Vector2(1, 1));
    }
    EXPECT_EQ(ShownTooltip(scene), nullptr);
    EXPECT_EQ(scene.sound->Count(GeneralSoundTypes::GeneralButtonClick), 3);
}

// Remove takes the element off the panel only once the bubble has shrunk, and only while its tile
// still shows that element: a refresh meanwhile that re-binds the tile leaves everything in place.
TEST(ElementButtonTooltip, RemoveWaitsForTheShrinkAndSkipsATileThatShowsAnotherElement) {
    struct Case {
        const char* name;
        bool rebound;
    };
    for (const Case c : {Case{"the tile keeps its element", false}, Case{"the tile is re-bound", true}}) {
        PanelFixture scene(PanelFixture::Names(10));
        ElementButton* last = scene.TilesInOrder(0).back();
        scene.LongPress(*last);
        ElementButtonTooltip* tooltip = ShownTooltip(scene);
        ASSERT_NE(tooltip, nullptr);
        scene.input.Tap(tooltip->removeButton->Object());
        scene.Run(BaseUITooltip::AnimationDuration / 2);
        EXPECT_EQ(scene.lastUsing->GetElementIndex("e9"), 9) << c.name;
        if (c.rebound) {
            scene.panel->AddElement(scene.Owned("new"));
            ASSERT_EQ(last->GetElement()->Name, "new");
        }
        scene.Run(BaseUITooltip::AnimationDuration);
        EXPECT_EQ(scene.lastUsing->GetElementIndex("e9") == -1, !c.rebound) << c.name;
        EXPECT_NE(scene.lastUsing->GetElementIndex("e0"), -1) << c.name;
        if (c.rebound) {
            EXPECT_EQ(scene.lastUsing->GetElementIndex("new"), 0) << c.name;
        }
        EXPECT_EQ(ShownTooltip(scene), nullptr) << c.name;
    }
}

// A second tap on remove while the bubble shrinks removes nothing more.
TEST(ElementButtonTooltip, ASecondRemoveTapRemovesNothingMore) {
    PanelFixture scene(PanelFixture::Names(10));
    scene.LongPress(*scene.TilesInOrder(0).front());
    ElementButtonTooltip* tooltip = ShownTooltip(scene);
    ASSERT_NE(tooltip, nullptr);
    scene.input.Tap(tooltip->removeButton->Object());
    scene.Frame();
    scene.input.Tap(tooltip->removeButton->Object());
    scene.Run(1);
    EXPECT_EQ(scene.lastUsing->GetElementsCount({}), 9);
}
