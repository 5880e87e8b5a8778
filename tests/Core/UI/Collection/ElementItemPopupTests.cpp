// The element details card and the rating popup in the whole program against the local backend:
// the card's texts, its recipe tiles (owned parents open their own card, missing ones read "???"),
// the discoverer, the add and report buttons, and a card whose reads fail.
#include <algorithm>

#include "Core/UI/Collection/ElementCategoryView.h"
#include "Core/UI/Collection/ElementItemPopup.h"
#include "Core/UI/Collection/ReportElementPopup.h"
#include "Core/UI/ElementButton/ElementText.h"
#include "Core/UI/Popup/PopupHub.h"
#include "Platform/UI/InputField.h"
#include "Service/Elements/ILastUsingElementsService.h"
#include "support/MainScreenFixture.h"

using namespace Platform;
using TestSupport::PlayerId;

namespace {

class ElementCardOnLocalBackend : public TestSupport::MainScreenFixture {
protected:
    PopupHub& Hub() { return *game.Container().Resolve<PopupHub>(); }

    // The current popup once it is the faded-in card of `name`; none when it does not get there.
    ElementItemPopup* ShownCard(const std::string& name) {
        ElementItemPopup* card = nullptr;
        game.RunUntil(
            [&] {
                card = dynamic_cast<ElementItemPopup*>(Hub().CurrentPopup.Get());
                return card && card->elementItemData->Name == name && card->canvasGroup->alpha >= 1;
            },
            10);
        EXPECT_NE(card, nullptr) << "no card of " << name << "; the scene:\n" << game.Dump();
        return card;
    }
    ElementItemPopup* OpenCard(const std::string& name, ElementRarity rarity = ElementRarity::Common) {
        auto element = std::make_shared<Element>();
        element->Name = name;
        element->Rarity = rarity;
        Hub().OpenElementItemPopup(element);
        return ShownCard(name);
    }
    // The recipe tiles in order: the element's name, or the label of a tile without one.
    static std::vector<std::string> Tiles(ElementItemPopup& card) {
        std::vector<std::string> names;
        auto& parents = card.parentsRectTransform->Transform();
        for (int i = 0; i < parents.ChildCount(); ++i) {
            auto* tile = parents.GetChild(i)->Object().GetComponent<ElementButton>();
            names.push_back(tile->GetElement() ? tile->GetElement()->Name
                                               : tile->elementText->textComponent->text);
        }
        return names;
    }
    ElementButton& TileOf(ElementItemPopup& card, const std::string& name) {
        auto& parents = card.parentsRectTransform->Transform();
        for (int i = 0; i < parents.ChildCount(); ++i) {
            auto* tile = parents.GetChild(i)->Object().GetComponent<ElementButton>();
            if (tile->GetElement() && tile->GetElement()->Name == name) return *tile;
        }
        throw std::runtime_error("no tile of " + name);
    }
    int Served(const std::string& path) {
        const auto paths = game.backend->ServedPaths();
        return static_cast<int>(std::count(paths.begin(), paths.end(), path));
    }
};

} // namespace

// A new element's card, opened from the machine's result card: its texts, its one recipe with both
// parents owned, the player as its discoverer; the categories tab; a parent's tile closes the card
// and opens the parent's; add puts the parent first in the recently used list once.
TEST_F(ElementCardOnLocalBackend, ANewElementsCardShowsItsTextsRecipeAndDiscovererAndOpensItsParents) {
    ClassicModeUIView& view = ReachMainScreen();
    Put(view, {"water", "fire"});
    ASSERT_EQ(Prepare(view), "Success");
    Tap(view.preparingDeskView->resultScreen->elementButton->Object());

    ElementItemPopup* card = ShownCard("steam");
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->IsSpinning());
    EXPECT_EQ(card->headerText->text, "Steam");
    EXPECT_EQ(card->elementDescription->text, "Water in a hurry.");
    EXPECT_EQ(card->rarityText->text, "Common");
    EXPECT_TRUE(card->firstEverElement->activeSelf());
    EXPECT_EQ(card->combinationText->text, "Only 1 way to create <b>Steam</b> discovered");
    EXPECT_TRUE(card->ownedText->Object().activeSelf());
    EXPECT_EQ(card->ownedText->text, ", owned by less than <b>10</b> alchemists");
    EXPECT_EQ(Tiles(*card), (std::vector<std::string>{"water", "fire"}));
    ASSERT_TRUE(card->createdBlock->activeSelf());
    EXPECT_EQ(card->createdText->text, "You");
    Tap(card->createdButton->Object());
    EXPECT_TRUE(log.Contains("PublicUserProfilePopup is not built yet"));

    Tap(card->parentButton->Object());
    EXPECT_FALSE(card->parentsRectTransform->activeSelf());
    ASSERT_TRUE(card->categoryContainer->activeSelf());
    auto* category = card->categoryContainer->GetComponentInChildren<ElementCategoryView>();
    ASSERT_NE(category, nullptr);
    EXPECT_EQ(category->title->text, "Nature");
    Tap(card->categoryButton->Object());
    ASSERT_TRUE(card->parentsRectTransform->activeSelf());

    const ObjectRef<ElementItemPopup> steam(card);
    Tap(TileOf(*card, "water").Object());
    ElementItemPopup* water = ShownCard("water");
    ASSERT_NE(water, nullptr);
    EXPECT_FALSE(steam);
    EXPECT_TRUE(Tiles(*water).empty());
    EXPECT_FALSE(water->createdBlock->activeSelf()); // a starting element has no discoverer

    Tap(water->addElementButton->Object());
    auto lastUsed = game.Container().Resolve<ILastUsingElementsService>();
    EXPECT_EQ(lastUsed->GetElement(0)->Name, "water");
    EXPECT_EQ(water->addElementButton->Object().GetComponentInChildren<Text>()->text, "Added");
    EXPECT_FALSE(water->addElementButton->interactable);
    lastUsed->PushLastUsingElement("fire");
    Tap(water->addElementButton->Object());
    EXPECT_EQ(lastUsed->GetElement(0)->Name, "fire");
    EXPECT_FALSE(log.Contains("Unobserved task error"));
}

