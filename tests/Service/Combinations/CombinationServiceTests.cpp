/*
 * Runs whole combinations through CombinationService with the real merge client, energy bar,
 * history and notifications, while the transport, the user service, the element catalogue and the
 * last-used list are test doubles. A queued answer is parsed, its player record goes to the update
 * callback, and its result is sorted into an outcome, a history row, list changes and a signal.
 * The tests step frames until the task completes, so the game time spent can be measured. Cases
 * build their own Fixture because all of these collaborators keep state.
 */
#include <gtest/gtest.h>

#include <map>

#include "Core/UI/Notifications/AchievementNotificationView.h"
#include "Core/UI/Notifications/NewInventedElementNotificationView.h"
#include "Core/UI/Notifications/NotificationService.h"
#include "Core/UI/Notifications/NotificationView.h"
#include "Core/UI/Notifications/ProgressAchievementNotificationView.h"
#include "Core/UI/Notifications/ProgressElementsAchievementNotificationView.h"
#include "Platform/Firebase/Analytics.h"
#include "Platform/Firebase/Crashlytics.h"
#include "Platform/Storage/PlayerPrefs.h"
#include "Service/Backend/MergeBackendService.h"
#include "Service/Combinations/CombinationService.h"
#include "Service/Elements/ILastUsingElementsService.h"
#include "Service/EnergyBar/EnergyBarService.h"
#include "Service/Events/MergeSignal.h"
#include "Service/History/HistoryService.h"
#include "support/BackendClientFixture.h"
#include "support/LogCapture.h"
#include "support/PopupTestScene.h"
#include "support/TempDir.h"

using namespace Platform;

namespace {

// Owns elements by name; adding one records it.
class FakeElements final : public IElementService {
public:
    // Water and fire serve as the parents. Steam is owned from the start, which makes it the
    // duplicate in the cases below, while metal is missing and counts as new.
    std::map<std::string, ElementRarity> owned{
        {"water", ElementRarity::Common}, {"fire", ElementRarity::Common}, {"steam", ElementRarity::Common}};
    std::vector<std::string> added;

    std::shared_ptr<Element> AddElement(const ElementDto& element) override {
        const std::string name = element.elem_name.value_or("");
        // The answer's rarity is ignored: whatever is added becomes Rare.
        owned[name] = ElementRarity::Rare;
        added.push_back(name);
        return GetElement(name);
    }
    std::shared_ptr<Element> GetElement(const std::optional<std::string>& name) override {
        // A missing name and an unknown one both give null. A known one gives a new object on each
        // call, so compare names, not pointers.
        if (!name || !owned.contains(*name)) return nullptr;
        auto element = std::make_shared<Element>();
        element->Name = *name;
        element->Rarity = owned[*name];
        return element;
    }
    // The remaining members are inert: setters do nothing, lookups give empty results or -1, and
    // the count ignores its predicate.
    void SetFixedElement(std::optional<std::string>, int) override {}
    std::array<std::optional<std::string>, 10> GetFixedElements() const override { return {}; }
    std::vector<std::shared_ptr<Element>> GetRandomElements(int) override { return {}; }
    int GetIndexByName(const std::string&) const override { return -1; }
    void ClearElementCache() override {}
    DateTime GetLastUpdate() const override { return {}; }
    std::vector<std::shared_ptr<Element>> GetElements(int, int, const Predicate&) override { return {}; }
    int GetElementsCount(const Predicate&) override { return static_cast<int>(owned.size()); }
};

class FakeLastUsing final : public ILastUsingElementsService {
public:
    std::vector<std::string> names;
    // The newest name goes to the front, and repeats are kept.
    void PushLastUsingElement(const std::string& name) override { names.insert(names.begin(), name); }
    void RemoveLastUsingElement(const std::string&) override {}
    int GetElementIndex(const std::string&) const override { return -1; }
    std::shared_ptr<Element> GetElement(int) override { return nullptr; }
    std::vector<std::shared_ptr<Element>> GetElements(int, int, const Predicate&) override { return {}; }
    int GetElementsCount(const Predicate&) override { return static_cast<int>(names.size()); }
};

// Returns a pointer into a static string that the next call overwrites, so the text must be used
// or copied before calling again. Only the current energy varies; a merge costs 2, which decides
// whether a player with 1 or 50 may combine.
const char* UserJson(int energy) {
    static std::string text;
    text = R"({"user_id": "u1", "achievements": [], "user_progress": {"experience": 0, "level": 1,
        "next_level_experience": 50, "update_date": "2026-05-01T12:00:00Z"}, "energy": {"current_energy": )" +
           std::to_string(energy) + R"(, "duplicate_merge_cost": 1, "nothing_merge_cost": 1, "merge_cost": 2,
        "max_renewable_energy": 100, "refreshment_cooldown_sec": 180, "refreshment_energy": 1,
        "update_date": "2026-05-01T12:00:00Z", "infinite_energy_expiration_date": "",
        "infinite_energy_forever": false},
        "user_stats": {"number_of_merges": 0, "number_of_elements": 4}, "gold_info": {"gold_amount": 50},
        "revenue_data": {}, "user_settings": {"number_of_slots": 2}, "user_hints": {"unlocked_hints": []},
        "hint_charge_info": {}, "blueprint_charge_info": {}})";
    return text.c_str();
}

