/*
 * Bridges the SDK's callbacks to awaitable tasks through completion sources. Init starts the SDK
 * or, if it is already up, just activates the app, and stores the outcome in IsInit. Login opens
 * the SDK's dialog, and its callback either ends the attempt or passes the access token to the
 * base class, which finishes the Firebase and backend steps.
 */
#include "Service/User/Providers/Facebook/FacebookAuthProvider.h"

#include "Platform/Facebook/FacebookSdk.h"
#include "Platform/Firebase/Crashlytics.h"
#include "Platform/Log/Log.h"

using namespace Platform;

FacebookAuthProvider::FacebookAuthProvider(IUserService& userService,
                                           std::shared_ptr<Firebase::Authentication> firebaseAuth,
                                           std::shared_ptr<Platform::Firebase::Crashlytics> crashlytics,
                                           std::shared_ptr<Facebook::FacebookSdk> facebook)
    : BaseFirebaseAuthProvider(userService, std::move(firebaseAuth), std::move(crashlytics)),
      _facebook(std::move(facebook)) {}

Task<> FacebookAuthProvider::Init() {
    CompletionSource<bool> tcs;
    try {
        if (_facebook->IsInitialized()) {
            _facebook->ActivateApp();
            tcs.TrySetResult(true);
        } else {
            // The callback holds a copy of the completion source, and completing it resumes the
            // wait below.
            _facebook->Init([this, tcs]() mutable { CompleteInit(tcs); });
        }
    } catch (...) {
        // Turns an error thrown while starting into a plain false, so Init still finishes.
        tcs.TrySetResult(false);
    }
    IsInit = co_await tcs.GetTask();
}

// The callback carries no status, so the SDK is asked again whether it came up.
void FacebookAuthProvider::CompleteInit(CompletionSource<bool> tcs) {
    if (_facebook->IsInitialized()) {
        _facebook->ActivateApp();
        tcs.TrySetResult(true);
        return;
    }
    if (Crashlytics) Crashlytics->Log(FailedToInitialize);
    tcs.TrySetResult(false);
}

Task<bool> FacebookAuthProvider::Login(bool link) {
    // Cleared first, so a failure from an earlier attempt is not read as this one's.
    LastFailure.reset();
    CompletionSource<bool> tcs;
    _facebook->LogInWithReadPermissions(
        {"public_profile", "email"}, [this, link, tcs](const Facebook::LoginResult& result) mutable {
            // The SDK's login state decides, not the result. When not logged in, only an error
            // text without a cancellation sets LastFailure; a result with neither leaves it empty.
            if (!_facebook->IsLoggedIn()) {
                // A refusal by the player is no failure.
                if (!result.Cancelled && !result.Error.empty())
                    LastFailure = Platform::Firebase::AuthError::Failure;
                tcs.TrySetResult(false);
                Log::Debug(UserCancelledLogin);
                return;
            }
            // The callback cannot await, so the coroutine runs on its own and reports through the
            // completion source.
            CompleteWithCredential(
                Firebase::FacebookAuthProvider::GetCredential(_facebook->CurrentAccessToken()), link, tcs)
                .Forget();
        });
    co_return co_await tcs.GetTask();
}
