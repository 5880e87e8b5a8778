#pragma once
// The application's lifecycle notifications, raised by the runtime from the window system. An Event:
// Subscribe returns the handle that ends the subscription.
#include "Platform/Events/Event.h"

namespace Platform {

enum class ApplicationEvent { Pause, Resume, Focus, FocusLost, Quit };

class ApplicationEvents : public Event<ApplicationEvent> {
public:
    void Raise(ApplicationEvent event) { Invoke(event); }
};

} // namespace Platform