// An element another player discovered, whose recipe holds a parent the player lacks: "Anonymous"
// for the nameless discoverer and "???" for the missing parent beside the owned one.
TEST_F(ElementCardOnLocalBackend, AnotherPlayersElementShowsAnonymousAndItsMissingParentAsUnknown) {
    ReachMainScreen();
    game.backend->SeedElements("other-player", 0);
    ASSERT_TRUE(game.backend->RecordInvention("other-player", "cloud"));

    ElementItemPopup* card = OpenCard("cloud");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(Tiles(*card), (std::vector<std::string>{"???", "air"}));
    ASSERT_TRUE(card->createdBlock->activeSelf());
    EXPECT_EQ(card->createdText->text, "Anonymous");
    // One card at a time: the next opens once this one has gone.
    const ObjectRef<BasePopup> first(card);
    Tap(card->closeButton->Object());
    ASSERT_TRUE(game.RunUntil([&] { return !first; }, 2));

    game.backend->SeedElements("named-player", 0);
    game.backend->ModifyPlayer("named-player",
                               [](nlohmann::ordered_json& p) { p["user_data"]["name"] = "<b>Zed</b>"; });
    ASSERT_TRUE(game.backend->RecordInvention("named-player", "lightning"));
    card = OpenCard("lightning", ElementRarity::Rare);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->rarityText->text, "Rare");
    EXPECT_EQ(Tiles(*card), (std::vector<std::string>{"???", "???"}));
    // The name another player chose is shown as written, never as markup.
    EXPECT_EQ(card->createdText->PlainText(), "<b>Zed</b>");
}

// The extended read finds no such element: the card is destroyed unseen and leaves the stack at once.
TEST_F(ElementCardOnLocalBackend, ACardWhoseReadsFailLeavesThePopupStackUnseen) {
    ReachMainScreen();
    const std::size_t before = Hub().StackCount();
    auto element = std::make_shared<Element>();
    element->Name = "no such element";
    Hub().OpenElementItemPopup(element);
    const ObjectRef<BasePopup> card = Hub().CurrentPopup;
    ASSERT_TRUE(card);
    EXPECT_EQ(Hub().StackCount(), before + 1);
    float seen = 0;
    EXPECT_TRUE(game.RunUntil(
        [&] {
            if (card) seen = std::max(seen, card->canvasGroup->alpha);
            return !card;
        },
        10));
    EXPECT_EQ(seen, 0);
    EXPECT_EQ(Hub().StackCount(), before);
    EXPECT_FALSE(Hub().CurrentPopup);
    EXPECT_TRUE(log.Contains("cannot be shown"));
}

// The card's report button opens the rating popup on top; a like with a review, then a tap on
// dislike, send one rating with the review exactly as typed, and the popup closes over the card.
TEST_F(ElementCardOnLocalBackend, ReportOpensTheRatingPopupAndOneLikeWithItsReviewReachesTheBackend) {
    ReachMainScreen();
    ElementItemPopup* card = OpenCard("water");
    ASSERT_NE(card, nullptr);
    const ObjectRef<ElementItemPopup> cardRef(card);
    Tap(card->reportButton->Object());
    auto* rating = dynamic_cast<ReportElementPopup*>(Hub().CurrentPopup.Get());
    ASSERT_NE(rating, nullptr);
    EXPECT_TRUE(card->reportButton->interactable);
    EXPECT_EQ(rating->elementButton->GetElement()->Name, "water");
    ASSERT_TRUE(game.RunUntil([&] { return rating->canvasGroup->alpha >= 1; }, 2));

    rating->reportInputField->SetText("  so good ");
    const ObjectRef<ReportElementPopup> ratingRef(rating);
    game.Tap(rating->likeButton->Object());
    EXPECT_FALSE(rating->likeButton->interactable) << game.Dump();
    game.Tap(rating->dislikeButton->Object());
    game.Step();
    EXPECT_FALSE(rating->likeButton->interactable);
    EXPECT_FALSE(rating->dislikeButton->interactable);
    EXPECT_TRUE(game.RunUntil([&] { return !ratingRef && Served("/rate_element") > 0; }, 5));
    game.Advance(0.5);
    EXPECT_EQ(Served("/rate_element"), 1);
    const auto stored = game.backend->FindRating(PlayerId, "water");
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->like);
    EXPECT_EQ(stored->review, "  so good ");
    EXPECT_TRUE(cardRef);
}
