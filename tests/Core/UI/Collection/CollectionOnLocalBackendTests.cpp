#include <algorithm>

#include "Core/UI/Collection/CollectionFixture.h"
#include "Core/UI/Collection/ElementItemPopup.h"
#include "Core/UI/Collection/ReportElementPopup.h"
#include "Core/UI/ElementButton/ElementText.h"
#include "Core/UI/Popup/PopupHub.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/InputField.h"
#include "Platform/UI/LayoutElement.h"
#include "Platform/UI/ScrollRect.h"
#include "Service/Elements/ILastUsingElementsService.h"

using namespace Platform;

using CollectionOnLocalBackend = TestSupport::CollectionFixture;

namespace {

const std::vector<std::string> Everything = {"air",   "dust",  "earth", "fire",  "ice cream", "life",
                                             "metal", "robot", "steam", "storm", "water"};

} // namespace

// Opened from the main screen: the record's counters, the owned count of each rarity in its cell
// (in order, with its width), and one chip per configured category by owned count, ties in the
// configuration's order, a category nobody owns last with "x0".
TEST_F(CollectionOnLocalBackend, OpensWithTheCountersRarityCellsAndChipsByOwnedCount) {
    ClassicModeUIView& view = ReachMainScreen();
    CollectionPopup& popup = OpenCollection(view);

    EXPECT_EQ(popup.mergeCountText->text, "12 merges");
    EXPECT_EQ(popup.elementCountText->text, "11 elements");
    EXPECT_EQ(popup.firstEverText->text, "first ever 1");
    const std::vector<std::pair<std::string, float>> cells = {
        {"6 Common", 240}, {"2 Rare", 185}, {"1 Epic", 185}, {"1 Legendary", 240}, {"1 Divine", 185}};
    ASSERT_EQ(popup.StatCells().size(), cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(popup.StatCells()[i]->text->text, cells[i].first);
        EXPECT_EQ(popup.StatCells()[i]->layoutElement->preferredWidth(), cells[i].second);
    }
    std::vector<std::pair<std::string, std::string>> chips;
    for (const auto& chip : popup.CategoryItemViews())
        chips.emplace_back(chip->title->text, chip->count->text);
    EXPECT_EQ(chips, (std::vector<std::pair<std::string, std::string>>{{"Basic", "x4"},
                                                                       {"Nature", "x2"},
                                                                       {"Science", "x2"},
                                                                       {"Food", "x1"},
                                                                       {"Life", "x1"},
                                                                       {"Weather", "x1"},
                                                                       {"Building", "x0"}}));
    EXPECT_EQ(Sorted(Listed(popup)), Everything);
    EXPECT_FALSE(popup.categoryTitle->Transform().Parent()->Object().activeSelf());
}

// Typing filters by the beginning of the stored name, with what was typed lowered; a rarity cell
// toggles its filter and its mark, all five toggled list everything; every search shows the top.
TEST_F(CollectionOnLocalBackend, SearchAndRarityCellsFilterTheRows) {
    ClassicModeUIView& view = ReachMainScreen();
    CollectionPopup& popup = OpenCollection(view);

    TypeSearch(popup, "st");
    EXPECT_EQ(Sorted(Listed(popup)), (std::vector<std::string>{"steam", "storm"})); // not dust
    EXPECT_EQ(popup.collectionScrollRect->verticalNormalizedPosition(), 1.f);
    TypeSearch(popup, "ST");
    EXPECT_EQ(Sorted(Listed(popup)), (std::vector<std::string>{"steam", "storm"}));
    TypeSearch(popup, "");
    EXPECT_EQ(Listed(popup).size(), Everything.size());
    // A change that brings the text the popup last searched for searches nothing: the list stays.
    popup.collectionScrollRect->SetVerticalNormalizedPosition(0);
    popup.searchInputField->onValueChanged.Invoke("");
    EXPECT_EQ(popup.collectionScrollRect->verticalNormalizedPosition(), 0.f);

    Tap(Cell(popup, 1).button->Object()); // Rare
    EXPECT_TRUE(Cell(popup, 1).activeImage->activeSelf());
    EXPECT_EQ(Sorted(Listed(popup)), (std::vector<std::string>{"metal", "storm"}));
    TypeSearch(popup, "st");
    EXPECT_EQ(Listed(popup), (std::vector<std::string>{"storm"}));
    TypeSearch(popup, "");
    for (int i : {0, 2, 3, 4})
        Tap(Cell(popup, i).button->Object());
    EXPECT_EQ(Listed(popup).size(), Everything.size());
    Tap(Cell(popup, 0).button->Object()); // Common off: the other four stay
    EXPECT_EQ(Sorted(Listed(popup)),
              (std::vector<std::string>{"ice cream", "life", "metal", "robot", "storm"}));
    EXPECT_FALSE(Cell(popup, 0).activeImage->activeSelf());
}

