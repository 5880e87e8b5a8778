// The six engines' recording and firing rules, and the login count with its repeats.
#include <gtest/gtest.h>

#include "Platform/Events/Event.h"
#include "Service/DynamicPopup/Trigger/CountTriggerEngine.h"
#include "Service/DynamicPopup/Trigger/Login/LoginTriggerEngine.h"
#include "Service/DynamicPopup/Trigger/Merge/MergeTriggerEngine.h"
#include "Service/DynamicPopup/Trigger/Result/ResultTriggerEngine.h"
#include "support/TriggerEngineFixture.h"

using TestSupport::TriggerEngineFixture;

namespace {

// The energy engine's rules over an event the test raises.
class CountEngine : public CountTriggerEngine<OutOfEnergyTriggerState, OutOfEnergyTriggerData> {
public:
    CountEngine(Platform::Event<int, int>& source, std::shared_ptr<Platform::PlayerPrefs> prefs,
                std::shared_ptr<Platform::Firebase::Crashlytics> crashlytics)
        : CountTriggerEngine(TriggerType::OutOfEnergy, "OutOfEnergyTriggerStateKey", source, std::move(prefs),
                             std::move(crashlytics)) {}
};

class TriggerEnginesTest : public TriggerEngineFixture {
protected:
    // Every call builds a new engine over the same prefs, which the login tests use as a fresh
    // start of the app. Extra arguments go first to the constructor: the bus for merge and result,
    // the event for the count engine, nothing for login. Init must precede AddPopups, since before
    // it nothing is added.
    template <class TEngine, class... Args>
    std::shared_ptr<TEngine> Start(std::vector<std::shared_ptr<InformativePopupModel>> popups,
                                   Args&... args) {
        auto engine = std::make_shared<TEngine>(args..., prefs, crashlytics);
        Record(*engine);
        engine->Init(DynamicPopupType::Informative);
        engine->AddPopups(popups, DynamicPopupType::Informative);
        return engine;
    }
};

} // namespace

TEST_F(TriggerEnginesTest, MergeCountsEveryCombinationByOutcomeInEveryWaitingPopup) {
    auto engine = Start<MergeTriggerEngine>(
        Popups({Popup("three_successes", TriggerType::Merge, R"({"SuccessCount":3})"),
                Popup("one_of_any", TriggerType::Merge, R"({"TotalMergeCount":1})"),
                Popup("two_kinds", TriggerType::Merge, R"({"DuplicateCount":1,"NothingCount":1})"),
                Popup("login", TriggerType::Login)}),
        bus);
    ASSERT_EQ(engine->States().size(), 3u);
    Combine(CombinationResult::Success, "fire");
    EXPECT_EQ(fired, (std::vector<std::string>{"one_of_any"}));
    Combine(CombinationResult::Success, "water");
    // After two successes and this duplicate nothing new has fired: three_successes stands at 2 of
    // 3, and two_kinds has its duplicate but still needs a combination that makes nothing. All
    // counts named in a goal must be reached.
    Combine(CombinationResult::Duplicate, "fire");
    EXPECT_EQ(fired, (std::vector<std::string>{"one_of_any"}));
    Combine(CombinationResult::Nothing, "");
    EXPECT_EQ(fired, (std::vector<std::string>{"one_of_any", "two_kinds"}));
    Combine(CombinationResult::Success, "steam");
    EXPECT_EQ(fired, (std::vector<std::string>{"one_of_any", "two_kinds", "three_successes"}));
    const auto& counts = *engine->States()[0].Data;
    EXPECT_EQ(counts.SuccessCount, 3);
    EXPECT_EQ(counts.DuplicateCount, 1);
    EXPECT_EQ(counts.NothingCount, 1);
    EXPECT_EQ(counts.TotalMergeCount, 5);
    EXPECT_EQ(engine->States()[1].Data->TotalMergeCount, 1); // a fired popup counts no more
    EXPECT_TRUE(engine->States()[0].IsTriggered && engine->States()[0].IsCompleted);
}

