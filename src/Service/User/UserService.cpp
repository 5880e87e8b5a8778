/*
 * Runs the player's account from sign-in to deletion. Init prepares the providers, waits in the
 * registration popup when nobody is signed in, then fetches the record and waits for the privacy
 * acceptance. Fetches, answers to changes and records handed to UpdateUser all meet in Apply,
 * which compares request numbers, replaces _user and announces it. The LoginIn methods need the
 * providers, so they throw until Init has made them. Errors of Init and GetUser reach the caller.
 */
#include "Service/User/UserService.h"

#include <stdexcept>

#include "Platform/Firebase/Analytics.h"
#include "Platform/Firebase/Authentication.h"
#include "Platform/Firebase/Crashlytics.h"
#include "Platform/Log/Log.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tasks/Cancellation.h"
#include "Platform/UI/Button.h"
#include "Service/Backend/HttpService.h"
#include "Service/UI/IPopup.h"
#include "Service/UI/IPopupOpener.h"
#include "Service/User/AccountErrors.h"
#include "Service/User/IRegistrationPopup.h"
#include "Service/User/Providers/Facebook/FacebookAuthProvider.h"
#include "Service/User/Providers/GooglePlayGames/GooglePlayGamesAuthProvider.h"
#include "Service/User/Providers/OAuth2/OAuth2Provider.h"

using namespace Platform;
using Platform::Firebase::Authentication;
using Platform::Firebase::AuthError;
using Platform::Firebase::FirebaseUser;

UserService::UserService(std::shared_ptr<HttpService> httpService,
                         std::shared_ptr<IApplicationService> applicationService,
                         std::shared_ptr<Lazy<IPopupOpener>> popupHub, Platforms platforms)
    : _httpService(std::move(httpService)), _applicationService(std::move(applicationService)),
      _popupHub(std::move(popupHub)), _platforms(std::move(platforms)) {}

// The resume subscription is left in place: the application service is a scene object that ends
// before the services do.
UserService::~UserService() = default;

// The order matters: the providers are made before the popup, whose buttons call them, and the
// record is fetched after it, because GetUser puts the signed-in player's id in the address.
Task<> UserService::Init() {
    if (_isInitialized) co_return;
    _firebaseAuth = _platforms.auth;
    if (!_firebaseAuth) throw std::runtime_error("The account has no authentication service");
    // A run of Init after a failed one keeps the first subscription.
    if (!_resumeSubscription.IsSubscribed())
        _resumeSubscription = _applicationService->AddApplicationResume([this] { ApplicationResume(); });

    _facebookAuthProvider = std::make_unique<FacebookAuthProvider>(
        *this, _firebaseAuth, _platforms.crashlytics, _platforms.facebook);
    co_await _facebookAuthProvider->Init();
    _oAuth2Provider = std::make_unique<OAuth2Provider>(*this, _firebaseAuth, _platforms.crashlytics);
    googlePlayGamesAuthProvider = std::make_unique<GooglePlayGamesAuthProvider>(
        *this, _firebaseAuth, _platforms.crashlytics, _platforms.playGames);
    co_await googlePlayGamesAuthProvider->Init();

    // Nobody signed in counts as the first launch. The user is read again after the popup, since
    // the copy read here stays empty.
    auto firebaseUser = _firebaseAuth->CurrentUser();
    if (!firebaseUser) {
        co_await ShowRegistrationPopup();
        firebaseUser = _firebaseAuth->CurrentUser();
        _isFirstLaunch = true;
    }

    // Forced, so that a record left by a failed run of Init is not reused.
    _user = co_await GetUser(true);

    // A record without user data counts as not accepted, just like one whose date is still
    // MinValue.
    if (!_user->UserData || _user->UserData->TermsOfServiceAcceptDate == DateTime::MinValue()) {
        IPopupOpener& hub = **_popupHub;
        hub.OpenPrivacyPolicyPopup();
        IPopup* popup = hub.OpenedPopup();
        if (!popup) throw std::runtime_error("The privacy popup did not open");
        const bool accepted = co_await popup->WaitForCompletion();
        // Only the scene ending takes the popup away without an acceptance: loading ends with it.
        if (!accepted) throw OperationCanceledException();
    }

    if (_platforms.analytics && firebaseUser) _platforms.analytics->SetUserId(firebaseUser->UserId);

    const auto current = _firebaseAuth->CurrentUser();
    const bool noName = !_user->UserData || _user->UserData->Name.empty();
    if (noName && current && !current->DisplayName.empty()) {
        try {
            UserDataDto profile;
            profile.name = current->DisplayName;
            co_await ModifyUser(RevenueDataDto{}, profile);
        } catch (...) {
            // The name is filled in on a later start.
        }
        co_await Platform::Checkpoint(); // the failure may have come from the service ending
    }
    _isInitialized = true;
}

// Empty when nobody is signed in. It reads _platforms.auth and not _firebaseAuth, so it also works
// before Init.
std::string UserService::GetUserId() const {
    const auto current = _platforms.auth ? _platforms.auth->CurrentUser() : std::nullopt;
    return current ? current->UserId : std::string();
}

