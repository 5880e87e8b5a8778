/*
 * Raises the runtime's application notifications one by one and checks that each reaches the
 * matching subscriber of the service, in order.
 */
#include <gtest/gtest.h>

#include "Platform/Scene/Runtime.h"
#include "Service/App/ApplicationService.h"

using namespace Platform;

TEST(ApplicationService, RuntimeNotificationsBecomeTheFiveEvents) {
    Runtime runtime;
    auto& service = runtime.GetScene().CreateObject("ApplicationService").AddComponent<ApplicationService>();
    IApplicationService& events = service;
    std::vector<std::string> seen;
    const auto pause = events.AddApplicationPause([&] { seen.push_back("pause"); });
    const auto resume = events.AddApplicationResume([&] { seen.push_back("resume"); });
    const auto focus = events.AddApplicationFocus([&] { seen.push_back("focus"); });
    auto lost = events.AddApplicationFocusLost([&] { seen.push_back("focus lost"); });
    const auto quit = events.AddApplicationQuit([&] { seen.push_back("quit"); });
    for (auto e : {ApplicationEvent::Pause, ApplicationEvent::Resume, ApplicationEvent::Focus,
                   ApplicationEvent::FocusLost, ApplicationEvent::Quit})
        runtime.Raise(e);
    // The event raised next has no listener left, so the list keeps five entries instead of
    // gaining a second "focus lost". The subscription is not const because it is ended here.
    lost.Unsubscribe();
    runtime.Raise(ApplicationEvent::FocusLost);
    EXPECT_EQ(seen, (std::vector<std::string>{"pause", "resume", "focus", "focus lost", "quit"}));
}
