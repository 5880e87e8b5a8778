/*
 * Simulates sign-in by handing preset results straight to the callback. Calls are recorded before
 * a preset failure throws, so failed attempts count too.
 */
#include "Platform/SignIn/PlayGamesPlatform.h"

#include <stdexcept>

#include "Platform/Log/Log.h"

namespace Platform::SignIn {

void PlayGamesPlatform::Authenticate(const std::function<void(SignInStatus)>& callback) {
    ++_authenticateCalls;
    if (failAuthenticateWith) throw std::runtime_error(*failAuthenticateWith);
    Log::Debug("Games sign-in simulated: status {}", static_cast<int>(status));
    // An empty callback is accepted; the attempt still counts.
    if (callback) callback(status);
}

void PlayGamesPlatform::RequestServerSideAccess(bool forceRefreshToken,
                                                const std::function<void(std::string)>& callback) {
    _forceRefresh.push_back(forceRefreshToken);
    if (failServerSideAccessWith) throw std::runtime_error(*failServerSideAccessWith);
    // The code is handed out whatever status holds.
    if (callback) callback(serverAuthCode);
}

} // namespace Platform::SignIn