bool UserService::IsAnonymous() const {
    const auto current = _platforms.auth ? _platforms.auth->CurrentUser() : std::nullopt;
    if (!current) throw std::logic_error("IsAnonymous: nobody is signed in");
    // A user without a linked provider counts as anonymous even when the flag is not set.
    return current->IsAnonymous || current->ProviderIds.empty();
}

// Drops a record only when its number is lower than the held one. Say a fetch takes number 5 and a
// change answered meanwhile takes 6: when the fetch arrives, 5 < 6 and record 6 stays. The first
// record is taken whatever its number.
bool UserService::Apply(std::shared_ptr<const User> user, std::uint64_t requestNumber) {
    if (_user && requestNumber < _userRequestNumber) {
        Log::Info("A player record from an earlier request was dropped: a newer one is held");
        return false;
    }
    _user = std::move(user);
    _userRequestNumber = requestNumber;
    // Both fields are set before the handlers run, so a handler that calls GetUser(false) gets the
    // new record.
    OnUserUpdated.Invoke(_user);
    return true;
}

Task<std::shared_ptr<const User>> UserService::GetUser(bool force) {
    if (_user && !force) co_return _user;
    // Taken before the request is sent, so the number tells when the fetch started and not when
    // its answer came.
    const std::uint64_t requestNumber = ++_nextRequestNumber;
    const std::string url = _httpService->GetUrl("user/" + GetUserId());
    auto answer =
        HttpService::RequireAnswer(co_await _httpService->Send<UserDto>(HttpService::Post(url)), url);
    Apply(std::make_shared<const User>(User::FromDto(answer)), requestNumber);
    co_return _user;
}

void UserService::UpdateUser(const UserDto& userDto) {
    auto user = std::make_shared<const User>(User::FromDto(userDto));
    // The fresh number is higher than any given out before, so Apply takes this record and fetches
    // already in flight lose to it.
    Apply(std::move(user), ++_nextRequestNumber);
}

// Gives true once the backend's answer has been converted, even if an OnUserUpdated handler then
// throws, and false for a failure before that point. Either kind is recorded when Crashlytics is
// present.
Task<bool> UserService::ModifyUser(std::optional<RevenueDataDto> revenueDataDto,
                                   std::optional<UserDataDto> userDataDto) {
    bool stored = false;
    std::exception_ptr failure;
    try {
        const std::string userId = GetUserId();
        const ModifyUserRequestAndResponseDto body{userId, std::move(userDataDto), std::move(revenueDataDto)};
        const std::string url = _httpService->GetUrl("user/" + userId + "/modify");
        auto answer = HttpService::RequireAnswer(
            co_await _httpService->Send<UserDto>(HttpService::Post(url, body)), url);
        auto user = std::make_shared<const User>(User::FromDto(answer));
        // Stored before the handlers run: a handler's failure leaves the record in place.
        stored = true;
        Apply(std::move(user), ++_nextRequestNumber);
    } catch (...) {
        // co_await is not allowed inside a catch block, so the exception is kept and dealt with
        // below it.
        failure = std::current_exception();
    }
    co_await Platform::Checkpoint(); // the failure may have come from the service ending
    if (failure && _platforms.crashlytics) AccountErrors::Record(*_platforms.crashlytics, failure);
    co_return stored;
}

// userId is taken by value because the coroutine still needs it after the request. Cached entries
// do not expire, so later changes to that player's data are not seen while the service lives.
Task<std::pair<std::optional<UserData>, UserStats>> UserService::GetUserData(std::string userId) {
    if (auto it = _userDataCache.find(userId); it != _userDataCache.end()) co_return it->second;
    const std::string url = _httpService->GetUrl("user/" + Url::EncodeComponent(userId) + "/data");
    const auto answer = HttpService::RequireAnswer(
        co_await _httpService->Send<GetUserDataResponse>(HttpService::Post(url)), url);
    // Thrown before the cache is written, so the next call for this player asks the backend again.
    if (!answer.user_ext_stats)
        throw std::runtime_error("The public data of " + userId + " has no statistics");
    std::pair<std::optional<UserData>, UserStats> data{UserData::FromDto(answer.user_data),
                                                       UserStats::FromDto(*answer.user_ext_stats)};
    _userDataCache[userId] = data;
    co_return data;
}

// Not a coroutine: a missing provider throws at the call itself and not from the returned task.
// The provider is noted before it runs, so LastSignInFailure looks at this attempt. The Apple and
// Google Play Games methods work the same way.
Task<bool> UserService::LoginInWithFacebook(bool link) {
    if (!_facebookAuthProvider) throw std::logic_error("The account is not initialised");
    _lastProvider = _facebookAuthProvider.get();
    return _facebookAuthProvider->Login(link);
}

