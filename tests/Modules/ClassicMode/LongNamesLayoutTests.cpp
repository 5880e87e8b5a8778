// Names of up to 24 characters drawn by the whole game offscreen at half and at full reference size,
// on the recently-used panel, the pinned slots, the result card, the collection, the element card and
// the history: every text stays whole inside its box, cut by nothing and under nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/UI/Collection/CollectionDataProvider.h"
#include "Core/UI/Collection/CollectionItemView.h"
#include "Core/UI/Collection/CollectionPopup.h"
#include "Core/UI/Collection/ElementItemPopup.h"
#include "Core/UI/FixedElements/FixedElementSlot.h"
#include "Core/UI/FixedElements/FixedElementTooltip.h"
#include "Core/UI/FixedElements/FixedElementsView.h"
#include "Core/UI/History/HistoryPopup.h"
#include "Core/UI/Popup/PopupHub.h"
#include "Platform/UI/ScrollRect.h"
#include "Service/Elements/IElementService.h"
#include "Service/History/IHistoryService.h"
#include "support/MainScreenFixture.h"
#include "support/ReferencePicture.h"
#include "support/TextFit.h"

using namespace Platform;

namespace {

// The game is opened and the names are seeded under this one id; with two different ids the names
// would go to another player.
constexpr const char* Player = "long-names-player";
// 24 characters each: one word, several words, and a sign between words.
const std::vector<std::string> Names24 = {"microelectromechanically", "extraordinary super nova",
                                          "salt & pepper sandwiches", "bioluminescent jellyfish"};

using TestSupport::PictureSize;

// The parameter is the picture size, so the whole walk through the screens is repeated in a new
// game for each size.
class LongNames : public ::testing::TestWithParam<PictureSize> {};

// Puts each fault on an indented line of its own, so that one failure message lists them all; an
// empty list gives an empty string.
std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& line : lines)
        all += "\n  " + line;
    return all;
}

// The assertion on a null root leaves only this helper, not the test that called it. Faults are
// reported without stopping, so one run can show the faults of several screens.
void ExpectReadable(const SceneObject* root, const std::string& what) {
    ASSERT_NE(root, nullptr) << what;
    const auto faults = TestSupport::TextFitFaults(*root);
    EXPECT_TRUE(faults.empty()) << what << ":" << Joined(faults);
}

} // namespace

