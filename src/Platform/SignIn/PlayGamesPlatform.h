#pragma once
// Stand-in for the games service's sign-in: an automatic sign-in that reports a status, then a request
// for a server auth code that Firebase turns into a credential. Its dialogs are simulated: the test
// surface (or the deployment settings, see SignInSettings) chooses how each ends. Callbacks run before
// the call returns, as the SDK's do once its dialog closes.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Platform::SignIn {

enum class SignInStatus { Success, InternalError, Canceled };

class PlayGamesPlatform {
public:
    // Throws std::runtime_error when starting the sign-in fails (see failAuthenticateWith).
    void Authenticate(const std::function<void(SignInStatus)>& callback);
    // Throws std::runtime_error when starting the request fails (see failServerSideAccessWith).
    void RequestServerSideAccess(bool forceRefreshToken, const std::function<void(std::string)>& callback);

    // Test surface.
    SignInStatus status = SignInStatus::Success;
    std::string serverAuthCode = "play-games-player"; // the identity the sign-in hands out
    std::optional<std::string> failAuthenticateWith;
    std::optional<std::string> failServerSideAccessWith;
    int AuthenticateCalls() const { return _authenticateCalls; }
    const std::vector<bool>& ServerSideAccessRequests() const { return _forceRefresh; }

private:
    int _authenticateCalls = 0;
    std::vector<bool> _forceRefresh;
};

} // namespace Platform::SignIn
