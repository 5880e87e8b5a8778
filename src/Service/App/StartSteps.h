#pragma once
// The start-up steps, registered by each area's bind function beside the binding of the service the
// step starts:
//
//   StartSteps::Of(container).Add(ServiceStart::History, InitOf<IHistoryService>());
//
// The start screen runs the nine loading steps in their fixed order; a loading step starts its
// registered service starts together, in the order of ServiceStart, and ends when all have ended (it
// fails if any fails). The main screen runs its MainScreenStart steps in their order. So the order of
// the bind calls is no start-up order, and a step with nothing registered ends at once.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "Platform/Di/DiContainer.h"
#include "Platform/Tasks/Task.h"

// The start screen's loading steps, in the order they run.
enum class LoadingStep {
    Sounds,
    Auth,
    Config,
    Internet,
    User,
    Elements,
    Services,
    Leaderboards,
    Achievements
};

// The loading steps, in order, and the name the start screen shows for each ("Sounds").
inline constexpr LoadingStep LoadingSteps[] = {
    LoadingStep::Sounds,   LoadingStep::Auth,         LoadingStep::Config,
    LoadingStep::Internet, LoadingStep::User,         LoadingStep::Elements,
    LoadingStep::Services, LoadingStep::Leaderboards, LoadingStep::Achievements};
std::string_view NameOf(LoadingStep step);

// The services' starts, each in its loading step, in the order they are started there.
enum class ServiceStart {
    Sound,        // "Sounds"
    Firebase,     // "Auth"
    RemoteConfig, // "Config"
    Http,         // "Internet"
    User,         // "User", with the common configuration
    CommonConfig,
    Elements, // "Elements", with the start screen's progress texts
    // "Services"
    CustomProducts,
    DynamicAds,
    Tips,
    Store,
    ElementCategories,
    EnergyBar,
    Experience,
    Gold,
    Achievements,
    Notifications,
    DailyBonus,
    Blueprints,
    ElementButtonPool,
    History,
    Leaderboards,        // "Leaderboards"
    AchievementProgress, // "Achievements"
};
LoadingStep StepOf(ServiceStart start);

// The main screen's start-up flow, in the order it runs: the server-driven popups before the screen
// shows (awaited), then once it shows the inventions feed (started), pending rewards (awaited) and
// the daily bonus (started).
enum class MainScreenStart { PersonalOffers, InformativePopups, InventionsFeed, Rewards, DailyBonus };
inline constexpr MainScreenStart MainScreenStarts[] = {
    MainScreenStart::PersonalOffers, MainScreenStart::InformativePopups, MainScreenStart::InventionsFeed,
    MainScreenStart::Rewards, MainScreenStart::DailyBonus};
std::string_view NameOf(MainScreenStart start);
bool RunsBeforeShowing(MainScreenStart start);
bool IsAwaited(MainScreenStart start);

class StartSteps {
public:
    // Where a start reports its progress texts (the catalogue's "Checking Cache Data"); may be empty.
    using Report = std::function<void(std::string)>;
    using Start = std::function<Platform::Task<>(Platform::DiContainer&, const Report&)>;

    explicit StartSteps(Platform::DiContainer& container) : _container(container) {}

    // The container's registry, bound in it on first use.
    static StartSteps& Of(Platform::DiContainer& container);

    // Registers a start; a second registration of the same start replaces the first (a test's fake).
    void Add(ServiceStart start, Start run) { _starts[start] = std::move(run); }
    void Add(MainScreenStart start, Start run) { _mainScreen[start] = std::move(run); }
    bool Has(ServiceStart start) const { return _starts.contains(start); }
    bool Has(MainScreenStart start) const { return _mainScreen.contains(start); }

    // Starts the loading step's registered starts in order; ends when all have ended, with the first
    // failure. An error a start raises before giving its task is that start's failure.
    Platform::Task<> Run(LoadingStep step, const Report& report = {});
    // The one main-screen step, or a completed task when nothing is registered for it.
    Platform::Task<> Run(MainScreenStart start);

private:
    Platform::DiContainer& _container;
    std::map<ServiceStart, Start> _starts;
    std::map<MainScreenStart, Start> _mainScreen;
};

// The start that runs Init() of the service bound as T.
template <class T> StartSteps::Start InitOf() {
    return [](Platform::DiContainer& container, const StartSteps::Report&) {
        return container.Resolve<T>()->Init();
    };
}
