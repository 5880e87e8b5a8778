#pragma once
// Base of the sign-in providers: turns an outside identity into a Firebase sign-in, or a link to the
// account already signed in, and then sends the player's name to the backend.
#include <memory>
#include <optional>

#include "Platform/Firebase/Authentication.h"
#include "Platform/Tasks/CompletionSource.h"
#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/TaskScope.h"

namespace Platform::Firebase {
class Crashlytics;
}

class IUserService;

class BaseFirebaseAuthProvider {
public:
    BaseFirebaseAuthProvider(IUserService& userService,
                             std::shared_ptr<Platform::Firebase::Authentication> firebaseAuth,
                             std::shared_ptr<Platform::Firebase::Crashlytics> crashlytics);
    virtual ~BaseFirebaseAuthProvider() = default;

    // Starts the outside SDK where one needs a start; the base completes at once.
    virtual Platform::Task<> Init();
    bool IsInit = false;
    // Why the last Login that ended in a reported failure failed; none after a success or a refusal
    // by the player. Tells an identity already linked to another account from other failures.
    std::optional<Platform::Firebase::AuthError> LastFailure;
    // The provider's coroutines end with it, also those an SDK callback starts.
    std::weak_ptr<const void> TaskLifetime() const { return _tasks.TaskLifetime(); }

protected:
    // Links the credential to the current user (link) or signs in with it. Errors reach the caller.
    Platform::Task<std::optional<Platform::Firebase::FirebaseUser>>
    GetAuthResult(Platform::Firebase::Credential credential, bool link);
    // False for no result; otherwise sends `anonymous` false and the signed-in user's display name
    // (none when it has none) and answers true.
    // A sign-in (not a link) fetches the player record first, which makes a new player.
    Platform::Task<bool> ProcessAuthResult(std::optional<Platform::Firebase::FirebaseUser> authResult,
                                           bool link);
    // GetAuthResult, then ProcessAuthResult, into `tcs`; a failure is reported and completes it false.
    Platform::Task<> CompleteWithCredential(Platform::Firebase::Credential credential, bool link,
                                            Platform::CompletionSource<bool> tcs);
    // Reports the failure and keeps its kind in LastFailure.
    void Record(std::exception_ptr error);

    IUserService& UserService;
    std::shared_ptr<Platform::Firebase::Authentication> FirebaseAuth;
    std::shared_ptr<Platform::Firebase::Crashlytics> Crashlytics;

private:
    Platform::TaskScope _tasks; // last: ends the sign-ins before the members they use
};
