#pragma once
// Stand-in for the social network's SDK: its start, a signed-in state with an access token, sign-in
// with read or publish permissions and link sharing. Its dialogs are simulated: the test surface chooses how
// sign-in and sharing end. Results are handed to the callbacks before the call returns, as the SDK does once
// its dialog closes.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Platform::Facebook {

struct LoginResult {
    bool Cancelled = false;
    std::string Error; // empty: no error
    std::vector<std::string> GrantedPermissions;
};

struct ShareResult {
    bool Cancelled = false;
    std::string Error; // empty: no error
    std::string PostId;
};

struct SharedLink {
    std::string contentUrl;
    std::string contentTitle;
    std::string contentDescription;
    std::optional<std::string> photoUrl;
};

enum class DialogOutcome { Succeed, Cancel, Fail };

class FacebookSdk {
public:
    // The SDK's start: the callback runs once it has ended, successfully or not (see initSucceeds).
    bool IsInitialized() const { return _initialized; }
    void Init(const std::function<void()>& onInitComplete);
    // The app-launch report.
    void ActivateApp() { ++_activations; }

    bool IsLoggedIn() const { return _loggedIn; }
    // The signed-in identity's access token; empty while signed out.
    std::string CurrentAccessToken() const { return _loggedIn ? accessToken : std::string(); }
    // Throws std::runtime_error when starting the dialog fails (see failLoginStartWith).
    void LogInWithReadPermissions(std::vector<std::string> permissions,
                                  const std::function<void(const LoginResult&)>& callback);
    void LogInWithPublishPermissions(std::vector<std::string> permissions,
                                     const std::function<void(const LoginResult&)>& callback);
    void ShareLink(std::string contentUrl, std::string contentTitle, std::string contentDescription,
                   std::optional<std::string> photoUrl,
                   const std::function<void(const ShareResult&)>& callback);
    void LogOut() { _loggedIn = false; }

    // Test surface.
    bool initSucceeds = true;
    std::string accessToken = "facebook-player"; // the identity the sign-in hands out
    std::optional<std::string> failLoginStartWith;
    int Activations() const { return _activations; }
    DialogOutcome loginOutcome = DialogOutcome::Succeed;
    DialogOutcome shareOutcome = DialogOutcome::Succeed;
    void SetLoggedIn(bool loggedIn) { _loggedIn = loggedIn; }
    const std::vector<std::vector<std::string>>& LoginRequests() const { return _loginRequests; }
    const std::vector<SharedLink>& SharedLinks() const { return _shared; }

private:
    void RunLoginDialog(std::vector<std::string> permissions,
                        const std::function<void(const LoginResult&)>& callback);

    bool _initialized = false;
    int _activations = 0;
    bool _loggedIn = false;
    std::vector<std::vector<std::string>> _loginRequests;
    std::vector<SharedLink> _shared;
};

} // namespace Platform::Facebook
