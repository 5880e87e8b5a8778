#pragma once
// The application's lifecycle as five events that services subscribe to; each Add returns the handle
// that ends the subscription.
#include <functional>

#include "Platform/Events/Subscription.h"

class IApplicationService {
public:
    using Handler = std::function<void()>;
    virtual ~IApplicationService() = default;

    virtual Platform::Subscription AddApplicationPause(Handler handler) = 0;
    virtual Platform::Subscription AddApplicationResume(Handler handler) = 0;
    virtual Platform::Subscription AddApplicationFocus(Handler handler) = 0;
    virtual Platform::Subscription AddApplicationFocusLost(Handler handler) = 0;
    virtual Platform::Subscription AddApplicationQuit(Handler handler) = 0;
};
