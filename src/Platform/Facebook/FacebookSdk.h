#pragma once
// Stand-in for the social network's SDK: a signed-in state, sign-in with permissions and link
// sharing. Its dialogs are simulated: the test surface chooses how sign-in and sharing end. Results
// are handed to the callbacks before the call returns, as the SDK does once its dialog closes.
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
    bool IsLoggedIn() const { return _loggedIn; }
    void LogInWithPublishPermissions(std::vector<std::string> permissions,
                                     const std::function<void(const LoginResult&)>& callback);
    void ShareLink(std::string contentUrl, std::string contentTitle, std::string contentDescription,
                   std::optional<std::string> photoUrl,
                   const std::function<void(const ShareResult&)>& callback);
    void LogOut() { _loggedIn = false; }

    // Test surface.
    DialogOutcome loginOutcome = DialogOutcome::Succeed;
    DialogOutcome shareOutcome = DialogOutcome::Succeed;
    void SetLoggedIn(bool loggedIn) { _loggedIn = loggedIn; }
    const std::vector<std::vector<std::string>>& LoginRequests() const { return _loginRequests; }
    const std::vector<SharedLink>& SharedLinks() const { return _shared; }

private:
    bool _loggedIn = false;
    std::vector<std::vector<std::string>> _loginRequests;
    std::vector<SharedLink> _shared;
};

} // namespace Platform::Facebook
