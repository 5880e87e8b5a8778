#pragma once
// Turns the runtime's pause, resume, focus, focus-lost and quit notifications into the five events.
#include <cstdint>

#include "Platform/Scene/ApplicationEvents.h"
#include "Platform/Scene/Component.h"
#include "Service/App/IApplicationService.h"

class ApplicationService : public Platform::Component, public IApplicationService {
public:
    Id AddApplicationPause(Handler handler) override { return ApplicationPause.Add(std::move(handler)); }
    void RemoveApplicationPause(Id id) override { ApplicationPause.Remove(id); }
    Id AddApplicationResume(Handler handler) override { return ApplicationResume.Add(std::move(handler)); }
    void RemoveApplicationResume(Id id) override { ApplicationResume.Remove(id); }
    Id AddApplicationFocus(Handler handler) override { return ApplicationFocus.Add(std::move(handler)); }
    void RemoveApplicationFocus(Id id) override { ApplicationFocus.Remove(id); }
    Id AddApplicationFocusLost(Handler handler) override {
        return ApplicationFocusLost.Add(std::move(handler));
    }
    void RemoveApplicationFocusLost(Id id) override { ApplicationFocusLost.Remove(id); }
    Id AddApplicationQuit(Handler handler) override { return ApplicationQuit.Add(std::move(handler)); }
    void RemoveApplicationQuit(Id id) override { ApplicationQuit.Remove(id); }

    // Called by the runtime's notifications (and by tests).
    void OnApplicationEvent(Platform::ApplicationEvent event);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Platform::Event<> ApplicationPause;
    Platform::Event<> ApplicationResume;
    Platform::Event<> ApplicationFocus;
    Platform::Event<> ApplicationFocusLost;
    Platform::Event<> ApplicationQuit;
    std::uint64_t _subscription = 0;
};