// Takes bare JSON members without the outer braces. With a user, a comma follows them, so they
// must not be empty: "nothing": true becomes {"nothing": true, "user": {...}} with 50 energy. The
// transport's helper has the same name and is therefore written TestSupport::Answer below.
std::string Answer(const std::string& members, bool withUser = true) {
    return "{" + members + (withUser ? std::string(R"(, "user": )") + UserJson(50) : std::string()) + "}";
}

// The backend client first, so the scene's runtime is the one whose scheduler runs the tasks.
struct Fixture : TestSupport::BackendClientFixture, TestSupport::PopupTestScene {
    // Comes before prefs, whose file lies inside it.
    TestSupport::TempDir dir;
    std::shared_ptr<PlayerPrefs> prefs = std::make_shared<PlayerPrefs>(dir.Path() / "prefs.sqlite");
    std::shared_ptr<Firebase::Analytics> analytics = std::make_shared<Firebase::Analytics>();
    std::shared_ptr<Firebase::Crashlytics> crashlytics = std::make_shared<Firebase::Crashlytics>();
    std::shared_ptr<NotificationService> notifications =
        std::make_shared<NotificationService>(sound, rootCanvas, AchievementNotificationView::MakeTemplate(),
                                              ProgressAchievementNotificationView::MakeTemplate(),
                                              ProgressElementsAchievementNotificationView::MakeTemplate(),
                                              NewInventedElementNotificationView::MakeTemplate(),
                                              NotificationView::MakeTemplate(), hub, container, analytics);
    // The same object as the scene's userService, so a change made through either name is seen by
    // the energy bar, the history and the update callback.
    std::shared_ptr<TestSupport::FakeUserService> account = userService;
    std::shared_ptr<EnergyBarService> energy = std::make_shared<EnergyBarService>(account, sound);
    // The id is asked for through a callback because the user is set in the constructor body,
    // after this member is built.
    std::shared_ptr<HistoryService> history =
        std::make_shared<HistoryService>(prefs, [this] { return account->GetUserId(); });
    std::shared_ptr<FakeElements> elements = std::make_shared<FakeElements>();
    std::shared_ptr<FakeLastUsing> lastUsed = std::make_shared<FakeLastUsing>();
    // Declared before the service whose callback writes to it, so it is destroyed after that
    // service.
    std::vector<std::string> updates;
    CombinationService service{lastUsed,
                               history,
                               notifications,
                               energy,
                               std::make_shared<MergeBackendService>(MakeAuthorizeHttpService()),
                               elements,
                               [this](const UserDto& user) {
                                   // The entry is recorded after UpdateUser returns; a record that
                                   // makes it throw leaves no trace in updates.
                                   account->UpdateUser(user);
                                   updates.push_back(user.user_id.value_or(""));
                               },
                               bus,
                               hub,
                               crashlytics};
    std::vector<MergeSignal> signals;
    // Declared after signals, which its handler fills, so it is destroyed before the vector.
    Subscription signalSubscription;

