/*
 * Carries a credential through Firebase and then updates the backend profile.
 * CompleteWithCredential chains GetAuthResult and ProcessAuthResult and puts the outcome into a
 * completion source that a waiting login awaits. Failures end in Record, which sets LastFailure
 * and reports to Crashlytics when there is one.
 */
#include "Service/User/Providers/BaseFirebaseAuthProvider.h"

#include "Platform/Tasks/Tasks.h"
#include "Service/User/AccountErrors.h"
#include "Service/User/IUserService.h"

using namespace Platform;
using namespace Platform::Firebase;

BaseFirebaseAuthProvider::BaseFirebaseAuthProvider(
    IUserService& userService, std::shared_ptr<Authentication> firebaseAuth,
    std::shared_ptr<Platform::Firebase::Crashlytics> crashlytics)
    : UserService(userService), FirebaseAuth(std::move(firebaseAuth)), Crashlytics(std::move(crashlytics)) {}

Task<> BaseFirebaseAuthProvider::Init() {
    return CompletedTask();
}

Task<std::optional<FirebaseUser>> BaseFirebaseAuthProvider::GetAuthResult(Credential credential, bool link) {
    if (link) co_return co_await FirebaseAuth->LinkWithCredentialAsync(std::move(credential));
    co_return co_await FirebaseAuth->SignInWithCredentialAsync(std::move(credential));
}

Task<bool> BaseFirebaseAuthProvider::ProcessAuthResult(std::optional<FirebaseUser> authResult, bool link) {
    if (!authResult) co_return false;
    // A first sign-in with a provider may be a player the backend does not hold yet: fetching the
    // record makes it before the profile changes.
    if (!link) co_await UserService.GetUser(true);
    // Only the fields set here carry news: the name stays unset when Firebase has no display name,
    // rather than being sent as an empty text.
    UserDataDto profile;
    profile.anonymous = false;
    if (const auto current = FirebaseAuth->CurrentUser(); current && !current->DisplayName.empty())
        profile.name = current->DisplayName;
    co_await UserService.ModifyUser(std::nullopt, profile);
    co_return true;
}

// The credential and completion source are taken by value, so the coroutine keeps them after the
// SDK callback that started it has returned.
Task<> BaseFirebaseAuthProvider::CompleteWithCredential(Credential credential, bool link,
                                                        CompletionSource<bool> tcs) {
    bool result = false;
    std::exception_ptr failure;
    try {
        auto authResult = co_await GetAuthResult(std::move(credential), link);
        result = co_await ProcessAuthResult(std::move(authResult), link);
    } catch (...) {
        // Kept for later because a catch block cannot contain co_await.
        failure = std::current_exception();
    }
    co_await Checkpoint(); // the failure may have come from the provider ending
    if (failure) Record(failure);
    // Completed after Record, so whoever awaits the result already finds LastFailure set.
    tcs.TrySetResult(result);
}

void BaseFirebaseAuthProvider::Record(std::exception_ptr error) {
    // Stands for errors of other types; a Firebase exception replaces it with its own code below.
    LastFailure = AuthError::Failure;
    try {
        std::rethrow_exception(error);
    } catch (const FirebaseAuthException& e) {
        LastFailure = e.Code;
    } catch (...) {
    }
    if (Crashlytics) AccountErrors::Record(*Crashlytics, error);
}
