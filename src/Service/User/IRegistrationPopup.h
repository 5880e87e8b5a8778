#pragma once
// The sign-up popup as the account service wires it: a button per sign-in choice, and the command
// runner that covers the popup while a sign-in runs. RegistrationPopup implements it.
#include <functional>

#include "Platform/Events/Subscription.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/Tasks/Task.h"

namespace Platform {
class Button;
}

enum class SignUpChoice { Guest, GoogleGames, Facebook, Apple };

class IRegistrationPopup {
public:
    virtual ~IRegistrationPopup() = default;

    // The choice's button; none when the popup has none.
    virtual Platform::ObjectRef<Platform::Button> SignUpButton(SignUpChoice choice) const = 0;
    // Keeps a listener on one of the popup's buttons; it ends with the popup.
    virtual void KeepListener(Platform::Subscription listener) = 0;
    // Runs a sign-in under the popup's spinning overlay; a failure is reported and gives false.
    virtual Platform::Task<bool> RunSignIn(std::function<Platform::Task<bool>()> command) = 0;
};
