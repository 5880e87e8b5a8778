/*
 * Signs in in two callback steps: Authenticate gives a status, and on success
 * RequestServerSideAccess gives a code that becomes the Firebase credential. One completion source
 * travels through both steps and into the base class, and Login awaits it. A path that did not
 * complete it would leave Login waiting.
 */
#include "Service/User/Providers/GooglePlayGames/GooglePlayGamesAuthProvider.h"

#include "Platform/SignIn/PlayGamesPlatform.h"

using namespace Platform;
using namespace Platform::Firebase;
using Platform::SignIn::SignInStatus;

GooglePlayGamesAuthProvider::GooglePlayGamesAuthProvider(
    IUserService& userService, std::shared_ptr<Authentication> firebaseAuth,
    std::shared_ptr<Platform::Firebase::Crashlytics> crashlytics,
    std::shared_ptr<SignIn::PlayGamesPlatform> playGames)
    : BaseFirebaseAuthProvider(userService, std::move(firebaseAuth), std::move(crashlytics)),
      _playGames(std::move(playGames)) {}

Task<bool> GooglePlayGamesAuthProvider::Login(bool link) {
    LastFailure.reset();
    CompletionSource<bool> tcs;
    // The status travels as an int, so the header need not know the SDK's enum; OnStatus casts it
    // back.
    _playGames->Authenticate(
        [this, link, tcs](SignInStatus status) mutable { OnStatus(static_cast<int>(status), link, tcs); });
    co_return co_await tcs.GetTask();
}

void GooglePlayGamesAuthProvider::OnStatus(int status, bool link, CompletionSource<bool> tcs) {
    if (static_cast<SignInStatus>(status) != SignInStatus::Success) {
        // A refusal by the player is no failure.
        if (static_cast<SignInStatus>(status) != SignInStatus::Canceled)
            LastFailure = Platform::Firebase::AuthError::Failure;
        // LastFailure is set before this, so the resumed caller can tell a cancellation, which
        // leaves it empty, from other statuses.
        tcs.TrySetResult(false);
        return;
    }
    // An error thrown here would reach the SDK's callback instead of Login, so it is recorded and
    // the wait is ended with false.
    try {
        _playGames->RequestServerSideAccess(true, [this, link, tcs](std::string code) mutable {
            CompleteWithCredential(PlayGamesAuthProvider::GetCredential(std::move(code)), link, tcs).Forget();
        });
    } catch (...) {
        Record(std::current_exception());
        tcs.TrySetResult(false);
    }
}
