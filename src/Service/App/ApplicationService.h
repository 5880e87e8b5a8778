/*
 * Lets services follow the application's lifecycle without knowing the runtime. The Add methods
 * hand out subscriptions to private events, and OnApplicationEvent, reached through the
 * subscription made in Awake or by a direct call, invokes the one that matches.
 */
#pragma once
// Turns the runtime's pause, resume, focus, focus-lost and quit notifications into the five events.
#include "Platform/Events/Event.h"
#include "Platform/Scene/ApplicationEvents.h"
#include "Platform/Scene/Component.h"
#include "Service/App/IApplicationService.h"

class ApplicationService : public Platform::Component, public IApplicationService {
public:
    Platform::Subscription AddApplicationPause(Handler handler) override {
        return ApplicationPause.Subscribe(std::move(handler));
    }
    Platform::Subscription AddApplicationResume(Handler handler) override {
        return ApplicationResume.Subscribe(std::move(handler));
    }
    Platform::Subscription AddApplicationFocus(Handler handler) override {
        return ApplicationFocus.Subscribe(std::move(handler));
    }
    Platform::Subscription AddApplicationFocusLost(Handler handler) override {
        return ApplicationFocusLost.Subscribe(std::move(handler));
    }
    Platform::Subscription AddApplicationQuit(Handler handler) override {
        return ApplicationQuit.Subscribe(std::move(handler));
    }

    // Called by the runtime's notifications (and by tests).
    void OnApplicationEvent(Platform::ApplicationEvent event);

protected:
    // Handlers can be added before this runs, since the events exist from construction.
    void Awake() override;

private:
    Platform::Event<> ApplicationPause;
    Platform::Event<> ApplicationResume;
    Platform::Event<> ApplicationFocus;
    Platform::Event<> ApplicationFocusLost;
    Platform::Event<> ApplicationQuit;
    // Declared last, so it is destroyed first: the runtime's handler captures this object and
    // invokes the events above.
    Platform::Subscription _subscription;
};