    Fixture() {
        SignIn();
        // The signal is declared first, then subscribed to, and both happen before any combination
        // can fire it.
        bus->DeclareSignal<MergeSignal>();
        signalSubscription =
            bus->Subscribe<MergeSignal>([this](const MergeSignal& s) { signals.push_back(s); });
        // The user has to be in place before the energy bar and the history initialise, since both
        // draw on the account. It starts with 50 energy.
        account->user = std::make_shared<const User>(User::FromDto(Json::Read<UserDto>(UserJson(50)).Get()));
        energy->Init().Result();
        history->Init().Result();
    }

    // Both names are in the fake catalogue, so neither pointer is null.
    std::vector<std::shared_ptr<Element>> Parents() {
        return {elements->GetElement(std::string("water")), elements->GetElement(std::string("fire"))};
    }
    // Runs one combination to its end and gives its outcome and the game time it took.
    std::pair<CombinationService::Outcome, double> Run() {
        const double start = Now();
        auto task = service.RunCombination(Parents(), std::nullopt);
        // The limit of 10 ends the loop if the task hangs, and the expectation then reports it.
        EXPECT_TRUE(RunUntil([&] { return task.IsCompleted(); }, 10));
        return {task.Result(), Now() - start};
    }
    // Both bases have a runtime, so the name must be qualified. The scene's is the one whose
    // scheduler runs the tasks; reading the other would measure the wrong clock.
    double Now() { return PopupTestScene::runtime.Tasks().FrameTime(); }
    // An empty string means that no toast is showing, which lets the cases compare one value for
    // both situations.
    std::string Toast() const {
        auto* view = notifications->CurrentView();
        return view ? view->Id() : "";
    }
};

} // namespace

// How each answer is sorted: the result, the history row, the catalogue and last-used list, the
// toast of a failed generator, and the signal that follows every answered combination.
TEST(CombinationService, SortsEachAnswer) {
    struct Case {
        const char* name;
        std::string answer;
        CombinationResult kind;
        std::string element;
        PreparationStatus status;
        // Stands for both the catalogue and the last-used list, which change together: a duplicate
        // touches neither.
        bool added;
        std::string toast;
    };
    const std::string steam = R"("element": {"elem_name": "steam", "rarity": "common"})";
    const std::string metal = R"("element": {"elem_name": "metal", "rarity": "rare"})";
    // A true "nothing" outweighs an element in the same answer, and a missing element counts as
    // nothing even when the flag is false. An element the catalogue lacks is a success even
    // without the new-element flag. The toast depends on is_error being true, not on openai_error
    // being present.
    const Case cases[] = {
        {"new to the player",
         Answer(metal + R"(, "is_new_element_for_user": true, "is_new_global_element": true)"),
         CombinationResult::Success, "metal", PreparationStatus::Successful, true, ""},
        {"owned already", Answer(steam), CombinationResult::Duplicate, "steam", PreparationStatus::Duplicate,
         false, ""},
        // A repeat of a merge the backend carried out before its answer was lost: the element is the
        // player's, the catalogue lacks it.
        {"owned on the backend, not in the catalogue", Answer(metal), CombinationResult::Success, "metal",
         PreparationStatus::Successful, true, ""},
        {"nothing, with an element", Answer(steam + R"(, "nothing": true)"), CombinationResult::Nothing, "",
         PreparationStatus::Nothing, false, ""},
        {"no element", Answer(R"("nothing": false)"), CombinationResult::Nothing, "",
         PreparationStatus::Nothing, false, ""},
        {"the generator failed", Answer(R"("nothing": true, "openai_error": {"is_error": true})"),
         CombinationResult::Nothing, "", PreparationStatus::Nothing, false, "Open AI Error"},
        {"the generator did not fail", Answer(R"("nothing": true, "openai_error": {"is_error": false})"),
         CombinationResult::Nothing, "", PreparationStatus::Nothing, false, ""},
    };
    for (const Case& c : cases) {
        // History, signals and toasts of one case must not show up in the next, so everything is
        // built anew.
        Fixture f;
        f.transport->Queue({TestSupport::Answer(200, c.answer)});
        const auto [outcome, took] = f.Run();
        f.Frame();
        EXPECT_EQ(outcome.second, c.kind) << c.name;
        // Nothing comes without an element, so the pointer is checked before its name is read.
        EXPECT_EQ(outcome.first ? outcome.first->Name : "", c.element) << c.name;
        // The range includes both ends, so 0 to 0 yields one row. The assert protects the reads of
        // rows[0] below.
        const auto rows = f.history->GetElements(0, 0, {});
        ASSERT_EQ(rows.size(), 1u) << c.name;
        EXPECT_EQ(rows[0].Status, c.status) << c.name;
        EXPECT_EQ(rows[0].Result, c.element) << c.name;
        EXPECT_EQ(rows[0].Elements, (std::vector<std::string>{"water", "fire"})) << c.name;
        EXPECT_EQ(!f.elements->added.empty(), c.added) << c.name;
        // Just a newly added element enters the last-used list here; the parents are not pushed.
        EXPECT_EQ(f.lastUsed->names,
                  c.added ? std::vector<std::string>{c.element} : std::vector<std::string>{})
            << c.name;
        EXPECT_EQ(f.Toast(), c.toast) << c.name;
        ASSERT_EQ(f.signals.size(), 1u) << c.name;
        EXPECT_EQ(f.signals[0].CombinationResult, c.kind) << c.name;
        EXPECT_EQ(f.signals[0].Parents.size(), 2u) << c.name;
        // The player record is applied once for each answer, whatever its kind, including the ones
        // that made nothing.
        EXPECT_EQ(f.updates.size(), 1u) << c.name;
    }
}