TEST_F(TriggerEnginesTest, ResultFiresWhenTheOutcomeMatchesTheGoal) {
    struct Step {
        CombinationResult result;
        const char* element;
        bool firstEver;
    };
    struct Case {
        const char* goal;
        Step step;
        bool fires;
    };
    // A named element must be the one a success made, compared without regard to case, beyond
    // ASCII too. FirstEver must equal the goal's, which is false when not given, so fire made for
    // the first time misses the goal "fire". A goal of FirstEver alone is met by Plasma without
    // naming it.
    const Step successFire{CombinationResult::Success, "Fire", false};
    const Case cases[] = {
        {R"({"ElementName":"fIRE"})", successFire, true},
        {R"({"ElementName":"fire"})", {CombinationResult::Duplicate, "Fire", false}, false},
        {R"({"ElementName":"fire"})", {CombinationResult::Success, "Water", false}, false},
        {R"({"ElementName":"fire"})", {CombinationResult::Success, "Fire", true}, false},
        {R"({"ElementName":"ÉCLAIR"})", {CombinationResult::Success, "éclair", false}, true},
        {R"({"FirstEver":true})", {CombinationResult::Success, "Plasma", true}, true},
        {R"({"FirstEver":true})", successFire, false},
        {R"({"ElementName":""})", {CombinationResult::Duplicate, "Fire", false}, true},
        {"", {CombinationResult::Nothing, "", false}, true},
        {"", {CombinationResult::Success, "Plasma", true}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.goal) + " after " + c.step.element);
        fired.clear();
        // The popup id is the same in each case, so a state left in the store would carry an
        // earlier firing into the next one.
        prefs->DeleteAll();
        auto engine = Start<ResultTriggerEngine>(Popups({Popup("result", TriggerType::Result, c.goal)}), bus);
        Combine(c.step.result, c.step.element, c.step.firstEver);
        EXPECT_EQ(fired.size(), c.fires ? 1u : 0u);
        const auto& data = *engine->States()[0].Data;
        // The outcome is recorded whether or not it fires. The name is kept only for a success, in
        // the event's spelling; a duplicate leaves it empty and so can meet a goal whose
        // ElementName is empty.
        EXPECT_EQ(data.ElementName, c.step.result == CombinationResult::Success ? c.step.element : "");
        EXPECT_EQ(data.FirstEver, c.step.firstEver);
    }
}

TEST_F(TriggerEnginesTest, CountEnginesRecordOnlyDropsAndFireBelowTheGoal) {
    // Declared before the engine that listens to it, so it is destroyed after the engine.
    Platform::Event<int, int> energy;
    auto engine = Start<CountEngine>(Popups({Popup("below_one", TriggerType::OutOfEnergy, R"({"Count":1})"),
                                             Popup("negative", TriggerType::OutOfEnergy)}),
                                     energy);
    const std::string saved = prefs->GetString("OutOfEnergyTriggerStateKey_Informative");
    energy.Invoke(0, 5); // a refill
    energy.Invoke(5, 5); // unchanged
    EXPECT_EQ(engine->States()[0].Data->Count, 0);
    // The drop to 3 is recorded in memory, but 3 is below neither goal, 1 or 0, so nothing fires.
    energy.Invoke(5, 3);
    EXPECT_EQ(engine->States()[0].Data->Count, 3);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(prefs->GetString("OutOfEnergyTriggerStateKey_Informative"), saved); // saved only by a firing
    // 0 is below 1 but not below 0, so only the first popup fires.
    energy.Invoke(1, 0);
    EXPECT_EQ(fired, (std::vector<std::string>{"below_one"}));
    EXPECT_NE(prefs->GetString("OutOfEnergyTriggerStateKey_Informative"), saved);
    energy.Invoke(0, -1); // a default goal of 0 fires only on a negative value
    EXPECT_EQ(fired, (std::vector<std::string>{"below_one", "negative"}));
    EXPECT_EQ(engine->States()[0].Data->Count, 0); // a fired popup records no more
}