Task<bool> UserService::LoginInWithApple(bool link) {
    if (!_oAuth2Provider) throw std::logic_error("The account is not initialised");
    _lastProvider = _oAuth2Provider.get();
    return _oAuth2Provider->Login(OAuth2Provider::AppleProviderId, link);
}

Task<bool> UserService::LoginInWithGooglePlayGames(bool link) {
    if (!googlePlayGamesAuthProvider) throw std::logic_error("The account is not initialised");
    _lastProvider = googlePlayGamesAuthProvider.get();
    return googlePlayGamesAuthProvider->Login(link);
}

std::optional<AuthError> UserService::LastSignInFailure() const {
    return _lastProvider ? _lastProvider->LastFailure : std::nullopt;
}

// An error is only logged, so quitting does not depend on the deletion having worked. With no quit
// function set, the application keeps running.
Task<> UserService::DeleteUser() {
    try {
        co_await _platforms.auth->DeleteUserAsync();
        _platforms.auth->SignOut();
    } catch (const std::exception& e) {
        Log::Warning("The account could not be deleted: {}", AccountErrors::Redact(e.what()));
    }
    co_await Platform::Checkpoint(); // the failure may have come from the service ending
    if (_platforms.quit) _platforms.quit();
}

void UserService::ApplicationResume() {
    FetchAtResume().Forget();
}

// Handles its own errors because ApplicationResume does not await it. The fetch is forced, since
// the cached record is the one that may be out of date.
Task<> UserService::FetchAtResume() {
    try {
        co_await GetUser(true);
    } catch (const std::exception& e) {
        Log::Warning("The player record could not be fetched at resume: {}", e.what());
    }
}

namespace {

// A free function, so that the coroutine's frame holds the pointer until the sign-in ends. A
// coroutine lambda would lose its captures together with the lambda object.
Task<bool> SignInAnonymously(std::shared_ptr<Authentication> auth) {
    co_await auth->SignInAnonymouslyAsync(); // a failure throws
    co_return true;
}

} // namespace

// Waits on signedIn, which two sides can complete: a successful button with true, the end of the
// popup with false. The listeners and tasks hold copies of the source that all lead to this one
// wait.
Task<> UserService::ShowRegistrationPopup() {
    CompletionSource<bool> signedIn;
    IPopupOpener& hub = **_popupHub;
    hub.OpenRegistrationPopup();
    IPopup* opened = hub.OpenedPopup();
    auto* popup = dynamic_cast<IRegistrationPopup*>(opened);
    if (!popup) throw std::runtime_error("The registration popup did not open");

    // A popup without the button is skipped, an empty command hides the button, and otherwise each
    // click starts the command.
    const auto wire = [this, popup, signedIn](SignUpChoice choice, std::function<Task<bool>()> command) {
        auto button = popup->SignUpButton(choice);
        if (!button) return;
        if (!command) {
            button->Object().SetActive(false);
            return;
        }
        popup->KeepListener(button->onClick.AddListener([this, popup, signedIn, command] {
            _tasks.Start(WireAuthButton(*popup, command, signedIn), "sign in");
        }));
    };
    if (auto apple = popup->SignUpButton(SignUpChoice::Apple)) apple->Object().SetActive(false);
    wire(SignUpChoice::Apple, [this] { return LoginInWithApple(false); });
    wire(SignUpChoice::GoogleGames, [this] { return googlePlayGamesAuthProvider->Login(false); });
    // While the Facebook provider is not initialised, the empty command hides its button.
    wire(SignUpChoice::Facebook,
         _facebookAuthProvider && _facebookAuthProvider->IsInit
             ? std::function<Task<bool>()>([this] { return _facebookAuthProvider->Login(false); })
             : std::function<Task<bool>()>());
    wire(SignUpChoice::Guest, [auth = _firebaseAuth] { return SignInAnonymously(auth); });
    // A popup destroyed without a sign-in (the scene ending) ends the wait instead of parking it.
    ReleaseWhenGone(opened->WaitForCompletion(), signedIn).Forget();

    const bool succeeded = co_await signedIn.GetTask();
    // Only the scene ending takes the popup away without a sign-in: loading ends with it.
    if (!succeeded) throw OperationCanceledException();
    // Closing comes after the wait, so the false that ReleaseWhenGone sets once the popup is gone
    // no longer matters.
    co_await (**_popupHub).CloseCurrentPopup();
}

// The popup's listeners start these, so the popup lives when they start.
Task<> UserService::WireAuthButton(IRegistrationPopup& popup, std::function<Task<bool>()> command,
                                   CompletionSource<bool> signedIn) {
    const bool succeeded = co_await popup.RunSignIn(std::move(command));
    // A sign-in that gives false leaves signedIn open, so the player can try again or press
    // another button.
    if (succeeded) signedIn.TrySetResult(true);
}

// Static, so the wait for the popup does not use the service and may outlast it.
Task<> UserService::ReleaseWhenGone(Task<bool> popupCompletion, CompletionSource<bool> signedIn) {
    co_await popupCompletion;
    signedIn.TrySetResult(false);
}
