/*
 * Simulates the sign-in and share dialogs: public outcome fields decide how a dialog ends, and the
 * result reaches the callback before the call returns. Both sign-in methods share RunLoginDialog,
 * which records the request before looking at the outcome, so cancelled and failed attempts are
 * listed too. Shares are recorded on success alone.
 */
#include "Platform/Facebook/FacebookSdk.h"

#include <stdexcept>

#include "Platform/Log/Log.h"

namespace Platform::Facebook {

void FacebookSdk::Init(const std::function<void()>& onInitComplete) {
    // Set before the callback runs, so the callback can read the outcome through IsInitialized.
    _initialized = initSucceeds;
    if (onInitComplete) onInitComplete();
}

void FacebookSdk::LogInWithReadPermissions(std::vector<std::string> permissions,
                                           const std::function<void(const LoginResult&)>& callback) {
    // Thrown before the dialog runs, so a failed start records no request and the callback is not
    // called.
    if (failLoginStartWith) throw std::runtime_error(*failLoginStartWith);
    RunLoginDialog(std::move(permissions), callback);
}

void FacebookSdk::LogInWithPublishPermissions(std::vector<std::string> permissions,
                                              const std::function<void(const LoginResult&)>& callback) {
    RunLoginDialog(std::move(permissions), callback);
}

void FacebookSdk::RunLoginDialog(std::vector<std::string> permissions,
                                 const std::function<void(const LoginResult&)>& callback) {
    // Copied here because the Succeed branch moves the permissions into the result.
    _loginRequests.push_back(permissions);
    LoginResult result;
    switch (loginOutcome) {
    case DialogOutcome::Succeed:
        _loggedIn = true;
        result.GrantedPermissions = std::move(permissions);
        break;
    case DialogOutcome::Cancel:
        result.Cancelled = true;
        break;
    case DialogOutcome::Fail:
        result.Error = "Login failed";
        break;
    }
    // Cancel and Fail leave _loggedIn as it was, so a failed dialog after an earlier sign-in still
    // logs "signed in".
    Log::Debug("Social sign-in simulated: {}", _loggedIn ? "signed in" : "not signed in");
    if (callback) callback(result);
}

void FacebookSdk::ShareLink(std::string contentUrl, std::string contentTitle, std::string contentDescription,
                            std::optional<std::string> photoUrl,
                            const std::function<void(const ShareResult&)>& callback) {
    ShareResult result;
    switch (shareOutcome) {
    case DialogOutcome::Succeed:
        _shared.push_back({std::move(contentUrl), std::move(contentTitle), std::move(contentDescription),
                           std::move(photoUrl)});
        // Numbered after the push, so the first successful share gets "post-1".
        result.PostId = "post-" + std::to_string(_shared.size());
        break;
    case DialogOutcome::Cancel:
        result.Cancelled = true;
        break;
    case DialogOutcome::Fail:
        result.Error = "Share failed";
        break;
    }
    if (callback) callback(result);
}

} // namespace Platform::Facebook
