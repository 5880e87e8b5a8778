// The main screen at window sizes other than the reference: everything a player taps stays on screen.
#include "Core/UI/FixedElements/FixedElementSlot.h"
#include "Core/UI/FixedElements/FixedElementsView.h"
#include "support/MainScreenFixture.h"

using namespace Platform;

namespace {

using MainScreenSizes = TestSupport::MainScreenFixture;

bool OnScreen(const Rect& rect, Vector2 screen) {
    return rect.xMin() >= -0.5f && rect.yMin() >= -0.5f && rect.xMax() <= screen.x + 0.5f &&
           rect.yMax() <= screen.y + 0.5f;
}

} // namespace

// A window resized to 540 x 700 (wider than the portrait reference) keeps the machine, its button and
// every pinned slot within reach.
TEST_F(MainScreenSizes, AShortWindowKeepsThePinnedSlotsAndTheMachineInReach) {
    ClassicModeUIView& view = ReachMainScreen();
    for (const Vector2 screen : {Vector2{540, 700}, Vector2{540, 960}}) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        game.runtime.GetScene().SetScreenSize(screen);
        game.Advance(0.2);
        for (int i = 0; i < 10; ++i)
            EXPECT_TRUE(OnScreen(view.fixedElementsView->Slot(i)->Transform().WorldRect(), screen)) << i;
        EXPECT_TRUE(OnScreen(view.preparingDeskView->prepareButton->Transform().WorldRect(), screen));
    }
}
