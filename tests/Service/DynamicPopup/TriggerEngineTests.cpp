// The framework the six engines share: the stored list, Init with the cooldown reset, AddPopups and
// SetCompleted, shown through the merge and login engines.
#include <gtest/gtest.h>

#include "Service/DynamicPopup/Trigger/Login/LoginTriggerEngine.h"
#include "Service/DynamicPopup/Trigger/Merge/MergeTriggerEngine.h"
#include "Service/DynamicPopup/Trigger/Result/ResultTriggerEngine.h"
#include "support/TriggerEngineFixture.h"

using namespace std::chrono_literals;
using TestSupport::TriggerEngineFixture;

namespace {

// An engine's prefix joined with the family name. Personal offers are stored under
// MergeTriggerStateKey_PersonalOffer, so the two families' lists do not overwrite each other.
constexpr const char* MergeKey = "MergeTriggerStateKey_Informative";

// One merge state as the store holds it, counters and goal as given.
std::string MergeState(const std::string& id, bool triggered, bool completed, const std::string& at,
                       const std::string& data, const std::string& goal, int type = 0) {
    // One text serves as both firing and completion time, and an empty one becomes JSON null in
    // both. A state can therefore carry a completion time while completed is false, which the
    // cooldown test uses.
    const std::string date = at.empty() ? "null" : "\"" + at + "\"";
    return R"({"Type":)" + std::to_string(type) + R"(,"PopupId":")" + id + R"(","IsTriggered":)" +
           (triggered ? "true" : "false") + R"(,"IsCompleted":)" + (completed ? "true" : "false") +
           R"(,"TriggeredAt":)" + date + R"(,"CompletedAt":)" + date + R"(,"Data":)" + data + R"(,"Goal":)" +
           goal + "}";
}

// With every member null this serves as untouched counters and also as a goal without conditions
// or cooldown, which Init leaves alone however old the state is.
constexpr const char* NoCounts =
    R"({"SuccessCount":null,"DuplicateCount":null,"NothingCount":null,"TotalMergeCount":null,"Cooldown":null})";

class TriggerEngineTest : public TriggerEngineFixture {
protected:
    // Init reads the stored list and applies the cooldown reset, so a test has to write its text
    // to prefs before calling this. Record comes before Init so that no firing is missed.
    std::shared_ptr<MergeTriggerEngine> Merge(DynamicPopupType type = DynamicPopupType::Informative) {
        auto engine = std::make_shared<MergeTriggerEngine>(bus, prefs, crashlytics);
        Record(*engine);
        engine->Init(type);
        return engine;
    }
};

} // namespace

TEST_F(TriggerEngineTest, TheStoredTextIsWrittenExactlyAsTheSample) {
    SetNow("2027-01-10T12:00:00.1234567Z");
    auto engine = Merge();
    engine->AddPopups(Popups({Popup("informative_popup_a", TriggerType::Merge,
                                    R"({"SuccessCount":1,"Cooldown":"1.00:00:00"})")}),
                      DynamicPopupType::Informative);
    // AddPopups has saved the new state before any event. The goal's unset members are written as
    // null rather than left out, and the member order is part of the comparison.
    EXPECT_EQ(
        prefs->GetString(MergeKey),
        "[" +
            MergeState(
                "informative_popup_a", false, false, "", NoCounts,
                R"({"SuccessCount":1,"DuplicateCount":null,"NothingCount":null,"TotalMergeCount":null,"Cooldown":"1.00:00:00"})") +
            "]");
    // One success raises SuccessCount and TotalMergeCount from null to 1 and meets the goal of 1.
    // Firing sets both flags and gives both dates the same instant. The cooldown stays in the
    // goal; the one in Data remains null.
    Combine(CombinationResult::Success, "fire");
    EXPECT_EQ(
        prefs->GetString(MergeKey),
        "[" +
            MergeState(
                "informative_popup_a", true, true, "2027-01-10T12:00:00.1234567+00:00",
                R"({"SuccessCount":1,"DuplicateCount":null,"NothingCount":null,"TotalMergeCount":1,"Cooldown":null})",
                R"({"SuccessCount":1,"DuplicateCount":null,"NothingCount":null,"TotalMergeCount":null,"Cooldown":"1.00:00:00"})") +
            "]");
    EXPECT_EQ(fired, (std::vector<std::string>{"informative_popup_a"}));
}

