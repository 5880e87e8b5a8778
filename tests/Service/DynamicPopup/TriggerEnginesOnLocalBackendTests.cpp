// The popup rules in the whole program, on the manual clock against the local backend: one family's
// six engines from the container, started as its popup service starts them, fire on combinations
// made through the machine, on spent energy and on fewer hint charges, store their states, and on a second
// start count the login and reset a state whose cooldown has passed.
#include <chrono>
#include <nlohmann/json.hpp>
#include <regex>

#include "Platform/Firebase/Crashlytics.h"
#include "Platform/Firebase/RemoteConfig.h"
#include "Platform/Storage/PlayerPrefs.h"
#include "Service/DynamicPopup/BaseDynamicPopupService.h"
#include "Service/DynamicPopup/Informative/InformativePopupModel.h"
#include "Service/DynamicPopup/SegmentExtensions.h"
#include "Service/DynamicPopup/Trigger/Login/LoginTriggerEngine.h"
#include "Service/DynamicPopup/Trigger/Merge/MergeTriggerEngine.h"
#include "Service/DynamicPopup/Trigger/OutOfEnergy/OutOfEnergyTriggerEngine.h"
#include "Service/DynamicPopup/Trigger/OutOfGold/OutOfGoldTriggerEngine.h"
#include "Service/DynamicPopup/Trigger/OutOfHints/OutOfHintsTriggerEngine.h"
#include "Service/DynamicPopup/Trigger/Result/ResultTriggerEngine.h"
#include "Service/User/IUserService.h"
#include "support/MainScreenFixture.h"

using TestSupport::PlayerId;

namespace {

constexpr const char* Definitions = R"({
    "informative_popup_merge": {"Trigger": {"Type": "Merge", "Data": {"TotalMergeCount": 2, "Cooldown": "1.00:00:00"}}},
    "informative_popup_result": {"Trigger": {"Type": 2, "Data": "{\"ElementName\": \"Steam\", \"FirstEver\": true}"}},
    "informative_popup_login": {"Trigger": {"Type": "Login", "Data": {"LoginCount": 2}}},
    "informative_popup_energy": {"Trigger": {"Type": "OutOfEnergy", "Data": {"Count": 3}}},
    "informative_popup_hints": {"Trigger": {"Type": "OutOfHints", "Data": {"Count": 1}}},
    "informative_popup_elsewhere": {"Trigger": {"Type": "Merge"}, "Segment": {"UserIds": ["someone-else"]}},
    "personal_offer_merge": {"Trigger": {"Type": "Merge"}}
})";

class PopupRulesOnLocalBackend : public TestSupport::MainScreenFixture {
protected:
    PopupRulesOnLocalBackend() : MainScreenFixture({}, Definitions) {}

    // As the informative service starts its engines: Init and listen, read the family, keep the
    // player's popups inside their window, and hand them to every engine.
    void StartEngines() {
        auto& c = game.Container();
        engines = {c.Resolve<MergeTriggerEngine>(),      c.Resolve<LoginTriggerEngine>(),
                   c.Resolve<ResultTriggerEngine>(),     c.Resolve<OutOfEnergyTriggerEngine>(),
                   c.Resolve<OutOfHintsTriggerEngine>(), c.Resolve<OutOfGoldTriggerEngine>()};
        subscriptions.clear();
        for (const auto& engine : engines) {
            engine->Init(DynamicPopupType::Informative);
            subscriptions.push_back(
                engine->OnPopupTriggered.Subscribe([this](std::string id) { fired.push_back(id); }));
        }
        const auto popups = BaseDynamicPopupService::LoadFromRemoteConfig<InformativePopupModel>(
            *c.Resolve<Platform::Firebase::RemoteConfig>(),
            c.Resolve<Platform::Firebase::Crashlytics>().get(), "informative_popup");
        auto user = c.Resolve<IUserService>()->GetUser(false);
        ASSERT_TRUE(game.RunUntil([&] { return user.IsCompleted(); }, 5));
        std::vector<std::shared_ptr<InformativePopupModel>> segmented;
        for (const auto& popup : popups)
            if (SegmentExtensions::IsSegmented(popup->Segment, user.Result().get()))
                segmented.push_back(popup);
        const auto kept = BaseDynamicPopupService::GetNotExpiredDynamicPopups(segmented);
        ASSERT_EQ(kept.size(), 5u);
        for (const auto& engine : engines)
            engine->AddPopups(kept, DynamicPopupType::Informative);
    }

    nlohmann::ordered_json Stored(const std::string& key) {
        return nlohmann::ordered_json::parse(
            game.Container().Resolve<Platform::PlayerPrefs>()->GetString(key));
    }
    template <class TEngine> std::shared_ptr<TEngine> Engine() {
        for (const auto& engine : engines)
            if (auto typed = std::dynamic_pointer_cast<TEngine>(engine)) return typed;
        return nullptr;
    }

    std::vector<std::shared_ptr<BaseTriggerEngine>> engines;
    std::vector<Platform::Subscription> subscriptions;
    std::vector<std::string> fired;
};