// One game is led through all the screens in turn. Each stage waits for its screen to settle or
// fade in before reading it, and each popup is closed before the next stage needs the toolbar
// beneath it.
TEST_P(LongNames, StayWholeOnThePanelsTheCardsTheCollectionAndTheHistory) {
    const PictureSize size = GetParam();
    TestSupport::DrawnGame drawn(size.width, size.height, Player);
    ASSERT_NE(drawn.renderer, nullptr);
    TestSupport::GameHarness& game = *drawn.game;
    // The names are seeded before the game loads, since the element service is asked for them by
    // name afterwards. Comparing the counts stops the test if the backend did not return one
    // element per name.
    ASSERT_EQ(game.backend->SeedNamedElements(Player, Names24).size(), Names24.size());
    ASSERT_TRUE(drawn.Load());
    ClassicModeUIView* view = TestSupport::EnterMainScreen(game);
    ASSERT_NE(view, nullptr);

    auto elements = game.Container().Resolve<IElementService>();
    std::vector<std::shared_ptr<Element>> seeded;
    for (const auto& name : Names24) {
        seeded.push_back(elements->GetElement(name));
        ASSERT_NE(seeded.back(), nullptr) << name;
        view->flexElementPanelView->AddElement(seeded.back());
    }
    // Slots 0 to 3 each hold one long name and slot 4 holds a group, so both kinds of filled slot
    // are measured; slots 5 to 9 are given nothing here.
    FixedElementsView& fixed = *view->fixedElementsView;
    for (int i = 0; i < 4; ++i)
        fixed.Slot(i)->SetElement(seeded[static_cast<std::size_t>(i)]);
    fixed.Slot(4)->CreateGroup();
    fixed.Slot(4)->SetElement(seeded[0]);
    auto history = game.Container().Resolve<IHistoryService>();
    // The two rows cover different shapes: two parents with a long result name, and three parents
    // with an empty result name.
    history->AddHistoryRow({seeded[0], seeded[1]}, seeded[2]->Name, PreparationStatus::Successful);
    history->AddHistoryRow({seeded[3], seeded[2], seeded[1]}, "", PreparationStatus::Nothing);
    game.Settle(1);
    ExpectReadable(&view->flexElementPanelView->Object(), "the recently used panel");
    ExpectReadable(&fixed.Object(), "the pinned slots");
    // Five columns, pinning: every slot offers "Pin to slot", the group "Add to group".
    fixed.SetGridLayoutGroup(5, 2);
    fixed.StartPinningElement(*view->flexElementPanelView->GetElements().front());
    game.Advance(0.5);
    for (int i = 0; i < 10; ++i) {
        ExpectReadable(&fixed.Slot(i)->selectButton->Object(),
                       "slot " + std::to_string(i) + " while pinning");
        // The fit is not the whole rule here: a label wrapped onto a second line could still lie
        // inside its box, so the line count is checked separately.
        EXPECT_EQ(fixed.Slot(i)->selectText->VisibleLines().size(), 1u) << "slot " << i << " on one line";
    }
    game.Tap(fixed.fixedElementTooltip->Object());
    game.Advance(0.5);

    PreparingResultScreen& card = *view->preparingDeskView->resultScreen;
    // The call returns a task while the card is still up, so the card is read one second in. The
    // wait for the task afterwards keeps the card from overlapping the collection stage.
    auto shown = card.ShowResultScreen(seeded[2], CombinationResult::Success, CancellationToken::None());
    game.Advance(1);
    ExpectReadable(&card.Object(), "the result card");
    ASSERT_TRUE(game.RunUntil([&] { return shown.IsCompleted(); }, 10));

    PopupHub& hub = *game.Container().Resolve<PopupHub>();
    game.Tap(view->collectionButton->Object());
    CollectionPopup* collection = nullptr;
    // Finding the popup is not enough: it must also be set up and fully faded in, or the texts
    // would be read half-built.
    ASSERT_TRUE(game.RunUntil([&] {
        collection = game.Find<CollectionPopup>("RootCanvas/Popups/CollectionPopup");
        return collection && collection->IsSetUp() && collection->canvasGroup->alpha >= 1;
    }));
    // The long names come last: the list is read at its top and at its bottom.
    game.Settle(1);
    ExpectReadable(&collection->Object(), "the collection's top");
    // Position 0 is the bottom of the list, where the row looked up next is expected.
    collection->collectionScrollRect->SetVerticalNormalizedPosition(0);
    game.Settle(1);
    ExpectReadable(&collection->Object(), "the collection's bottom");

    CollectionItemView* row = nullptr;
    // Inactive rows and rows without element data are passed over, and the data is tested before
    // its name is read. The name sought is "salt & pepper sandwiches", the one with a sign between
    // its words.
    for (CollectionItemView* candidate : collection->collectionDataProvider->Rows())
        if (candidate->Object().activeInHierarchy() && candidate->ElementData() &&
            candidate->ElementData()->Name == Names24[2])
            row = candidate;
    ASSERT_NE(row, nullptr);
    game.Tap(row->showElementInfoButton->Object());
    ElementItemPopup* details = nullptr;
    ASSERT_TRUE(game.RunUntil([&] {
        // The cast gives null while the hub's current popup is of another type, such as the
        // collection, so the wait goes on until the element card has taken its place.
        details = dynamic_cast<ElementItemPopup*>(hub.CurrentPopup.Get());
        return details && details->canvasGroup->alpha >= 1;
    }));
    game.Settle(1);
    ExpectReadable(&details->Object(), "the element card");
    const SceneObject* counts = details->Object().Find("Panel/CountText");
    ASSERT_NE(counts, nullptr);
    const auto lines = counts->GetComponent<Text>()->VisibleLines();
    EXPECT_FALSE(lines.empty());
    // A line that begins with a comma means the text was broken just before the comma, which the
    // fit check alone need not notice. The check above for no lines keeps this loop from passing
    // on an empty text.
    for (const auto& line : lines)
        EXPECT_FALSE(line.starts_with(",")) << "the counts read as one sentence: " << line;
    game.Tap(details->closeButton->Object());
    // The popup goes away some time after the tap, and the raw pointer cannot tell when. The
    // reference turns false once the object is gone, so the wait never reads a destroyed popup.
    const ObjectRef<ElementItemPopup> detailsRef(details);
    ASSERT_TRUE(game.RunUntil([&] { return !detailsRef; }, 3));
    game.Tap(collection->closeButton->Object());
    const ObjectRef<CollectionPopup> collectionRef(collection);
    ASSERT_TRUE(game.RunUntil([&] { return !collectionRef; }, 3));

    game.Tap(view->historyButton->Object());
    HistoryPopup* historyPopup = nullptr;
    ASSERT_TRUE(game.RunUntil([&] {
        historyPopup = game.Find<HistoryPopup>("RootCanvas/Popups/HistoryPopup");
        return historyPopup && historyPopup->canvasGroup->alpha >= 1;
    }));
    game.Settle(1);
    ExpectReadable(&historyPopup->Object(), "the history");
}

// The suffix names each instance after its size, so a failure shows which size it came from; the
// suffixes must differ, as the test framework rejects duplicate names.
INSTANTIATE_TEST_SUITE_P(Sizes, LongNames, ::testing::ValuesIn(TestSupport::PictureSizes),
                         [](const auto& info) { return TestSupport::SizeSuffix(info.param); });