// Chips change the badge at once and the rows only on apply; clear hides the badge and keeps the
// rows until the next apply. The first-ever toggle marks its label and keeps only own discoveries;
// twice brings back the label and the rows.
TEST_F(CollectionOnLocalBackend, ChipsApplyClearAndTheFirstEverToggle) {
    ClassicModeUIView& view = ReachMainScreen();
    CollectionPopup& popup = OpenCollection(view);
    const std::vector<std::string> before = Listed(popup);

    Tap(popup.categoryButton->Object());
    game.Advance(CollectionPopup::CategorySlideTime);
    EXPECT_EQ(popup.categoryContainer->Transform().anchoredPosition.y, 0.f);
    Tap(Chip(popup, "Science")->button->Object());
    Tap(Chip(popup, "Weather")->button->Object());
    EXPECT_TRUE(Chip(popup, "Science")->IsSelected);
    EXPECT_EQ(popup.categoryTitle->text, "2");
    EXPECT_TRUE(popup.categoryTitle->Transform().Parent()->Object().activeSelf());
    EXPECT_EQ(Listed(popup), before);
    Tap(popup.sortButton->Object());
    EXPECT_EQ(Sorted(Listed(popup)), (std::vector<std::string>{"metal", "robot", "storm"}));
    game.Advance(CollectionPopup::CategorySlideTime);
    EXPECT_NE(popup.categoryContainer->Transform().anchoredPosition.y, 0.f); // slid back

    Tap(popup.categoryButton->Object());
    game.Advance(CollectionPopup::CategorySlideTime);
    Tap(popup.clearButton->Object());
    EXPECT_FALSE(Chip(popup, "Science")->IsSelected);
    EXPECT_EQ(Chip(popup, "Science")->borderImage->color, Chip(popup, "Science")->borderColor);
    EXPECT_FALSE(popup.categoryTitle->Transform().Parent()->Object().activeSelf());
    EXPECT_EQ(Sorted(Listed(popup)), (std::vector<std::string>{"metal", "robot", "storm"}));
    Tap(popup.sortButton->Object());
    EXPECT_EQ(Listed(popup), before);
    game.Advance(CollectionPopup::CategorySlideTime);

    Tap(popup.firstEverButton->Object());
    EXPECT_EQ(popup.firstEverText->text, "first ever 1 (on)");
    EXPECT_EQ(Listed(popup), (std::vector<std::string>{"storm"}));
    Tap(popup.firstEverButton->Object());
    EXPECT_EQ(popup.firstEverText->text, "first ever 1");
    EXPECT_EQ(Listed(popup), before);
}

// A row's add puts its element first in the recently-used list and on the panel and swaps the
// button for the mark; binding the row again brings the button back.
TEST_F(CollectionOnLocalBackend, ARowsAddPutsTheElementFirstOnThePanelAndShowsTheMark) {
    ClassicModeUIView& view = ReachMainScreen();
    CollectionPopup& popup = OpenCollection(view);
    TypeSearch(popup, "rob");
    CollectionItemView* row = Row(popup, "robot");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->elementNameText->text, "Robot");
    EXPECT_EQ(row->categoryNameText->text, "Science");
    EXPECT_FALSE(row->firstEverTransform->activeSelf());
    EXPECT_FALSE(row->Tile()->IsInteractable());

    Tap(row->addElementButton->Object());
    EXPECT_EQ(game.Container().Resolve<ILastUsingElementsService>()->GetElement(0)->Name, "robot");
    // A page keeps its tiles in the order they were made; the first one shown is the first sibling.
    ElementButton* first = nullptr;
    for (ElementButton* tile : view.flexElementPanelView->GetElements())
        if (tile->Transform().GetSiblingIndex() == 0 && tile->Object().activeInHierarchy()) {
            first = tile;
            break;
        }
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetElement()->Name, "robot");
    EXPECT_FALSE(row->addElementButton->Object().activeSelf());
    EXPECT_TRUE(row->mark->activeSelf());
    game.Advance(CollectionItemView::MarkDuration);
    EXPECT_EQ(row->mark->Transform().localScale.x, 1.f);

    TypeSearch(popup, "ro");
    row = Row(popup, "robot");
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->addElementButton->Object().activeSelf());
    EXPECT_FALSE(row->mark->activeSelf());
    TypeSearch(popup, "sto");
    ASSERT_NE(Row(popup, "storm"), nullptr);
    EXPECT_TRUE(Row(popup, "storm")->firstEverTransform->activeSelf());
}

