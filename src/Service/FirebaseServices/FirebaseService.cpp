/*
 * Brings the platform services up in a fixed order: token listener, sign-in listener, dependency
 * check, first sign-in state, token request. The listeners are attached before the first wait, so
 * a notification that arrives while a later step is pending is not missed. Neither an unresolved
 * dependency nor a failed token request stops the sequence; both are logged.
 */
#include "Service/FirebaseServices/FirebaseService.h"

#include "Platform/Log/Log.h"
#include "Platform/Tasks/CompletionSource.h"

using namespace Platform;
using namespace Platform::Firebase;

FirebaseService::FirebaseService(std::shared_ptr<FirebaseApp> app, std::shared_ptr<Authentication> auth,
                                 std::shared_ptr<AppCheck> appCheck)
    : _platformApp(std::move(app)), _platformAuth(std::move(auth)), _appCheck(std::move(appCheck)) {}

Task<> FirebaseService::Init() {
    if (_isInitialized) co_return;
    // The handler holds the token weakly, so it does not keep the string alive, and a notification
    // that comes after the service is gone does nothing.
    std::weak_ptr<std::string> token = _token;
    _appCheck->AddTokenChanged([token](const std::string& value) {
        if (auto target = token.lock()) *target = value;
    });
    _firebaseAuth = _platformAuth;

    CompletionSource<> firstState;
    // Held through a pointer because the handler is built before AddStateChanged returns its id; 0
    // means the id is not known yet.
    auto handlerId = std::make_shared<int>(0);
    auto auth = _firebaseAuth;
    *handlerId = auth->AddStateChanged([firstState, handlerId, auth]() mutable {
        // The first notification can arrive before the id is known: then remove it once known.
        if (!firstState.TrySetResult()) return;
        if (*handlerId) auth->RemoveStateChanged(*handlerId);
    });
    if (firstState.IsCompleted()) auth->RemoveStateChanged(*handlerId);

    const auto status = co_await _platformApp->CheckAndFixDependenciesAsync();
    if (status != DependencyStatus::Available)
        Log::Error("Could not resolve all Firebase dependencies: {}", ToString(status));
    else
        _app = _platformApp;

    // Returns at once if the state arrived during the dependency check; otherwise Init stays
    // pending until the first notification.
    co_await firstState;
    co_await SetToken();
    // Set last, so an Init that ended with an exception is run in full by the next call.
    _isInitialized = true;
}

Task<> FirebaseService::SetToken() {
    try {
        _appCheck->SetAttestationProvider(AttestationProvider::PlayIntegrity);
        *_token = co_await _appCheck->GetAppCheckTokenAsync(true);
        Log::Debug("App Check token received");
    } catch (const std::exception& e) {
        // The error ends here: Init still completes, and the token keeps the value it had, empty
        // if none was ever obtained.
        Log::Error("App Check token request failed: {}", e.what());
    }
}
