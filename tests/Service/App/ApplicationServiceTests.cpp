#include <gtest/gtest.h>

#include "Platform/Scene/Runtime.h"
#include "Service/App/ApplicationService.h"

using namespace Platform;

TEST(ApplicationService, RuntimeNotificationsBecomeTheFiveEvents) {
    Runtime runtime;
    auto& service = runtime.GetScene().CreateObject("ApplicationService").AddComponent<ApplicationService>();
    IApplicationService& events = service;
    std::vector<std::string> seen;
    events.AddApplicationPause([&] { seen.push_back("pause"); });
    events.AddApplicationResume([&] { seen.push_back("resume"); });
    events.AddApplicationFocus([&] { seen.push_back("focus"); });
    const auto lost = events.AddApplicationFocusLost([&] { seen.push_back("focus lost"); });
    events.AddApplicationQuit([&] { seen.push_back("quit"); });
    for (auto e : {ApplicationEvent::Pause, ApplicationEvent::Resume, ApplicationEvent::Focus,
                   ApplicationEvent::FocusLost, ApplicationEvent::Quit})
        runtime.Raise(e);
    events.RemoveApplicationFocusLost(lost);
    runtime.Raise(ApplicationEvent::FocusLost);
    EXPECT_EQ(seen, (std::vector<std::string>{"pause", "resume", "focus", "focus lost", "quit"}));
}