// The search button logs its event and opens the collection with the keyboard, which comes up only
// once the fade-in is over and types into the search; closing the popup takes the keyboard away.
TEST_F(CollectionOnLocalBackend, TheSearchButtonRaisesTheKeyboardAfterTheFadeIn) {
    ClassicModeUIView& view = ReachMainScreen();
    auto* keyboards = ScreenKeyboardPanel::Find(view.Object());
    ASSERT_NE(keyboards, nullptr);
    Tap(view.searchButton->Object());
    EXPECT_TRUE(Logged("search_button_click"));
    ASSERT_NE(Popup(), nullptr);
    EXPECT_LT(Popup()->canvasGroup->alpha, 1.f);
    EXPECT_FALSE(keyboards->visible());
    CollectionPopup& popup = WaitForCollection();
    game.Step();
    ASSERT_TRUE(keyboards->visible());
    EXPECT_EQ(popup.Keyboard(), keyboards->Current());
    EXPECT_FALSE(popup.Keyboard()->options().autocorrection);
    EXPECT_TRUE(popup.searchInputField->IsFocused());

    game.input->Type("st");
    game.Step();
    EXPECT_EQ(popup.searchInputField->GetText(), "st");
    EXPECT_EQ(Sorted(Listed(popup)), (std::vector<std::string>{"steam", "storm"}));

    Tap(popup.closeButton->Object());
    EXPECT_FALSE(keyboards->visible());
    EXPECT_TRUE(game.RunUntil([&] { return Popup() == nullptr; }, 2));
}

// A row's details button opens the element's card over the collection: its texts, the owned parent's
// tile and "???" for the missing one, "Anonymous" for the second player's discovery; add reads
// "Added"; report opens the rating popup, whose like with a review reaches the backend once. The
// row's own rate button opens the rating popup too.
TEST_F(CollectionOnLocalBackend, ARowsDetailsOpenTheCardAndItsReportRatesOnce) {
    ClassicModeUIView& view = ReachMainScreen();
    CollectionPopup& popup = OpenCollection(view);
    PopupHub& hub = *game.Container().Resolve<PopupHub>();
    TypeSearch(popup, "met");
    ASSERT_NE(Row(popup, "metal"), nullptr);
    Tap(Row(popup, "metal")->showElementInfoButton->Object());
    ElementItemPopup* card = nullptr;
    ASSERT_TRUE(game.RunUntil([&] {
        card = dynamic_cast<ElementItemPopup*>(hub.CurrentPopup.Get());
        return card && card->canvasGroup->alpha >= 1;
    }));
    EXPECT_EQ(card->elementItemData->Name, "metal");
    EXPECT_EQ(card->headerText->text, "Metal");
    EXPECT_EQ(card->elementDescription->text, "Stone that gave up its secrets.");
    EXPECT_EQ(card->rarityText->text, "Rare");
    std::vector<std::string> tiles;
    auto& parents = card->parentsRectTransform->Transform();
    for (int i = 0; i < parents.ChildCount(); ++i) {
        auto* tile = parents.GetChild(i)->Object().GetComponent<ElementButton>();
        tiles.push_back(tile->GetElement() ? tile->GetElement()->Name
                                           : tile->elementText->textComponent->text);
    }
    EXPECT_EQ(tiles, (std::vector<std::string>{"???", "fire"})); // stone is not owned
    EXPECT_EQ(card->createdText->text, "Anonymous");
    EXPECT_TRUE(card->createdBlock->activeSelf());

    Tap(card->addElementButton->Object());
    EXPECT_EQ(card->addElementButton->Object().GetComponentInChildren<Text>()->text, "Added");
    EXPECT_FALSE(card->addElementButton->interactable);
    EXPECT_EQ(game.Container().Resolve<ILastUsingElementsService>()->GetElement(0)->Name, "metal");

    Tap(card->reportButton->Object());
    auto* rating = dynamic_cast<ReportElementPopup*>(hub.CurrentPopup.Get());
    ASSERT_NE(rating, nullptr);
    ASSERT_TRUE(game.RunUntil([&] { return rating->canvasGroup->alpha >= 1; }, 2));
    rating->reportInputField->SetText("shiny");
    const ObjectRef<ReportElementPopup> ratingRef(rating);
    Tap(rating->likeButton->Object());
    ASSERT_TRUE(game.RunUntil([&] { return !ratingRef && Served("/rate_element") > 0; }, 5));
    game.Advance(0.5);
    EXPECT_EQ(Served("/rate_element"), 1);
    const auto stored = game.backend->FindRating(TestSupport::PlayerId, "metal");
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->like);
    EXPECT_EQ(stored->review, "shiny");

    const ObjectRef<ElementItemPopup> cardRef(card);
    Tap(card->closeButton->Object());
    ASSERT_TRUE(game.RunUntil([&] { return !cardRef; }, 2));
    Tap(Row(popup, "metal")->reportButton->Object());
    rating = dynamic_cast<ReportElementPopup*>(hub.CurrentPopup.Get());
    ASSERT_NE(rating, nullptr);
    EXPECT_EQ(rating->elementButton->GetElement()->Name, "metal");
}
