#pragma once
// Sign-in with the games service: its automatic sign-in, then a server auth code that becomes a
// Firebase credential.
#include <memory>

#include "Platform/Tasks/CompletionSource.h"
#include "Service/User/Providers/BaseFirebaseAuthProvider.h"

namespace Platform::SignIn {
class PlayGamesPlatform;
}

class GooglePlayGamesAuthProvider : public BaseFirebaseAuthProvider {
public:
    GooglePlayGamesAuthProvider(IUserService& userService,
                                std::shared_ptr<Platform::Firebase::Authentication> firebaseAuth,
                                std::shared_ptr<Platform::Firebase::Crashlytics> crashlytics,
                                std::shared_ptr<Platform::SignIn::PlayGamesPlatform> playGames);

    // True once signed in (or linked) and the name was sent. A status other than success is false
    // without a crash report; later failures are reported and false; an error starting the sign-in
    // itself reaches the caller.
    Platform::Task<bool> Login(bool link);

private:
    void OnStatus(int status, bool link, Platform::CompletionSource<bool> tcs);

    std::shared_ptr<Platform::SignIn::PlayGamesPlatform> _playGames;
};