TEST_F(TriggerEngineTest, TheSampleIsReadBackWithEnumerationsByNumberOrNameAndWrittenTheSameWay) {
    const std::string sample =
        "[" +
        MergeState(
            "personal_offer_a", true, true, "2027-01-09T08:30:00+00:00",
            R"({"SuccessCount":2,"DuplicateCount":1,"NothingCount":null,"TotalMergeCount":3,"Cooldown":null})",
            R"({"SuccessCount":2,"DuplicateCount":null,"NothingCount":null,"TotalMergeCount":null,"Cooldown":"2.00:00:00"})",
            1) +
        "," + MergeState("personal_offer_b", false, false, "", NoCounts, NoCounts, 1) + "]";
    // Completed on 9 January at 08:30 and read at 12:00 on the 10th, the first state is 27.5 hours
    // old. Its cooldown is 48 hours, so Init must not reset it.
    prefs->SetString("MergeTriggerStateKey_PersonalOffer", sample);
    auto engine = Merge(DynamicPopupType::PersonalOffer);
    ASSERT_TRUE(engine->Initialized());
    ASSERT_EQ(engine->States().size(), 2u);
    const auto& first = engine->States()[0];
    EXPECT_EQ(first.Type, DynamicPopupType::PersonalOffer);
    EXPECT_EQ(first.Data->TotalMergeCount, 3);
    EXPECT_EQ(first.Goal->Cooldown, 48h); // not passed yet: kept
    EXPECT_EQ(*first.TriggeredAt, At("2027-01-09T08:30:00Z"));
    // Completion without a firing: only the completed flag and its date change, while IsTriggered
    // stays false and TriggeredAt null. The whole list is saved again, so the first state must
    // come back character for character.
    engine->SetCompleted("personal_offer_b");
    std::string expected = sample;
    const std::string plain = MergeState("personal_offer_b", false, false, "", NoCounts, NoCounts, 1);
    std::string done = plain;
    // The lengths 19 and 18 cover the quoted member name, the colon and the old value: 13 + 1 + 5
    // for false, 13 + 1 + 4 for null. They must change along with the searched text.
    done.replace(done.find(R"("IsCompleted":false)"), 19, R"("IsCompleted":true)");
    done.replace(done.find(R"("CompletedAt":null)"), 18, R"("CompletedAt":"2027-01-10T12:00:00+00:00")");
    expected.replace(expected.find(plain), plain.size(), done);
    EXPECT_EQ(prefs->GetString("MergeTriggerStateKey_PersonalOffer"), expected);

    // Member names also match with a small first letter, and absent members are accepted. The
    // state keeps the family it was stored with, even though it is read from the Informative list.
    prefs->SetString(MergeKey, R"([{"type":"PersonalOffer","popupId":"x","isTriggered":false}])");
    auto named = Merge();
    ASSERT_EQ(named->States().size(), 1u);
    EXPECT_EQ(named->States()[0].Type, DynamicPopupType::PersonalOffer);
}