// A state as the store holds it: the eight members, the family as a number, dates in UTC with the
// offset written out.
void ExpectStoredShape(const nlohmann::ordered_json& state, bool triggered) {
    std::vector<std::string> members;
    for (const auto& [name, value] : state.items())
        members.push_back(name);
    EXPECT_EQ(members, (std::vector<std::string>{"Type", "PopupId", "IsTriggered", "IsCompleted",
                                                 "TriggeredAt", "CompletedAt", "Data", "Goal"}));
    EXPECT_EQ(state["Type"], 0);
    EXPECT_EQ(state["IsTriggered"], triggered);
    if (triggered) {
        const std::regex iso(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d(\.\d{1,7})?\+00:00)");
        EXPECT_TRUE(std::regex_match(state["TriggeredAt"].get<std::string>(), iso)) << state["TriggeredAt"];
        EXPECT_EQ(state["CompletedAt"], state["TriggeredAt"]);
    } else {
        EXPECT_TRUE(state["TriggeredAt"].is_null());
    }
}

} // namespace

TEST_F(PopupRulesOnLocalBackend, CombinationsAndSpentEnergyFireTheirPopupsAndASecondStartCountsTheLogin) {
    game.backend->ModifyPlayer(PlayerId,
                               [](nlohmann::ordered_json& p) { p["energy"]["current_energy"] = 4; });
    ClassicModeUIView& view = ReachMainScreen();
    StartEngines();
    EXPECT_TRUE(fired.empty()); // the login goal wants a second start

    // Steam, new to the world, for 2 energy: 2 is below 3. The answer's record comes before the
    // merge signal.
    Put(view, {"water", "fire"});
    EXPECT_EQ(Prepare(view), "Success");
    WaitForIdle(view);
    EXPECT_EQ(fired, (std::vector<std::string>{"informative_popup_energy", "informative_popup_result"}));
    Put(view, {"water", "fire"});
    EXPECT_EQ(Prepare(view), "Duplicate");
    WaitForIdle(view);
    EXPECT_EQ(fired, (std::vector<std::string>{"informative_popup_energy", "informative_popup_result",
                                               "informative_popup_merge"}));

    // The hint charges fall from 3 to 0 with the next record.
    ChangePlayer([](nlohmann::ordered_json& p) { p["hint_charge_info"]["hint_charge_amount"] = 0; });
    EXPECT_EQ(fired.back(), "informative_popup_hints");
    EXPECT_EQ(Stored("OutOfHintsTriggerStateKey_Informative").at(0)["Data"].dump(),
              R"({"Count":0,"Cooldown":null})");

    const auto merge = Stored("MergeTriggerStateKey_Informative");
    ASSERT_EQ(merge.size(), 1u);
    ExpectStoredShape(merge[0], true);
    EXPECT_EQ(merge[0]["PopupId"], "informative_popup_merge");
    EXPECT_EQ(
        merge[0]["Data"].dump(),
        R"({"SuccessCount":1,"DuplicateCount":1,"NothingCount":null,"TotalMergeCount":2,"Cooldown":null})");
    EXPECT_EQ(
        merge[0]["Goal"].dump(),
        R"({"SuccessCount":null,"DuplicateCount":null,"NothingCount":null,"TotalMergeCount":2,"Cooldown":"1.00:00:00"})");
    const auto result = Stored("ResultTriggerStateKey_Informative");
    ExpectStoredShape(result.at(0), true);
    EXPECT_EQ(result[0]["Data"].dump(), R"({"ElementName":"steam","FirstEver":true,"Cooldown":null})");
    const auto energy = Stored("OutOfEnergyTriggerStateKey_Informative");
    EXPECT_EQ(energy.at(0)["Data"].dump(), R"({"Count":2,"Cooldown":null})");
    const auto login = Stored("LoginTriggerState_Informative");
    ExpectStoredShape(login.at(0), false);
    EXPECT_EQ(login[0]["Data"].dump(), R"({"LoginCount":1,"RepeatCount":null,"Cooldown":null})");
    EXPECT_EQ(Stored("OutOfGoldTriggerStateKey_Informative"), nlohmann::ordered_json::array());

    // A day and an hour later: past the merge popup's cooldown.
    auto* clock = game.runtime.Manual();
    clock->SetCalendarNow(clock->CalendarNow() + std::chrono::hours(25));
    game.Restart();
    fired.clear();
    ReachMainScreen();
    StartEngines();
    EXPECT_EQ(fired, (std::vector<std::string>{"informative_popup_login"}));
    const auto& mergeState = Engine<MergeTriggerEngine>()->States().at(0);
    EXPECT_FALSE(mergeState.IsTriggered);
    EXPECT_FALSE(mergeState.Data->TotalMergeCount);
    EXPECT_TRUE(Engine<ResultTriggerEngine>()->States().at(0).IsTriggered);
    EXPECT_TRUE(Engine<OutOfEnergyTriggerEngine>()->States().at(0).IsCompleted);
    const auto stored = Stored("MergeTriggerStateKey_Informative");
    ExpectStoredShape(stored.at(0), false);
    EXPECT_EQ(Stored("LoginTriggerState_Informative")[0]["Data"]["RepeatCount"], 1);
}
