/*
 * Drives the element search control inside a running game and reads back what the player would
 * see. Input goes in as typed text, key presses and taps, the game is stepped, and the names on
 * the visible result tiles are compared with the expected ones. Selection, close and apply signals
 * all append to one list of strings, so a single comparison checks what was raised, in which order
 * and how often. The screen keyboard belongs to the root canvas and not to the control, so its
 * visibility is checked separately. After each close the control has to be opened and listened to
 * again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Core/UI/ElementButton/ElementButton.h"
#include "Core/UI/SearchElements/SearchElementControl.h"
#include "Core/UI/SearchElements/SearchInputField.h"
#include "Core/Views/RootCanvas.h"
#include "Platform/UI/ScreenKeyboard.h"
#include "Service/Elements/IElementService.h"
#include "support/MainScreenFixture.h"

using namespace Platform;

namespace {

// The control made from its template over the player's loaded catalogue, under the popups as the
// profile editor places it, with the screen keyboard of the root canvas.
class SearchElementControlInGame : public TestSupport::MainScreenFixture {
protected:
    void SetUp() override {
        MainScreenFixture::SetUp();
        ASSERT_TRUE(TestSupport::LoadAsGuest(game));
        auto elements = game.Container().Resolve<IElementService>();
        // After the four basic ones (in name order): names in either case, six holding "ai".
        for (const char* name : {"Rain Forest", "fountain", "MAIL", "stone", "Paint", "airship"}) {
            ElementDto element;
            element.elem_name = name;
            element.rarity = "common";
            elements->AddElement(element);
        }
        auto canvas = game.Container().Resolve<RootCanvas>();
        control = InstantiateTemplate<SearchElementControl>(SearchElementControl::MakeTemplate(),
                                                            canvas->PopupParent(), game.Container());
        // Kept inactive until Open, so every test begins with a control that has not been used
        // yet.
        control->Object().SetActive(false);
        keyboard = ScreenKeyboardPanel::Find(control->Object());
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests use the
        // keyboard without a null check of their own.
        ASSERT_NE(keyboard, nullptr);
    }

    // Activates and opens the control, then listens, as the embedding screen does each time.
    void Open(bool icons) {
        control->Object().SetActive(true);
        control->Open(icons);
        // Listening starts after the control has opened, so whatever opening itself might raise is
        // not logged, and the list holds the handles of this opening alone.
        subscriptions.clear();
        subscriptions.push_back(control->onElementSelected.Subscribe(
            [this](std::shared_ptr<Element> element) { events.push_back("selected " + element->Name); }));
        subscriptions.push_back(control->onClosed.Subscribe([this] { events.push_back("closed"); }));
        subscriptions.push_back(control->onApply.Subscribe([this] { events.push_back("apply"); }));
        game.Step();
    }
    // Walks the tiles in their own order and passes over null, inactive and element-less ones, so
    // an empty result means that no tile shows an element.
    std::vector<std::string> Shown() const {
        std::vector<std::string> names;
        for (const auto& tile : control->ResultTiles())
            if (tile && tile->Object().activeSelf() && tile->GetElement())
                names.push_back(tile->GetElement()->Name);
        return names;
    }
    void Type(const std::string& text) {
        game.input->Type(text);
        game.Step();
    }
    // All the presses are issued before the single step, so the results are refreshed for the
    // shortened query as a whole.
    void Erase(int count) {
        for (int i = 0; i < count; ++i)
            game.input->Key(KeyCode::Backspace);
        game.Step();
    }

    // Not an owning pointer: it must not be used once a test has destroyed the control's object.
    SearchElementControl* control = nullptr;
    ScreenKeyboardPanel* keyboard = nullptr;
    std::vector<Subscription> subscriptions;
    // Entries are "selected " plus the element's name, "closed" or "apply", in the order raised.
    std::vector<std::string> events;
};

using Names = std::vector<std::string>;

} // namespace

TEST_F(SearchElementControlInGame, AQueryInEitherCaseShowsTheFirstFourMatchesInCatalogueOrder) {
    Open(true);
    EXPECT_TRUE(control->IsOpen());
    EXPECT_TRUE(keyboard->visible());
    EXPECT_FALSE(keyboard->Current()->options().autocorrection);
    EXPECT_FALSE(keyboard->Current()->options().multiline);
    EXPECT_EQ(Shown(), (Names{"air", "earth", "fire", "water"})) << "an empty query shows the first four";

    // Paint and airship hold "ai" too, but they are the fifth and sixth matches and there is room
    // for four. MAIL and Rain Forest match only because case is ignored.
    const Names matches{"air", "Rain Forest", "fountain", "MAIL"};
    Type("AI");
    EXPECT_EQ(control->searchInputField->GetText(), "AI");
    EXPECT_EQ(Shown(), matches);
    Erase(2);
    Type("ai");
    EXPECT_EQ(Shown(), matches);
    // Typing appends, so the query becomes "airs", which airship alone contains.
    Type("rs");
    EXPECT_EQ(Shown(), (Names{"airship"}));
    // The query is now "airsx", five characters long, which is the number erased further down.
    Type("x");
    EXPECT_EQ(Shown(), Names{}) << "nothing matches: every tile hidden";
    EXPECT_TRUE(events.empty());

    // An element gained while the search is open is found by the next keystroke.
    Erase(5);
    ElementDto gained;
    gained.elem_name = "Zaire";
    gained.rarity = "rare";
    game.Container().Resolve<IElementService>()->AddElement(gained);
    Type("ZAI");
    EXPECT_EQ(Shown(), (Names{"Zaire"}));

    control->Object().Destroy(); // the embedding screen goes while the search is open
    game.Step();
    // The keyboard outlives the control, so destroying the control while it is open must also put
    // the keyboard away.
    EXPECT_FALSE(keyboard->visible());
}

TEST_F(SearchElementControlInGame,
       TapsSelectAndStayOpenDismissingTheKeyboardClosesOnceAndReopeningStartsAfresh) {
    Open(true);
    Type("st");
    // "st" is found inside a name as well as at its start: in "Rain Forest" and in "stone".
    ASSERT_EQ(Shown(), (Names{"Rain Forest", "stone"}));
    game.Tap(control->ResultTiles()[0]->Object());
    game.Step();
    game.Tap(control->ResultTiles()[1]->Object());
    game.Step();
    EXPECT_EQ(events, (Names{"selected Rain Forest", "selected stone"}));
    EXPECT_TRUE(control->IsOpen());
    EXPECT_TRUE(keyboard->visible()) << "taps on the tiles leave the keyboard up";
    // The search field is still the selected object, so typing could go on after the taps.
    EXPECT_EQ(game.game->Platform().ui->Input().Selected(), &control->searchInputField->Object());

    events.clear();
    game.input->Key(KeyCode::Escape); // the system's back gesture
    game.Advance(0.5);
    EXPECT_EQ(events, (Names{"closed"}));
    EXPECT_FALSE(control->IsOpen());
    EXPECT_EQ(control->searchInputField->GetText(), "");
    EXPECT_EQ(Shown(), Names{});
    keyboard->Open("")->SetActive(false); // a later keyboard coming and going while closed
    game.Advance(0.5);
    // The keyboard is shared with other fields, so a closed control must not take another use of
    // it as its own and raise a second "closed".
    EXPECT_EQ(events, (Names{"closed"}));

    // Reopened without icons; the listeners of the last use were dropped by the close.
    std::vector<std::string> earlier;
    const auto stale = control->onElementSelected.Subscribe([&](auto) { earlier.push_back("stale"); });
    // Closing a control that is already closed puts a close between the stale listener and the
    // next opening; the listener must be gone by the time a tile is tapped.
    control->Close();
    events.clear();
    Open(false);
    EXPECT_EQ(control->searchInputField->GetText(), "");
    EXPECT_EQ(Shown(), (Names{"air", "earth", "fire", "water"}));
    EXPECT_FALSE(control->ResultTiles()[0]->iconContainer->activeSelf());
    // Index 2 is the third tile, which shows "fire" for the empty query.
    game.Tap(control->ResultTiles()[2]->Object());
    game.Step();
    EXPECT_EQ(events, (Names{"selected fire"}));
    EXPECT_TRUE(earlier.empty());
}

TEST_F(SearchElementControlInGame, TheCloseAndApplyButtonsRaiseTheirEventBeforeTheControlCloses) {
    struct Case {
        const char* button;
        const char* event;
    } cases[] = {{"CloseButton", "closed"}, {"ApplyButton", "apply"}};
    // Both cases use the same control, so the second also shows that it opens properly after a
    // close.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        events.clear();
        Open(true);
        bool openWhenRaised = false;
        // Both signals have the same type, so the conditional yields the control's own member and
        // the listener is added to that one, not to a copy.
        const auto seen =
            (std::string(c.event) == "apply" ? control->onApply : control->onClosed).Subscribe([&] {
                // The state is recorded inside the listener because it can no longer be seen after
                // the tap, when the control has closed.
                openWhenRaised = control->IsOpen();
            });
        game.Tap(*control->Object().Find(c.button));
        game.Advance(0.5);
        EXPECT_EQ(events, (Names{c.event})) << "the keyboard going away with the close adds nothing";
        EXPECT_TRUE(openWhenRaised);
        EXPECT_FALSE(control->IsOpen());
        EXPECT_FALSE(keyboard->visible());
    }
}
