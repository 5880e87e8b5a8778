#include <gtest/gtest.h>

#include "Core/UI/ElementButton/ElementTileFixture.h"
#include "Core/UI/UITooltips/FixedGroupElementTooltip.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"

using namespace Platform;

// A group element's tooltip shows the name in capitals; remove takes the element out of its group at
// once and only once, and the tooltip goes.
TEST(FixedGroupElementTooltip, RemoveRunsOnceAndTheTooltipGoes) {
    TestSupport::ElementTileFixture scene;
    auto& layer = scene.canvasObject.CreateChild("Tooltips");
    layer.Transform().StretchToParent();
    FixedGroupElementTooltip::Factory factory(scene.container, FixedGroupElementTooltip::MakeTemplate(),
                                              &layer);
    ElementButton& tile = scene.Tile(TestSupport::ElementTileFixture::MakeElement("Steam cloud"));
    scene.Frame();

    int removed = 0;
    ObjectRef<FixedGroupElementTooltip> tooltip = factory.Create();
    tooltip->Show(tile, [&removed] { ++removed; }).Forget();
    for (int i = 0; i < 30; ++i)
        scene.Frame();
    EXPECT_EQ(tooltip->elementName->text, "STEAM CLOUD");
    scene.input.Tap(tooltip->removeButton->Object());
    scene.Frame();
    EXPECT_EQ(removed, 1);
    scene.input.Tap(tooltip->removeButton->Object());
    for (int i = 0; i < 30; ++i)
        scene.Frame();
    EXPECT_EQ(removed, 1);
    EXPECT_FALSE(tooltip);
    EXPECT_EQ(tile.Transform().localScale, Vector2(1, 1));
}
