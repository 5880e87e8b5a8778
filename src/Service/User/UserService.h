#pragma once
// The player account and the single owner of the current player record. Makes sure a player is
// signed in when the game starts (through the registration popup), fetches and holds the record,
// applies every newer record a backend answer brings and announces it with OnUserUpdated, sends
// profile and revenue changes, fetches other players' public data once per run, starts the sign-in
// providers and deletes the account.
//
// Records are applied in the order their requests started: a fetch whose request started before the
// record now held was applied (a slow fetch at resume arriving after a combination's answer) is
// dropped, and the caller gets the newer record.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "Platform/Di/Lazy.h"
#include "Platform/Firebase/Authentication.h"
#include "Platform/Tasks/CompletionSource.h"
#include "Platform/Tasks/TaskScope.h"
#include "Service/App/IApplicationService.h"
#include "Service/User/IUserService.h"

namespace Platform {
class SceneObject;
namespace Facebook {
class FacebookSdk;
}
namespace Firebase {
class Analytics;
class Authentication;
class Crashlytics;
} // namespace Firebase
namespace SignIn {
class PlayGamesPlatform;
}
} // namespace Platform

class BaseFirebaseAuthProvider;
class FacebookAuthProvider;
class GooglePlayGamesAuthProvider;
class HttpService;
class OAuth2Provider;
class IPopupOpener;
class IRegistrationPopup;

class UserService : public IUserService {
public:
    // The platform services the account stands on; quit ends the application.
    struct Platforms {
        std::shared_ptr<Platform::Firebase::Authentication> auth;
        std::shared_ptr<Platform::Firebase::Analytics> analytics;
        std::shared_ptr<Platform::Firebase::Crashlytics> crashlytics;
        std::shared_ptr<Platform::Facebook::FacebookSdk> facebook;
        std::shared_ptr<Platform::SignIn::PlayGamesPlatform> playGames;
        std::function<void()> quit;
    };

    UserService(std::shared_ptr<HttpService> httpService,
                std::shared_ptr<IApplicationService> applicationService,
                std::shared_ptr<Platform::Lazy<IPopupOpener>> popupHub, Platforms platforms);
    ~UserService() override;

    // Signs a player in (the registration popup when nobody is), fetches the record, asks for the
    // privacy acceptance when it is missing, sets the analytics id and fills in an empty name. Runs
    // once; a failure leaves the service uninitialised and the next call starts again.
    Platform::Task<> Init();
    bool IsInitialized() const { return _isInitialized; }

    std::string GetUserId() const override;
    // Throws std::logic_error with nobody signed in.
    bool IsAnonymous() const override;
    bool IsFirstLaunch() const override { return _isFirstLaunch; }
    Platform::Task<std::shared_ptr<const User>> GetUser(bool force) override;
    Platform::Task<bool> LoginInWithFacebook(bool link) override;
    Platform::Task<bool> LoginInWithApple(bool link) override;
    Platform::Task<bool> LoginInWithGooglePlayGames(bool link) override;
    Platform::Task<bool> ModifyUser(std::optional<RevenueDataDto> revenueDataDto,
                                    std::optional<UserDataDto> userDataDto) override;
    Platform::Task<std::pair<std::optional<UserData>, UserStats>> GetUserData(std::string userId) override;

    // Applies a record that a backend answer carried; a record that does not convert throws and
    // changes nothing. An error of an OnUserUpdated handler reaches the caller; the record stays.
    void UpdateUser(const UserDto& userDto);
    // Deletes the Firebase account (and signs out when that worked), then quits. Never fails.
    Platform::Task<> DeleteUser();
    Platform::Task<> ShowRegistrationPopup();
    // Fetches the record again; a failure is logged and leaves the record as it was.
    void ApplicationResume();

    // Why the last sign-in or link through a provider failed; none when it succeeded or the player
    // refused it (see BaseFirebaseAuthProvider::LastFailure).
    std::optional<Platform::Firebase::AuthError> LastSignInFailure() const override;

    // The providers, made by Init (none before).
    FacebookAuthProvider* Facebook() const { return _facebookAuthProvider.get(); }
    GooglePlayGamesAuthProvider* GooglePlayGames() const { return googlePlayGamesAuthProvider.get(); }

    // The service's coroutines end with it.
    std::weak_ptr<const void> TaskLifetime() const { return _tasks.TaskLifetime(); }

private:
    // Stores the record if no newer one is held; false when it was dropped.
    bool Apply(std::shared_ptr<const User> user, std::uint64_t requestNumber);
    Platform::Task<> FetchAtResume();
    Platform::Task<> WireAuthButton(IRegistrationPopup& popup, std::function<Platform::Task<bool>()> command,
                                    Platform::CompletionSource<bool> signedIn);
    static Platform::Task<> ReleaseWhenGone(Platform::Task<bool> popupCompletion,
                                            Platform::CompletionSource<bool> signedIn);

    std::shared_ptr<HttpService> _httpService;
    std::shared_ptr<IApplicationService> _applicationService;
    std::shared_ptr<Platform::Lazy<IPopupOpener>> _popupHub;
    Platforms _platforms;
    std::shared_ptr<Platform::Firebase::Authentication> _firebaseAuth;
    std::shared_ptr<const User> _user;
    std::unique_ptr<OAuth2Provider> _oAuth2Provider;
    std::unique_ptr<FacebookAuthProvider> _facebookAuthProvider;
    std::unique_ptr<GooglePlayGamesAuthProvider> googlePlayGamesAuthProvider;
    const BaseFirebaseAuthProvider* _lastProvider = nullptr;
    std::map<std::string, std::pair<std::optional<UserData>, UserStats>> _userDataCache;
    bool _isInitialized = false;
    bool _isFirstLaunch = false;
    Platform::Subscription _resumeSubscription;
    std::uint64_t _nextRequestNumber = 0; // counts the fetches started and the records applied
    std::uint64_t _userRequestNumber = 0; // the number of the record held
    Platform::TaskScope _tasks;           // last: ends the sign-ins before the members they use
};
