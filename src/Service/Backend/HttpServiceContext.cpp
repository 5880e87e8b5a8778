/*
 * Copies two remote-configuration strings into members once, and asks Firebase who is signed in on
 * each call instead of remembering it.
 */
#include "Service/Backend/HttpServiceContext.h"

#include "Platform/Log/Log.h"

HttpServiceContext::HttpServiceContext(std::shared_ptr<IHttpTransport> httpClient,
                                       std::shared_ptr<RemoteConfigService> remoteConfig,
                                       std::shared_ptr<FirebaseService> firebaseService,
                                       std::shared_ptr<Platform::Firebase::Authentication> firebaseAuth)
    : _httpClient(std::move(httpClient)), _remoteConfig(std::move(remoteConfig)),
      _firebaseService(std::move(firebaseService)), _firebaseAuth(std::move(firebaseAuth)) {}

void HttpServiceContext::Init() {
    // The flag below is set even when a value comes back empty, so an empty address or token is
    // logged once and not read again.
    if (_isInitialized) return;
    _token = _remoteConfig->GetString(RemoteConfigService::Token);
    _baseUrl = _remoteConfig->GetString(RemoteConfigService::BaseUrl);
    _isInitialized = true;
    // Only whether the values are there; the credential itself is never written anywhere.
    if (_baseUrl.empty()) Platform::Log::Error("The backend base address (\"BaseUrl\") is not set");
    if (_token.empty()) Platform::Log::Error("The backend credential (\"Token\") is not set");
}

std::optional<std::string> HttpServiceContext::SignedInUserId() const {
    const auto user = _firebaseAuth->CurrentUser();
    // An empty id counts as nobody, so a caller that gets a value can use it without checking for
    // an empty string.
    if (!user || user->UserId.empty()) return std::nullopt;
    return user->UserId;
}
