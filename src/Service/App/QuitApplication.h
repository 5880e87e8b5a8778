#pragma once
// Ends the application: the composition root binds the runtime's quit request. Screens that end the
// run (clearing the element cache, signing out, deleting the account) call it.
#include <functional>

#include "Platform/Log/Log.h"

struct QuitApplication {
    std::function<void()> quit;

    void operator()() const {
        if (quit) {
            quit();
            return;
        }
        Platform::Log::Error("Nothing is bound to quit the application");
    }
};
