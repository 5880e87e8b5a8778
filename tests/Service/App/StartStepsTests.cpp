/*
 * Checks how service starts are grouped into loading steps and run. Starts are registered in a
 * container's registry, and running a step launches those that belong to it, in a fixed order, and
 * completes when they have all ended. The tests note each launch in a shared list and hold one
 * start open to separate launching from ending.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Di/DiContainer.h"
#include "Platform/Tasks/CompletionSource.h"
#include "Service/App/StartSteps.h"

using namespace Platform;

namespace {

// Registers a start that records its name when it starts and ends when `done` is set.
void Record(StartSteps& steps, ServiceStart start, std::string name, std::vector<std::string>& started,
            CompletionSource<bool>* done = nullptr) {
    // The list is captured by reference and the completion source by pointer, so both must outlive
    // the run. Without a source the start ends as soon as it has noted its name.
    steps.Add(start, [&started, name, done](DiContainer&, const StartSteps::Report&) -> Task<> {
        started.push_back(name);
        if (done) co_await done->GetTask();
    });
}

} // namespace

// The history is registered first and launched last, so registration order plays no part. The
// categories stay open while the others launch, which shows that no start waits for the one before
// it.
TEST(StartSteps, AStepStartsItsRegisteredStartsTogetherInTheirFixedOrderWhateverTheOrderOfRegistration) {
    DiContainer container;
    auto& steps = StartSteps::Of(container);
    EXPECT_EQ(&steps, &StartSteps::Of(container)) << "one registry per container";
    std::vector<std::string> started;
    CompletionSource<bool> categories;
    // Registered as the bind calls happen to come: the history's area first.
    Record(steps, ServiceStart::History, "history", started);
    Record(steps, ServiceStart::ElementButtonPool, "tiles", started);
    Record(steps, ServiceStart::ElementCategories, "categories", started, &categories);
    Record(steps, ServiceStart::Sound, "sound", started);

    auto services = steps.Run(LoadingStep::Services);
    EXPECT_EQ(started, (std::vector<std::string>{"categories", "tiles", "history"}))
        << "all three started at once, in the fixed order";
    EXPECT_FALSE(services.IsCompleted()) << "the step ends when every start has ended";
    // No runtime is stepped here, so the waiting start and then the step finish within this call.
    categories.TrySetResult(true);
    EXPECT_TRUE(services.IsCompleted());
    services.Result();

    auto empty = steps.Run(LoadingStep::Leaderboards);
    EXPECT_TRUE(empty.IsCompleted()) << "a step with nothing registered ends at once";
    EXPECT_EQ(started.size(), 3u) << "the sound belongs to its own step";
}

TEST(StartSteps, AStartThatThrowsBeforeGivingItsTaskFailsTheStepAfterTheOthersHaveRun) {
    DiContainer container;
    auto& steps = StartSteps::Of(container);
    std::vector<std::string> started;
    // With no co_await in its body this is a plain function, so the exception leaves the call
    // itself before there is a task to hold it. The step must still launch the config and deliver
    // the error through its own task.
    steps.Add(ServiceStart::User, [](DiContainer&, const StartSteps::Report&) -> Task<> {
        throw std::runtime_error("no account");
    });
    Record(steps, ServiceStart::CommonConfig, "config", started);
    auto user = steps.Run(LoadingStep::User);
    ASSERT_TRUE(user.IsCompleted());
    EXPECT_THROW(user.Result(), std::runtime_error);
    EXPECT_EQ(started, (std::vector<std::string>{"config"}));
}

TEST(StartSteps, EachServiceStartBelongsToTheLoadingStepOfItsService) {
    // Several starts may share a step, as User and CommonConfig do. The categories and the button
    // pool are not listed; the first test shows them in the Services step.
    const std::pair<ServiceStart, LoadingStep> cases[] = {
        {ServiceStart::Sound, LoadingStep::Sounds},
        {ServiceStart::Firebase, LoadingStep::Auth},
        {ServiceStart::RemoteConfig, LoadingStep::Config},
        {ServiceStart::Http, LoadingStep::Internet},
        {ServiceStart::User, LoadingStep::User},
        {ServiceStart::CommonConfig, LoadingStep::User},
        {ServiceStart::Elements, LoadingStep::Elements},
        {ServiceStart::CustomProducts, LoadingStep::Services},
        {ServiceStart::History, LoadingStep::Services},
        {ServiceStart::Leaderboards, LoadingStep::Leaderboards},
        {ServiceStart::AchievementProgress, LoadingStep::Achievements},
    };
    for (const auto& [start, step] : cases)
        EXPECT_EQ(StepOf(start), step) << NameOf(step);
}
