/*
 * Maps service starts to loading steps and runs what was registered for a step. Run for a loading
 * step picks its starts through StepOf, wraps each in Guarded and joins them with WhenAll, while
 * Run for a main-screen step handles a single entry. Both lookups treat an empty function like a
 * missing one.
 */
#include "Service/App/StartSteps.h"

#include <vector>

#include "Platform/Di/DiContainer.h"
#include "Platform/Tasks/Guarded.h"
#include "Platform/Tasks/WhenAll.h"

using namespace Platform;

std::string_view NameOf(LoadingStep step) {
    static constexpr std::string_view Names[] = {"Sounds",   "Auth",         "Config",
                                                 "Internet", "User",         "Elements",
                                                 "Services", "Leaderboards", "Achievements"};
    // The enum value is the index, so the names must stay in the order of LoadingStep.
    return Names[static_cast<std::size_t>(step)];
}

LoadingStep StepOf(ServiceStart start) {
    switch (start) {
    case ServiceStart::Sound:
        return LoadingStep::Sounds;
    case ServiceStart::Firebase:
        return LoadingStep::Auth;
    case ServiceStart::RemoteConfig:
        return LoadingStep::Config;
    case ServiceStart::Http:
        return LoadingStep::Internet;
    case ServiceStart::User:
    case ServiceStart::CommonConfig:
        return LoadingStep::User;
    case ServiceStart::Elements:
        return LoadingStep::Elements;
    case ServiceStart::Leaderboards:
        return LoadingStep::Leaderboards;
    case ServiceStart::AchievementProgress:
        return LoadingStep::Achievements;
    // Takes the starts from CustomProducts to History; a new ServiceStart also lands here unless
    // it gets its own case.
    default:
        return LoadingStep::Services;
    }
}

std::string_view NameOf(MainScreenStart start) {
    static constexpr std::string_view Names[] = {"PersonalOffers", "InformativePopups", "InventionsFeed",
                                                 "Rewards", "DailyBonus"};
    return Names[static_cast<std::size_t>(start)];
}

bool RunsBeforeShowing(MainScreenStart start) {
    return start == MainScreenStart::PersonalOffers || start == MainScreenStart::InformativePopups;
}

bool IsAwaited(MainScreenStart start) {
    return start != MainScreenStart::InventionsFeed && start != MainScreenStart::DailyBonus;
}

StartSteps& StartSteps::Of(DiContainer& container) {
    // Binding only once keeps all registrations in one object; a second instance would start out
    // empty.
    if (!container.HasBinding<StartSteps>())
        container.Bind<StartSteps>().FromInstance(std::make_shared<StartSteps>(container));
    return *container.Resolve<StartSteps>();
}

Task<> StartSteps::Run(LoadingStep step, const Report& report) {
    std::vector<Task<>> started;
    // The map iterates in enum order, so Tips starts before Store even when Store was registered
    // first.
    for (const auto& [start, run] : _starts)
        if (StepOf(start) == step && run) started.push_back(Guarded(run, _container, report));
    return WhenAll(std::move(started));
}

Task<> StartSteps::Run(MainScreenStart start) {
    const auto it = _mainScreen.find(start);
    // The iterator is tested before its function is read, as end() must not be dereferenced.
    if (it == _mainScreen.end() || !it->second) return CompletedTask();
    return Guarded(it->second, _container, Report{});
}
