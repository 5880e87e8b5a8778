#pragma once
// The sign-up popup shown during loading when nobody is signed in: play as a guest, or sign in with
// the games service, the social network or Apple. The account service wires the buttons and closes
// the popup once a sign-in has succeeded; each sign-in runs through RunAuthCommand.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "Core/UI/Popup/BasePopup.h"
#include "Platform/Di/Template.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/Task.h"
#include "Service/User/IRegistrationPopup.h"

namespace Platform {
class Button;
namespace Firebase {
class Crashlytics;
}
} // namespace Platform

class RegistrationPopup : public BasePopup, public IRegistrationPopup {
public:
    static constexpr const char* TitleText = "Welcome!";
    static constexpr const char* MessageText = "Sign in to keep your discoveries\non every device.";
    static constexpr const char* GuestText = "Play as Guest";
    static constexpr const char* GoogleGamesText = "Google Play Games";
    static constexpr const char* FacebookText = "Facebook";
    static constexpr const char* AppleText = "Sign in with Apple";

    Platform::ObjectRef<Platform::Button> anonymousSignUpButton;
    Platform::ObjectRef<Platform::Button> googleGamesSignUpButton;
    Platform::ObjectRef<Platform::Button> facebookSignUpButton;
    Platform::ObjectRef<Platform::Button> appleSignUpButton;

    // Plays the button click, covers the popup with the spinning overlay while the command runs, and
    // gives the command's result; a failure is recorded with the crash reporter and gives T's empty
    // value (false, none). The overlay goes in every case.
    template <class T> Platform::Task<T> RunAuthCommand(std::function<Platform::Task<T>()> factory) {
        PlayClick();
        Platform::CancellationTokenSource cancellation;
        ShowOverlay(cancellation.Token());
        T result{};
        std::exception_ptr failure;
        try {
            result = co_await factory();
        } catch (...) {
            failure = std::current_exception();
        }
        co_await Platform::Checkpoint(); // destroyed meanwhile: nothing more runs on it
        if (failure) {
            Report(_crashlytics.get(), failure);
            result = T{};
        }
        cancellation.Cancel();
        co_return result;
    }

    Platform::ObjectRef<Platform::Button> SignUpButton(SignUpChoice choice) const override;
    void KeepListener(Platform::Subscription listener) override { listeners.push_back(std::move(listener)); }
    Platform::Task<bool> RunSignIn(std::function<Platform::Task<bool>()> command) override {
        return RunAuthCommand<bool>(std::move(command));
    }

    // Shows the overlay and turns the spinner until the token is cancelled.
    void ShowOverlay(Platform::CancellationToken token);

    static Platform::Template MakeTemplate();

protected:
    void InjectServices(Platform::DiContainer& container) override;

private:
    void PlayClick();
    static void Report(Platform::Firebase::Crashlytics* crashlytics, std::exception_ptr error);

    std::shared_ptr<Platform::Firebase::Crashlytics> _crashlytics;
    std::vector<Platform::CancellationRegistration> _overlayRegistrations;
    int _overlays = 0; // commands running
};
