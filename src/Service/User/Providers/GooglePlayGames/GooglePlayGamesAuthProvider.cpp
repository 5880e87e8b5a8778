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
    CompletionSource<bool> tcs;
    _playGames->Authenticate(
        [this, link, tcs](SignInStatus status) mutable { OnStatus(static_cast<int>(status), link, tcs); });
    co_return co_await tcs.GetTask();
}

void GooglePlayGamesAuthProvider::OnStatus(int status, bool link, CompletionSource<bool> tcs) {
    if (static_cast<SignInStatus>(status) != SignInStatus::Success) {
        tcs.TrySetResult(false);
        return;
    }
    try {
        _playGames->RequestServerSideAccess(true, [this, link, tcs](std::string code) mutable {
            SignInWithCode(std::move(code), link, tcs).Forget();
        });
    } catch (...) {
        Record(std::current_exception());
        tcs.TrySetResult(false);
    }
}

Task<> GooglePlayGamesAuthProvider::SignInWithCode(std::string serverAuthCode, bool link,
                                                   CompletionSource<bool> tcs) {
    bool result = false;
    try {
        auto authResult = co_await GetAuthResult(PlayGamesAuthProvider::GetCredential(serverAuthCode), link);
        result = co_await ProcessAuthResult(std::move(authResult));
    } catch (...) {
        Record(std::current_exception());
    }
    tcs.TrySetResult(result);
}
