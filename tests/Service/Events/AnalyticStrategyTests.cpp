/*
 * Checks which analytics events the game signals turn into, first by calling AnalyticStrategy
 * directly and then by firing signals on a SignalBus. Analytics keeps the events it was given, and
 * Logged turns them into texts, so names, parameters, values and order are all compared in one
 * step. The bus test binds Analytics and the strategy, starts the container, and only then builds
 * the bus and declares the signals on it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Platform/Di/DiContainer.h"
#include "Platform/Di/SignalBus.h"
#include "Platform/Firebase/Analytics.h"
#include "Service/Events/AnalyticStrategy.h"
#include "Service/Events/GameSignals.h"
#include "Service/Events/PersonalOfferPurchasedCloseSignal.h"
#include "Service/Events/PersonalOfferPurchasedSignal.h"

using namespace Platform;
using Platform::Firebase::Analytics;

namespace {

// Only the name is set, as it is the part of an element that shows up in the expected events.
std::shared_ptr<Element> MakeElement(const std::string& name) {
    auto element = std::make_shared<Element>();
    element->Name = name;
    return element;
}

// An event as text: name(param=value, param=<none>).
std::string Describe(const Firebase::LoggedEvent& event) {
    std::string text = event.name + "(";
    for (std::size_t i = 0; i < event.parameters.size(); ++i) {
        const auto& p = event.parameters[i];
        if (i) text += ", ";
        text += p.name + "=";
        // A value that is neither a text nor absent is shown only as <number>, so a comparison
        // would notice such a value but not which one it is.
        if (const auto* s = std::get_if<std::string>(&p.value))
            text += *s;
        else if (std::holds_alternative<std::monostate>(p.value))
            text += "<none>";
        else
            text += "<number>";
    }
    return text + ")";
}

std::vector<std::string> Logged(const Analytics& analytics) {
    std::vector<std::string> events;
    for (const auto& e : analytics.Events())
        events.push_back(Describe(e));
    return events;
}

} // namespace

TEST(AnalyticStrategy, MergeLogsTheCombinationEventThenANewGlobalElement) {
    struct Case {
        CombinationResult result;
        std::optional<std::string> resultName;
        std::vector<std::string> parents;
        bool firstEver;
        std::vector<std::string> expected;
    };
    // Parent names are joined with " + " in their order. Repeated names stay, and so do empty
    // ones: "", "Fire", "" gives " + Fire + ". Of the two successes only the one marked as first
    // ever logs a second event, after the combination's own.
    const Case cases[] = {
        {CombinationResult::Nothing,
         std::nullopt,
         {"Water", "Fire"},
         false,
         {"empty_combination(elements=Water + Fire, result=<none>)"}},
        {CombinationResult::Success,
         "Steam",
         {"Water", "Fire"},
         true,
         {"successful_combination(elements=Water + Fire, result=Steam)", "new_global_element()"}},
        {CombinationResult::Duplicate,
         "Mud",
         {"Water", "Earth", "Earth"},
         false,
         {"duplicate_combination(elements=Water + Earth + Earth, result=Mud)"}},
        {CombinationResult::Success,
         "Lava",
         {"Fire", "Earth"},
         false,
         {"successful_combination(elements=Fire + Earth, result=Lava)"}},
        {CombinationResult::Nothing,
         std::nullopt,
         {"", "Fire", ""},
         false,
         {"empty_combination(elements= + Fire + , result=<none>)"}},
    };
    for (const auto& c : cases) {
        // A new log for each case, so that events of earlier cases cannot pile up in the
        // comparison.
        auto analytics = std::make_shared<Analytics>();
        AnalyticStrategy strategy(analytics);
        std::vector<std::shared_ptr<Element>> parents;
        for (const auto& name : c.parents)
            parents.push_back(MakeElement(name));
        strategy.Merge(
            MergeSignal(c.result, c.resultName ? MakeElement(*c.resultName) : nullptr, parents, c.firstEver));
        EXPECT_EQ(Logged(*analytics), c.expected);
    }
}

TEST(AnalyticStrategy, AnOutOfRangeResultRaisesAndLogsNothing) {
    auto analytics = std::make_shared<Analytics>();
    AnalyticStrategy strategy(analytics);
    // The cast makes a value that none of the handled results has. The first-ever flag is set, so
    // the empty log also shows that new_global_element is not logged ahead of the throw.
    const MergeSignal signal(static_cast<CombinationResult>(3), MakeElement("Steam"), {MakeElement("Water")},
                             true);
    EXPECT_THROW(strategy.Merge(signal), std::out_of_range);
    EXPECT_TRUE(analytics->Events().empty());
}

TEST(AnalyticStrategy, PopupOpenedLogsTheLowerCaseNameWithOpened) {
    auto analytics = std::make_shared<Analytics>();
    AnalyticStrategy strategy(analytics);
    // Only the case changes and "_opened" is added: ShopPopup becomes shoppopup_opened, while
    // underscores already in the name stay.
    strategy.PopupOpened(PopupOpenedSignal("ShopPopup"));
    strategy.PopupOpened(PopupOpenedSignal("Informative_Popup_Spring"));
    EXPECT_EQ(Logged(*analytics),
              (std::vector<std::string>{"shoppopup_opened()", "informative_popup_spring_opened()"}));
}

TEST(GameSignals, DeclaresTheFourSignalsAndRoutesTheShellsToAnalytics) {
    DiContainer container;
    auto analytics = std::make_shared<Analytics>();
    container.Bind<Analytics>().FromInstance(analytics);
    // The strategy resolves the instance bound above, so what it logs lands in the object this
    // test reads.
    container.Bind<AnalyticStrategy>()
        .FromFactory(
            [](DiContainer& c) { return std::make_shared<AnalyticStrategy>(c.Resolve<Analytics>()); })
        .AsSingle();
    container.Start();
    SignalBus bus(container);
    GameSignals::Declare(bus);

    EXPECT_TRUE(bus.IsDeclared<PersonalOfferPurchasedSignal>());
    EXPECT_TRUE(bus.IsDeclared<PersonalOfferPurchasedCloseSignal>());
    // This signal is declared but leads to no analytics event, so firing it must neither throw nor
    // log.
    bus.Fire(PersonalOfferPurchasedSignal("personal_offer_1"));
    EXPECT_TRUE(analytics->Events().empty());

    bus.Fire(MergeSignal(CombinationResult::Nothing, nullptr, {MakeElement("Air")}, false));
    bus.Fire(PopupOpenedSignal("SettingsPopup"));
    // The two events are the whole log, in the order they were fired.
    EXPECT_EQ(Logged(*analytics), (std::vector<std::string>{"empty_combination(elements=Air, result=<none>)",
                                                            "settingspopup_opened()"}));
    // The publisher sees the failure.
    EXPECT_THROW(bus.Fire(MergeSignal(static_cast<CombinationResult>(-1), nullptr, {}, false)),
                 std::out_of_range);
}
