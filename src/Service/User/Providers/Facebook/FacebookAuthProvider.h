#pragma once
// Sign-in with the social network's SDK: its start, a login with read permissions, and its access
// token as a Firebase credential.
#include <memory>

#include "Platform/Tasks/CompletionSource.h"
#include "Service/User/Providers/BaseFirebaseAuthProvider.h"

namespace Platform::Facebook {
class FacebookSdk;
}

class FacebookAuthProvider : public BaseFirebaseAuthProvider {
public:
    static constexpr const char* FailedToInitialize = "Failed to Initialize the Facebook SDK";
    static constexpr const char* UserCancelledLogin = "User cancelled login";

    FacebookAuthProvider(IUserService& userService,
                         std::shared_ptr<Platform::Firebase::Authentication> firebaseAuth,
                         std::shared_ptr<Platform::Firebase::Crashlytics> crashlytics,
                         std::shared_ptr<Platform::Facebook::FacebookSdk> facebook);

    // Starts the SDK; IsInit tells whether it came up. Never fails.
    Platform::Task<> Init() override;
    // True once signed in (or linked) and the name was sent; a dismissed login is false and logged at
    // debug level; an error starting the login reaches the caller.
    Platform::Task<bool> Login(bool link);

private:
    void CompleteInit(Platform::CompletionSource<bool> tcs);

    std::shared_ptr<Platform::Facebook::FacebookSdk> _facebook;
};
