// The walkthrough as a new player sees it, drawn offscreen at half and at full reference size: at every
// step the text box's face covers none of the lifted targets and no arrow, at most one arrow points,
// and the arrow stays on screen, off the box's text. Each step's picture is written to the test
// temporary folder ("walkthrough_step<N>_<size>.actual.png") for a look.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/UI/Collection/CollectionItemView.h"
#include "Core/UI/Collection/CollectionPopup.h"
#include "Core/UI/Collection/ElementItemPopup.h"
#include "Core/UI/Tutorial/PopupCloseButtonStep.h"
#include "Core/UI/Tutorial/TutorialFixture.h"
#include "Platform/Render/Png.h"
#include "support/ReferencePicture.h"
#include "support/TextFit.h"

using namespace Platform;

namespace {

using TestSupport::PictureSize;

// Plays the walkthrough once for each picture size, moving on by the taps a player would make. The
// test body follows one pattern: wait for the step number, let the screen settle, call
// ExpectPlaced, then tap whatever leads to the next step. All helpers go through `drawn`, which
// SetUp creates, and look objects up afresh on each call because popups, rows and the overlay come
// and go. Box() dereferences the overlay, so it may only be used once RunUntilStep has succeeded.
class WalkthroughLayout : public ::testing::TestWithParam<PictureSize> {
protected:
    void SetUp() override {
        drawn = std::make_unique<TestSupport::DrawnGame>(GetParam().width, GetParam().height, "",
                                                         TestSupport::WalkthroughOn);
        ASSERT_NE(drawn->renderer, nullptr);
    }

    TestSupport::GameHarness& Game() { return *drawn->game; }
    TutorialView* Overlay() { return Game().Find<TutorialView>("RootCanvas/TutorialView"); }
    TutorialContentView& Box() { return *Overlay()->tutorialContentView; }
    template <class T> T* Popup(const std::string& name) {
        return Game().Find<T>("RootCanvas/Popups/" + name);
    }
    // Lifted targets hang under the box while they are lifted, so this is null until a collection
    // row has been moved there.
    CollectionItemView* LiftedRow() { return Box().Object().GetComponentInChildren<CollectionItemView>(); }
    // `seconds` is a limit, not a wait. The overlay is tested for null first because the condition
    // can run before it exists.
    bool RunUntilStep(int step, double seconds = 3) {
        return Game().RunUntil([&] { return Overlay() && Overlay()->Step() == step; }, seconds);
    }
    void Tap(const SceneObject& object) {
        Game().Tap(object);
        Game().Step();
    }

    // The face's rectangle against the lifted targets and the arrows, and the arrows against the
    // screen and the box's text; the picture goes to the temporary folder.
    void ExpectPlaced(const std::string& step) {
        SCOPED_TRACE(step);
        // A failed ASSERT here leaves only this function; the test goes on to its next step.
        ASSERT_NE(Overlay(), nullptr);
        const auto picture = drawn->Capture();
        ASSERT_TRUE(picture);
        // Saved before the checks, so a step that fails them still leaves its picture.
        Platform::SavePng(*picture, std::filesystem::path(::testing::TempDir()) /
                                        ("walkthrough_" + step + "_" + TestSupport::SizeSuffix(GetParam()) +
                                         ".actual.png"));
        const SceneObject* face = Box().Object().Find("Face");
        ASSERT_NE(face, nullptr);
        const Rect faceRect = face->Transform().WorldRect();
        const Rect screen{0, 0, float(GetParam().width), float(GetParam().height)};
        EXPECT_GE(faceRect.yMin(), screen.yMin());
        EXPECT_LE(faceRect.yMax(), screen.yMax());
        // Up to one square pixel of overlap passes, so touching edges and rounding don't fail: a
        // 20 by 0.04 sliver has area 0.8 and is let through.
        const auto covers = [](const Rect& a, const Rect& b) {
            const Rect overlap = Rect::Intersect(a, b);
            return overlap.width * overlap.height > 1;
        };
        // Every active direct child of the box other than the face counts as a lifted target.
        for (int i = 0; i < Box().Transform().ChildCount(); ++i) {
            const SceneObject& lifted = Box().Transform().GetChild(i)->Object();
            if (&lifted == face || !lifted.activeInHierarchy()) continue;
            EXPECT_FALSE(covers(faceRect, lifted.Transform().WorldRect()))
                << "the box covers " << TestSupport::ObjectPath(lifted);
        }
        // An arrow is made under its target, which can be a popup's button outside the box, so all
        // scene roots are searched.
        std::vector<ArrowView*> arrows;
        for (const auto& root : Game().runtime.GetScene().Roots())
            for (ArrowView* arrow : root->GetComponentsInChildren<ArrowView>())
                arrows.push_back(arrow);
        EXPECT_LE(arrows.size(), 1u) << "one arrow at a time";
        const Text& text = *Box().textControl;
        const Rect local = text.DrawnBounds();
        const auto world = text.Transform().LocalToWorld();
        const Vector2 a = world.Apply(local.min()), b = world.Apply(local.max());
        // Two opposite corners may change order when mapped to world space. Corners (300, 80) and
        // (100, 20) still give x 100, y 20, 200 by 60.
        const Rect textRect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
        for (const ArrowView* arrow : arrows) {
            const Rect r = arrow->Transform().WorldRect();
            // The picture catches the arrow at one moment of its bounce, so the full height, at
            // world scale, is kept free both above and below. The absolute value keeps that margin
            // positive for a flipped arrow.
            const float bounce = ArrowView::BounceHeight * std::abs(arrow->Transform().LocalToWorld().d);
            EXPECT_GE(r.yMin() - bounce, screen.yMin()) << "the arrow leaves the screen at the bottom";
            EXPECT_LE(r.yMax() + bounce, screen.yMax()) << "the arrow leaves the screen at the top";
            EXPECT_GE(r.xMin(), screen.xMin());
            EXPECT_LE(r.xMax(), screen.xMax());
            EXPECT_FALSE(covers(r, faceRect)) << "the arrow lies on the box";
            EXPECT_FALSE(covers(r, textRect)) << "the arrow covers the box's text";
        }
    }