// A reset needs a completed state, a cooldown in the goal, and CompletedAt plus cooldown earlier
// than now. 11:59:59 the day before plus 24 hours is one second past and resets; 12:00:00 plus 24
// hours equals now and does not.
TEST_F(TriggerEngineTest, TheCooldownResetsAStateOnlyOnceItHasPassedStrictly) {
    struct Case {
        const char* name;
        bool triggered;
        bool completed;
        const char* completedAt;
        const char* cooldown;
        bool reset;
    };
    // Now: 2027-01-10T12:00:00Z.
    const Case cases[] = {
        {"passed by a second", true, true, "2027-01-09T11:59:59+00:00", "\"1.00:00:00\"", true},
        {"ends exactly now", true, true, "2027-01-09T12:00:00+00:00", "\"1.00:00:00\"", false},
        {"not yet", true, true, "2027-01-10T11:00:00+00:00", "\"02:00:00\"", false},
        {"no cooldown", true, true, "2020-01-01T00:00:00+00:00", "null", false},
        {"triggered, not completed", true, false, "2020-01-01T00:00:00+00:00", "\"00:01:00\"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string goal =
            std::string(
                R"({"SuccessCount":1,"DuplicateCount":null,"NothingCount":null,"TotalMergeCount":null,"Cooldown":)") +
            c.cooldown + "}";
        const std::string counts =
            R"({"SuccessCount":1,"DuplicateCount":null,"NothingCount":null,"TotalMergeCount":1,"Cooldown":null})";
        prefs->SetString(MergeKey, "[" +
                                       MergeState("informative_popup_a", c.triggered, c.completed,
                                                  c.completedAt, counts, goal) +
                                       "]");
        auto engine = Merge();
        const auto& state = engine->States().at(0);
        EXPECT_EQ(state.IsTriggered, c.triggered && !c.reset);
        EXPECT_EQ(state.IsCompleted, c.completed && !c.reset);
        EXPECT_EQ(state.CompletedAt.has_value(), !c.reset);
        // A reset puts the counters back to null, not 0, as in a state that has never counted.
        EXPECT_EQ(state.Data->TotalMergeCount, c.reset ? std::nullopt : std::optional<int>(1));
        EXPECT_TRUE(state.Goal->SuccessCount == 1); // the goal stays
    }
}

// With a duration, firing time plus duration must be later than now, and completion does not
// matter: 11:01 plus an hour is 12:01 and still active, 11:00 plus an hour is exactly now and is
// over. Without a duration, a fired popup is active until it is completed.
TEST_F(TriggerEngineTest, AddPopupsReturnsTheFiredPopupsStillActive) {
    struct Case {
        const char* name;
        bool triggered;
        bool completed;
        const char* triggeredAt;
        std::optional<Platform::Ticks> duration;
        bool returned;
        bool withFiringTime;
    };
    // Now: 2027-01-10T12:00:00Z.
    const Case cases[] = {
        {"an hour's duration, fired 59 minutes ago", true, true, "2027-01-10T11:01:00+00:00", 1h, true, true},
        {"an hour's duration, fired exactly an hour ago", true, true, "2027-01-10T11:00:00+00:00", 1h, false,
         false},
        {"an hour's duration, fired 61 minutes ago", true, true, "2027-01-10T10:59:00+00:00", 1h, false,
         false},
        {"no duration, not completed", true, false, "2027-01-01T00:00:00+00:00", std::nullopt, true, false},
        {"no duration, completed", true, true, "2027-01-10T11:59:00+00:00", std::nullopt, false, false},
        {"not triggered", false, false, "", 1h, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prefs->SetString(MergeKey, "[" +
                                       MergeState("informative_popup_a", c.triggered, c.completed,
                                                  c.triggeredAt, NoCounts, NoCounts) +
                                       "]");
        auto engine = Merge();
        const auto result =
            engine->AddPopups(Popups({Popup("informative_popup_a", TriggerType::Merge, "", c.duration)}),
                              DynamicPopupType::Informative);
        ASSERT_EQ(result.size(), c.returned ? 1u : 0u);
        if (c.returned) {
            // Only the popup with a duration gets its stored firing time back; without one the
            // result carries the minimum date at offset zero, although the state has a
            // TriggeredAt.
            EXPECT_TRUE(result[0].TriggeredAt.IdenticalTo(
                c.withFiringTime ? At(c.triggeredAt) : Platform::DateTime::MinValue().WithOffset(0)));
        }
        // Whatever is returned, the state stays as it was.
        EXPECT_EQ(engine->States().at(0).IsTriggered, c.triggered);
        EXPECT_EQ(engine->States().at(0).IsCompleted, c.completed);
    }
}

TEST_F(TriggerEngineTest, AddPopupsKeepsCountersTakesGoalsAfreshAndDropsGonePopupsOfItsFamily) {
    const std::string counted =
        R"({"SuccessCount":2,"DuplicateCount":null,"NothingCount":null,"TotalMergeCount":2,"Cooldown":null})";
    // The fourth state belongs to the other family though it lies under the informative key.
    // AddPopups for Informative must leave it alone, even though the popups passed in do not
    // contain it.
    prefs->SetString(MergeKey,
                     "[" + MergeState("informative_popup_kept", false, false, "", counted, NoCounts) + "," +
                         MergeState("informative_popup_gone", false, false, "", counted, NoCounts) + "," +
                         MergeState("informative_popup_moved", false, false, "", counted, NoCounts) + "," +
                         MergeState("personal_offer_other", false, false, "", counted, NoCounts, 1) + "]");
    auto merge = Merge();
    auto result = std::make_shared<ResultTriggerEngine>(bus, prefs, crashlytics);
    result->Init(DynamicPopupType::Informative);
    // Both engines get the same list and each takes the popups of its own trigger type. The moved
    // popup is thus gone for the merge engine and new for the result engine.
    const auto popups =
        Popups({Popup("informative_popup_kept", TriggerType::Merge, R"({"SuccessCount":5})"),
                Popup("informative_popup_moved", TriggerType::Result, R"({"FirstEver":true})"),
                Popup("informative_popup_new", TriggerType::Merge, "\"{\\\"NothingCount\\\":1}\"")});
    merge->AddPopups(popups, DynamicPopupType::Informative);
    result->AddPopups(popups, DynamicPopupType::Informative);

    std::vector<std::string> ids;
    for (const auto& state : merge->States())
        ids.push_back(state.PopupId);
    // Survivors keep their stored order and new states are appended, so index 0 below is the kept
    // popup and index 2 the new one.
    EXPECT_EQ(ids, (std::vector<std::string>{"informative_popup_kept", "personal_offer_other",
                                             "informative_popup_new"}));
    EXPECT_EQ(merge->States()[0].Data->SuccessCount, 2);
    EXPECT_EQ(merge->States()[0].Goal->SuccessCount, 5);
    EXPECT_EQ(merge->States()[2].Goal->NothingCount, 1); // a goal given as a text
    ASSERT_EQ(result->States().size(), 1u);
    EXPECT_EQ(result->States()[0].PopupId, "informative_popup_moved");
    EXPECT_TRUE(result->States()[0].Goal->FirstEver);
    EXPECT_FALSE(result->States()[0].Data->ElementName); // fresh counters
    EXPECT_NE(prefs->GetString(MergeKey).find("informative_popup_new"), std::string::npos);
}

TEST_F(TriggerEngineTest, AGoalThatCannotBeReadFailsAddPopupsWithoutRemovingOrSaving) {
    const std::string stored =
        "[" + MergeState("informative_popup_old", false, false, "", NoCounts, NoCounts) + "]";
    // In turn: a number given as a word, a text that is not JSON, a bare number and a list. A goal
    // that is given has to be an object, or a text that holds one.
    const char* goals[] = {R"({"SuccessCount":"three"})", R"("{not json")", "5", R"([1])"};
    for (const char* goal : goals) {
        SCOPED_TRACE(goal);
        prefs->SetString(MergeKey, stored);
        auto engine = Merge();
        // Goals are read popup by popup. informative_popup_a is appended, then the second goal
        // throws before gone popups are removed and before the save, so memory holds two states
        // while the store still has one.
        EXPECT_THROW(engine->AddPopups(Popups({Popup("informative_popup_a", TriggerType::Merge),
                                               Popup("informative_popup_b", TriggerType::Merge, goal)}),
                                       DynamicPopupType::Informative),
                     std::exception);
        EXPECT_EQ(prefs->GetString(MergeKey), stored);
        EXPECT_EQ(engine->States().size(), 2u); // the old one and the one appended before the error
    }
}

TEST_F(TriggerEngineTest, AStoredListThatCannotBeReadCountsAsEmptyAndTheNextSaveReplacesIt) {
    // Well-formed JSON can be unreadable too: an object in place of a list, an unknown family
    // name, or a boolean given as a number.
    const char* texts[] = {"null", "not json", "{}", R"([{"Type":"Sometimes"}])", R"([{"IsTriggered":1}])"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        prefs->SetString(MergeKey, text);
        // The log is shared by all rounds, so each round compares with the number of lines before
        // its own Init.
        const auto lines = crashlytics->LogLines().size();
        auto engine = Merge();
        EXPECT_TRUE(engine->Initialized());
        EXPECT_TRUE(engine->States().empty());
        ASSERT_EQ(crashlytics->LogLines().size(), lines + 1);
        EXPECT_NE(crashlytics->LogLines().back().find(MergeKey), std::string::npos);
        EXPECT_EQ(prefs->GetString(MergeKey), text); // Init saves nothing
        engine->AddPopups(Popups({Popup("informative_popup_a", TriggerType::Merge)}),
                          DynamicPopupType::Informative);
        // A popup without a goal fires on this first combination, although it makes nothing, and
        // the firing saves the list again.
        Combine(CombinationResult::Nothing, "");
        EXPECT_EQ(fired.back(), "informative_popup_a");
        EXPECT_TRUE(prefs->GetString(MergeKey).starts_with(R"([{"Type":0,"PopupId":"informative_popup_a")"));
    }
}

TEST_F(TriggerEngineTest, BeforeInitAnEngineAddsNothingCompletesNothingAndIgnoresItsEvents) {
    auto engine = std::make_shared<MergeTriggerEngine>(bus, prefs, crashlytics);
    Record(*engine);
    EXPECT_TRUE(engine
                    ->AddPopups(Popups({Popup("informative_popup_a", TriggerType::Merge)}),
                                DynamicPopupType::Informative)
                    .empty());
    engine->SetCompleted("informative_popup_a");
    Combine(CombinationResult::Success, "fire");
    EXPECT_TRUE(engine->States().empty());
    EXPECT_TRUE(fired.empty());
    // Neither the informative key nor the bare prefix may appear, since an engine without a family
    // has no list to save.
    EXPECT_FALSE(prefs->HasKey(MergeKey));
    EXPECT_FALSE(prefs->HasKey("MergeTriggerStateKey"));
}

TEST_F(TriggerEngineTest, SetCompletedCompletesTheFirstStateOfThatPopupAndSavesAndIgnoresOthers) {
    auto engine = Merge();
    // The goal of 9 keeps the popup from firing by itself, so the completion seen here comes from
    // SetCompleted.
    engine->AddPopups(Popups({Popup("informative_popup_a", TriggerType::Merge, R"({"SuccessCount":9})")}),
                      DynamicPopupType::Informative);
    const std::string saved = prefs->GetString(MergeKey);
    engine->SetCompleted("informative_popup_unknown");
    EXPECT_EQ(prefs->GetString(MergeKey), saved);
    engine->SetCompleted("informative_popup_a");
    EXPECT_TRUE(engine->States()[0].IsCompleted);
    EXPECT_FALSE(engine->States()[0].IsTriggered);
    EXPECT_NE(prefs->GetString(MergeKey).find(R"("CompletedAt":"2027-01-10T12:00:00+00:00")"),
              std::string::npos);
    Combine(CombinationResult::Success, "fire"); // a completed popup fires no more
    EXPECT_TRUE(fired.empty());
}
