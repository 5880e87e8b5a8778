/*
 * Subscribes to the runtime's application events in Awake and passes each one on to the matching
 * event member.
 */
#include "Service/App/ApplicationService.h"

#include "Platform/Scene/Runtime.h"
#include "Platform/Scene/SceneObject.h"

using Platform::ApplicationEvent;

void ApplicationService::Awake() {
    // Without a runtime nothing is subscribed, and events then arrive only through direct calls of
    // OnApplicationEvent.
    if (auto* runtime = Object().GetScene().GetRuntime())
        _subscription =
            runtime->Application().Subscribe([this](ApplicationEvent e) { OnApplicationEvent(e); });
}

void ApplicationService::OnApplicationEvent(ApplicationEvent event) {
    switch (event) {
    case ApplicationEvent::Pause:
        ApplicationPause.Invoke();
        break;
    case ApplicationEvent::Resume:
        ApplicationResume.Invoke();
        break;
    case ApplicationEvent::Focus:
        ApplicationFocus.Invoke();
        break;
    case ApplicationEvent::FocusLost:
        ApplicationFocusLost.Invoke();
        break;
    case ApplicationEvent::Quit:
        ApplicationQuit.Invoke();
        break;
    }
}
