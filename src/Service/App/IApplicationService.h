#pragma once
// The application's lifecycle as five events that services subscribe to.
#include <functional>

#include "Platform/Events/Event.h"

class IApplicationService {
public:
    using Handler = std::function<void()>;
    using Id = Platform::Event<>::Id;
    virtual ~IApplicationService() = default;

    virtual Id AddApplicationPause(Handler handler) = 0;
    virtual void RemoveApplicationPause(Id id) = 0;
    virtual Id AddApplicationResume(Handler handler) = 0;
    virtual void RemoveApplicationResume(Id id) = 0;
    virtual Id AddApplicationFocus(Handler handler) = 0;
    virtual void RemoveApplicationFocus(Id id) = 0;
    virtual Id AddApplicationFocusLost(Handler handler) = 0;
    virtual void RemoveApplicationFocusLost(Id id) = 0;
    virtual Id AddApplicationQuit(Handler handler) = 0;
    virtual void RemoveApplicationQuit(Id id) = 0;
};