    std::unique_ptr<TestSupport::DrawnGame> drawn;
};

} // namespace

TEST_P(WalkthroughLayout, EveryStepKeepsItsBoxOffItsTargetAndItsArrowOnScreen) {
    auto& game = Game();
    ASSERT_TRUE(drawn->Load());
    game.Tap(game.Container().Resolve<StartGameUIView>()->continueButton->Object());
    ASSERT_TRUE(RunUntilStep(1, 10));
    // The step number changes before the box and arrow have settled, so the layout is measured
    // after a pause.
    game.Advance(1);
    ExpectPlaced("step1");

    for (int i = 0; i < 2; ++i) {
        ElementButton* air = TestSupport::TutorialFixture::TileUnder(Box().Object(), "air");
        ASSERT_NE(air, nullptr);
        Tap(air->Object());
    }
    ASSERT_TRUE(RunUntilStep(2));
    game.Advance(1);
    ExpectPlaced("step2");

    auto& view = *game.Container().Resolve<ClassicModeUIView>();
    Tap(view.preparingDeskView->prepareButton->Object());
    ASSERT_TRUE(RunUntilStep(3, 20));
    game.Advance(1.5);
    ExpectPlaced("step3");

    Tap(Box().button->Object());
    ASSERT_TRUE(RunUntilStep(4));
    game.Advance(1);
    ExpectPlaced("step4");

    Tap(view.collectionButton->Object());
    ASSERT_TRUE(RunUntilStep(5));
    game.Advance(1);
    ExpectPlaced("step5");

    // No tap here: step 5 ends by itself after its look at the collection.
    ASSERT_TRUE(RunUntilStep(6));
    ASSERT_TRUE(game.RunUntil([&] { return LiftedRow() != nullptr; }, 2));
    game.Advance(1);
    ExpectPlaced("step6");
    Tap(LiftedRow()->showElementInfoButton->Object());

    ASSERT_TRUE(RunUntilStep(7));
    // Step 7 first shows its own text, then switches to the close text and moves the box. Waiting
    // for that text measures the later placing.
    ASSERT_TRUE(game.RunUntil([&] { return Box().textControl->text == PopupCloseButtonStep::CloseText; }, 5));
    game.Advance(1);
    ExpectPlaced("step7");
    auto* card = Popup<ElementItemPopup>("ElementItemPopup");
    ASSERT_NE(card, nullptr);
    Tap(card->closeButton->Object());

    ASSERT_TRUE(RunUntilStep(8));
    ASSERT_TRUE(game.RunUntil([&] { return LiftedRow() != nullptr; }, 2));
    game.Advance(1);
    ExpectPlaced("step8");
    Tap(LiftedRow()->addElementButton->Object());
    // Step 8 has two halves under one step number, so the text marks the second, and "step8close"
    // keeps its picture from overwriting the first.
    ASSERT_TRUE(game.RunUntil([&] { return Box().textControl->text == PopupCloseButtonStep::CloseText; }, 3));
    game.Advance(1);
    ExpectPlaced("step8close");
    auto* collection = Popup<CollectionPopup>("CollectionPopup");
    ASSERT_NE(collection, nullptr);
    Tap(collection->closeButton->Object());

    ASSERT_TRUE(RunUntilStep(9));
    game.Advance(1);
    ExpectPlaced("step9");
}

// Test names take the same size suffix as the pictures, so a failure can be matched to its files.
INSTANTIATE_TEST_SUITE_P(Sizes, WalkthroughLayout, ::testing::ValuesIn(TestSupport::PictureSizes),
                         [](const auto& info) { return TestSupport::SizeSuffix(info.param); });
