// The whole program as a new player meets it, against the local backend with "show_tutorial" on:
// the nine steps of the walkthrough from the registration popup to the overlay's end, then a second
// start of the same data folder.
#include "Core/UI/Collection/CollectionItemView.h"
#include "Core/UI/Collection/CollectionPopup.h"
#include "Core/UI/Collection/ElementItemPopup.h"
#include "Core/UI/Tutorial/PopupCloseButtonStep.h"
#include "Core/UI/Tutorial/TutorialFixture.h"
#include "Platform/Storage/PlayerPrefs.h"
#include "Service/Elements/ILastUsingElementsService.h"

using namespace Platform;

namespace {

struct Walkthrough : TestSupport::TutorialFixture {
    CollectionItemView* LiftedRow() { return Box().Object().GetComponentInChildren<CollectionItemView>(); }
    template <class T> T* Popup(const std::string& name) { return game.Find<T>("RootCanvas/Popups/" + name); }
    bool RunUntilStep(int step, double seconds = 2) {
        return game.RunUntil([&] { return Overlay() && Overlay()->Step() == step; }, seconds);
    }
    // The arrow's target: the object it was made under.
    SceneObject* ArrowTarget() {
        for (ArrowView* arrow : game.runtime.GetScene().Roots().front()->GetComponentsInChildren<ArrowView>())
            return &arrow->Transform().Parent()->Object();
        return nullptr;
    }
};

} // namespace

TEST_F(Walkthrough, ANewPlayerIsWalkedThroughOnceFromTheMachineToTheCollectionAndBack) {
    // Steps 1 to 3: two Air into the machine, the prepare button, the card kept until the box's button.
    StartAsNewPlayer();
    EXPECT_EQ(Text(), TutorialView::Text1);
    // Where the collection button sits among the main screen's children, before it is lifted.
    const int collectionPlace = View().collectionButton->Transform().GetSiblingIndex();
    PutTwoAir();
    ASSERT_EQ(Desk().gridSlots->Elements().size(), 2u);
    for (const auto& element : Desk().gridSlots->Elements())
        EXPECT_EQ(element->GetElement()->Name, "air");
    Tap(Desk().prepareButton->Object());
    ASSERT_TRUE(RunUntilStep(3, 20));
    game.Advance(6);
    EXPECT_TRUE(Desk().resultScreen->IsShowing()) << "the card stays until the text box's button";
    Tap(Box().button->Object());
    ASSERT_TRUE(RunUntilStep(4));

    // Step 4: the collection button opens the collection.
    game.Advance(0.6);
    EXPECT_EQ(Text(), TutorialView::Text4);
    EXPECT_EQ(ArrowTarget(), &View().collectionButton->Object());
    Tap(View().collectionButton->Object());
    ASSERT_TRUE(RunUntilStep(5));
    ASSERT_NE(Popup<CollectionPopup>("CollectionPopup"), nullptr);

    // Step 5: a 3 s look at the collection.
    game.Advance(2.5);
    EXPECT_EQ(Text(), TutorialView::Text5);
    EXPECT_EQ(Overlay()->Step(), 5);
    ASSERT_TRUE(RunUntilStep(6, 1));

    // Step 6: the first row's info button opens the element card.
    ASSERT_TRUE(game.RunUntil([&] { return LiftedRow() != nullptr; }, 1));
    CollectionItemView* row = LiftedRow();
    EXPECT_FALSE(row->addElementButton->interactable) << "only the picked button takes taps";
    EXPECT_EQ(ArrowTarget(), &row->showElementInfoButton->Object());
    Tap(row->showElementInfoButton->Object());
    ASSERT_TRUE(RunUntilStep(7));
    auto* card = Popup<ElementItemPopup>("ElementItemPopup");
    ASSERT_NE(card, nullptr);

    // Step 7: the box goes down, nothing new for 3 s, then "Close Popup", the box moves up and the
    // card's close button gets its arrow.
    game.Advance(3.3);
    EXPECT_EQ(Text(), TutorialView::Text7);
    EXPECT_EQ(ArrowTarget(), nullptr);
    game.Advance(0.3);
    EXPECT_EQ(Text(), PopupCloseButtonStep::CloseText);
    ASSERT_TRUE(game.RunUntil([&] { return ArrowTarget() != nullptr; }, 1));
    ASSERT_EQ(ArrowTarget(), &card->closeButton->Object());
    Tap(card->closeButton->Object());
    ASSERT_TRUE(RunUntilStep(8));
    EXPECT_TRUE(game.RunUntil([&] { return Popup<ElementItemPopup>("ElementItemPopup") == nullptr; }, 1));

    // Step 8: the first row's add button, then the collection's close button.
    ASSERT_TRUE(game.RunUntil([&] { return LiftedRow() != nullptr; }, 2));
    row = LiftedRow();
    const std::string added = row->ElementData()->Name;
    Tap(row->addElementButton->Object());
    EXPECT_EQ(game.Container().Resolve<ILastUsingElementsService>()->GetElement(0)->Name, added);
    EXPECT_TRUE(Popup<CollectionPopup>("CollectionPopup") != nullptr) << "adding leaves the collection open";
    ASSERT_TRUE(game.RunUntil([&] { return Text() == PopupCloseButtonStep::CloseText && ArrowTarget(); }, 2));
    auto* collection = Popup<CollectionPopup>("CollectionPopup");
    ASSERT_EQ(ArrowTarget(), &collection->closeButton->Object());
    Tap(collection->closeButton->Object());
    ASSERT_TRUE(RunUntilStep(9));

    // Step 9: a skip while its button shrinks is logged but not honoured; the box's button ends it.
    Skip();
    EXPECT_EQ(Parameter("tutorial_skip", "step"), 9);
    game.Advance(0.6);
    EXPECT_EQ(Text(), TutorialView::Text9);
    EXPECT_TRUE(Overlay()->Object().activeInHierarchy());
    Tap(Box().button->Object());
    EXPECT_FALSE(TutorialView::IsRunning());
    ASSERT_TRUE(RunUntilClosed());

    EXPECT_EQ(Count("tutorial_run"), 1);
    EXPECT_EQ(Parameter("tutorial_run", "first_time"), 1);
    EXPECT_EQ(Count("tutorial_finished"), 1);
    EXPECT_EQ(game.Container().Resolve<PlayerPrefs>()->GetString("TutorialShowed"), "true");
    ExpectScreenPutBack();
    EXPECT_EQ(View().collectionButton->Transform().GetSiblingIndex(), collectionPlace)
        << "a lifted object goes back where it was";
    EXPECT_EQ(Popup<CollectionPopup>("CollectionPopup"), nullptr);
    Desk().gridSlots->Clear();
    ElementButton* air = PanelTile("air");
    ASSERT_NE(air, nullptr);
    ASSERT_NE(PanelTile("water"), nullptr);
    EXPECT_EQ(air->ClickAction.target_type(), PanelTile("water")->ClickAction.target_type());
    Tap(air->Object());
    EXPECT_EQ(Desk().gridSlots->Elements().size(), 1u) << "the Air tile has its tap again";
    EXPECT_TRUE(game.game->Platform().crashlytics->Exceptions().empty());

    game.Restart();
    ASSERT_TRUE(TestSupport::LoadAsGuest(game));
    ASSERT_NE(TestSupport::EnterMainScreen(game), nullptr);
    game.Advance(1);
    EXPECT_EQ(Overlay(), nullptr) << "a second start runs no walkthrough";
    EXPECT_EQ(Count("tutorial_run"), 0);
}