// An answer at once still completes after one second of game time; the energy of the answer's record
// reaches the mirror.
TEST(CombinationService, TakesAtLeastOneSecond) {
    Fixture f;
    // The answer is ready at once, so the time measured is the service's own minimum and not the
    // transport's.
    f.transport->Queue({TestSupport::Answer(200, Answer(R"("nothing": true)"))});
    const auto [outcome, took] = f.Run();
    EXPECT_GE(took, CombinationService::MinimumDuration);
    // The extra 0.1 s leaves room for the frames on which the wait ends and the task completes.
    EXPECT_LT(took, CombinationService::MinimumDuration + 0.1);
    EXPECT_EQ(f.energy->GetUserEnergy(), 50);
}

// Short of energy on the client: the popup, no request, no row, no signal.
TEST(CombinationService, TheEnergyGateRefusesWithoutAskingTheBackend) {
    Fixture f;
    TestSupport::LogCapture log;
    // 1 energy is below the merge cost of 2 in the same record, so the check on the client refuses
    // before any request is made.
    f.account->SetUser(User::FromDto(Json::Read<UserDto>(UserJson(1)).Get()));
    const auto [outcome, took] = f.Run();
    EXPECT_EQ(outcome.second, CombinationResult::Nothing);
    EXPECT_EQ(outcome.first, nullptr);
    EXPECT_TRUE(f.transport->requests.empty());
    // In these tests the popup is recognised by this log line.
    EXPECT_TRUE(log.Contains("NotEnoughEnergyPopup is not built yet"));
    EXPECT_EQ(f.history->GetElementsCount({}), 0);
    EXPECT_TRUE(f.signals.empty());
}

// Refusals and failures of the request end as Nothing without a row or a signal: the backend's energy
// refusal opens the popup, any other failure goes to the crash reporter.
TEST(CombinationService, FailuresOfTheRequestEndAsNothing) {
    struct Case {
        const char* name;
        HttpResponse response;
        bool popup;
        bool reported;
    };
    // The energy refusal is an expected outcome and stays out of the crash reports. A missing
    // element and an unreadable body are reported instead, and neither opens the popup.
    const Case cases[] = {
        {"lack of energy",
         TestSupport::Answer(400,
                             R"({"detail": {"status": "lack_of_energy", "message": "Not enough energy"}})"),
         true, false},
        {"an element the player lacks",
         TestSupport::Answer(404, R"({"detail": {"status": "element_not_found", "message": "no"}})"), false,
         true},
        {"a body that is not JSON", TestSupport::Answer(200, "<html>"), false, true},
    };
    for (const Case& c : cases) {
        Fixture f;
        // Renewed for each case, so that the popup line of the first cannot satisfy the check in a
        // later one.
        TestSupport::LogCapture log;
        f.transport->Queue({c.response});
        const auto [outcome, took] = f.Run();
        EXPECT_EQ(outcome.second, CombinationResult::Nothing) << c.name;
        EXPECT_EQ(log.Contains("NotEnoughEnergyPopup is not built yet"), c.popup) << c.name;
        EXPECT_EQ(!f.crashlytics->Exceptions().empty(), c.reported) << c.name;
        EXPECT_EQ(f.history->GetElementsCount({}), 0) << c.name;
        EXPECT_TRUE(f.signals.empty()) << c.name;
    }
}

