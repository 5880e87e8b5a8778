#include <gtest/gtest.h>

#include "Core/UI/Settings/ElementPanelsLayout.h"
#include "support/MainScreenFixture.h"

using MainScreenPanelOnLocalBackend = TestSupport::MainScreenFixture;

// The display tab's seam lays the main screen's recently-used panel out again at once.
TEST_F(MainScreenPanelOnLocalBackend, TheDisplayTabLaysThePanelOutAgainAtOnce) {
    ClassicModeUIView& view = ReachMainScreen();
    FlexElementPanelView& panel = *view.flexElementPanelView;
    ASSERT_EQ(panel.Rows(), 2);
    game.Container().Resolve<ElementPanelsLayout>()->SetupGrid(3, 4);
    EXPECT_EQ(panel.Rows(), 3);
    EXPECT_EQ(panel.Columns(), 4);
    EXPECT_EQ(panel.GetElements().size(), 4u);
}