TEST_F(TriggerEnginesTest, LoginCountsStartsAndRepeatsItsShowings) {
    struct Case {
        const char* goal;
        // Per start: shown (S), shown and completed (B), completed without showing (C), nothing (-).
        const char* starts;
    };
    // The start that reaches LoginCount shows the popup for the first time. With a limit of 2, the
    // third and fourth starts show it, and the fifth finds the limit used up and completes it
    // unseen. With a limit of 1 or 0 the first showing completes it at once; without a limit it is
    // never completed here.
    const Case cases[] = {
        {R"({"LoginCount":3,"RepeatCount":2})", "--SSC--"},
        {R"({"RepeatCount":1})", "B---"},
        {R"({"RepeatCount":0})", "B---"},
        {"", "SSSS"}, // fires at the first start and at every one after
        {R"({"LoginCount":2})", "-SSS"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.goal);
        // Cleared per case and not per start: the counts must pass from one engine to the next
        // through the store.
        prefs->DeleteAll();
        std::string seen;
        bool wasCompleted = false;
        for (std::size_t i = 0; c.starts[i]; ++i) {
            fired.clear();
            // No event is raised for a login: counting and firing happen inside Start, so the
            // outcome can be read right after it.
            auto engine = Start<LoginTriggerEngine>(Popups({Popup("login", TriggerType::Login, c.goal)}));
            const bool shown = !fired.empty();
            // IsCompleted stays set at later starts, so only its change marks the start that
            // completed the popup.
            const bool completedNow = engine->States().at(0).IsCompleted && !wasCompleted;
            wasCompleted = engine->States().at(0).IsCompleted;
            seen += shown ? (completedNow ? 'B' : 'S') : (completedNow ? 'C' : '-');
        }
        EXPECT_EQ(seen, c.starts);
    }
}

TEST_F(TriggerEnginesTest, LoginKeepsTheFirstFiringTimeAndCountsEveryStateAtEachStart) {
    auto first = Start<LoginTriggerEngine>(
        Popups({Popup("a", TriggerType::Login), Popup("b", TriggerType::Login, R"({"LoginCount":2})")}));
    EXPECT_EQ(fired, (std::vector<std::string>{"a"}));
    const auto firedAt = *first->States()[0].TriggeredAt;
    SetNow("2027-01-11T09:00:00Z");
    fired.clear();
    auto second = Start<LoginTriggerEngine>(
        Popups({Popup("a", TriggerType::Login), Popup("b", TriggerType::Login, R"({"LoginCount":2})")}));
    // The second start brings b to its goal of 2, while a, with no repeat limit, is shown again.
    // Unlike a merge popup, a login popup goes on counting after it has fired, so a reaches
    // LoginCount 2.
    EXPECT_EQ(fired, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(second->States()[0].TriggeredAt->IdenticalTo(firedAt));
    EXPECT_EQ(second->States()[0].Data->LoginCount, 2);
    EXPECT_EQ(second->States()[0].Data->RepeatCount, 2);
    EXPECT_EQ(second->States()[1].Data->RepeatCount, 1);
    EXPECT_NE(prefs->GetString("LoginTriggerState_Informative").find(R"("LoginCount":2,"RepeatCount":2)"),
              std::string::npos);
}

TEST_F(TriggerEnginesTest, LoginReplacesAnUnreadableStoredListWithItsCount) {
    prefs->SetString("LoginTriggerState_Informative", "null");
    // Even with no popups to count, a start saves its list, so the unreadable text is replaced
    // without waiting for a firing.
    Start<LoginTriggerEngine>(Popups({}));
    EXPECT_EQ(prefs->GetString("LoginTriggerState_Informative"), "[]");
}