// The backend has made the element and spent the energy: a player record that does not convert is
// logged and reported, and the new element still reaches the catalogue, the list, the history and
// the signal.
TEST(CombinationService, AnAnswerWhosePlayerRecordDoesNotConvertIsNotLost) {
    Fixture f;
    TestSupport::LogCapture log;
    // The user holds nothing but an id, without the progress, energy and other sections that
    // UserJson supplies, so it can be read as JSON but not turned into a player.
    f.transport->Queue({TestSupport::Answer(
        200, R"({"element": {"elem_name": "metal", "rarity": "rare"}, "is_new_element_for_user": true,
                 "user": {"user_id": "u1"}})")});
    const auto [outcome, took] = f.Run();
    EXPECT_EQ(outcome.second, CombinationResult::Success);
    ASSERT_NE(outcome.first, nullptr);
    EXPECT_EQ(outcome.first->Name, "metal");
    EXPECT_EQ(f.elements->added, std::vector<std::string>{"metal"});
    EXPECT_EQ(f.lastUsed->names, std::vector<std::string>{"metal"});
    EXPECT_EQ(f.history->GetElementsCount({}), 1);
    EXPECT_EQ(f.signals.size(), 1u);
    EXPECT_TRUE(log.Contains("player record of a combination's answer could not be applied"));
    // One report and no more: the failed record is caught on its own and does not end the
    // combination, which goes on to succeed.
    EXPECT_EQ(f.crashlytics->Exceptions().size(), 1u);
    EXPECT_EQ(f.energy->GetUserEnergy(), 50) << "the old record stays";
}

// The service going away (the container ending) while a combination waits: the combination ends
// with cancellation and applies nothing to what outlives the service.
TEST(CombinationService, ACombinationInFlightEndsWithTheServiceAndAppliesNothing) {
    Fixture f;
    f.transport->Queue({TestSupport::Answer(200, Answer(R"("element": {"elem_name": "metal"},
        "is_new_element_for_user": true)"))});
    // A separate service under a unique_ptr, so that it can be destroyed mid-flight while the
    // history, lists and bus it shares with the fixture live on. Its callback leaves a mark in
    // updates, where any late use would show.
    auto service = std::make_unique<CombinationService>(
        f.lastUsed, f.history, f.notifications, f.energy,
        std::make_shared<MergeBackendService>(f.MakeAuthorizeHttpService()), f.elements,
        [&f](const UserDto&) { f.updates.push_back("applied"); }, f.bus, f.hub, f.crashlytics);
    auto task = service->RunCombination(f.Parents(), std::nullopt);
    // 0.1 s is well inside the one-second minimum, so the combination is still waiting when the
    // service goes, even with its answer at hand.
    f.Advance(0.1);
    service.reset();
    // The task is held by the test, not the service, and must still complete; a combination left
    // hanging would run into the limit.
    ASSERT_TRUE(f.RunUntil([&] { return task.IsCompleted(); }, 10));
    // Result() rethrows what ended the task, so cancellation shows up here as an exception and not
    // as a Nothing outcome.
    EXPECT_THROW(task.Result(), OperationCanceledException);
    EXPECT_EQ(f.history->GetElementsCount({}), 0);
    EXPECT_TRUE(f.updates.empty());
    EXPECT_TRUE(f.signals.empty());
    EXPECT_TRUE(f.lastUsed->names.empty());
}
