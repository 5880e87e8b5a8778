#pragma once
// What every HttpService instance shares: the backend's base address and the client credential, read
// once from remote configuration by Init, and the collaborators behind the common headers.
#include <memory>
#include <optional>
#include <string>

#include "Platform/Firebase/Authentication.h"
#include "Service/Backend/IHttpTransport.h"
#include "Service/Config/RemoteConfigService.h"
#include "Service/FirebaseServices/FirebaseService.h"

class HttpServiceContext {
public:
    HttpServiceContext(std::shared_ptr<IHttpTransport> httpClient,
                       std::shared_ptr<RemoteConfigService> remoteConfig,
                       std::shared_ptr<FirebaseService> firebaseService,
                       std::shared_ptr<Platform::Firebase::Authentication> firebaseAuth);
    HttpServiceContext(const HttpServiceContext&) = delete;
    HttpServiceContext& operator=(const HttpServiceContext&) = delete;

    // Reads "BaseUrl" and "Token" the first time; later calls do nothing, so a remote change waits for
    // the next run.
    void Init();
    bool IsInitialized() const { return _isInitialized; }

    // Empty before Init.
    const std::string& BaseUrl() const { return _baseUrl; }
    // The credential; a secret that goes into the "Authorization" header and nowhere else.
    const std::string& Token() const { return _token; }

    IHttpTransport& HttpClient() const { return *_httpClient; }
    // The current attestation token; empty until one is obtained.
    const std::string& AppCheckToken() const { return _firebaseService->Token(); }
    // The signed-in Firebase user's id, read now; none when nobody is signed in or the id is empty.
    std::optional<std::string> SignedInUserId() const;

private:
    std::shared_ptr<IHttpTransport> _httpClient;
    std::shared_ptr<RemoteConfigService> _remoteConfig;
    std::shared_ptr<FirebaseService> _firebaseService;
    std::shared_ptr<Platform::Firebase::Authentication> _firebaseAuth;
    std::string _token;
    std::string _baseUrl;
    bool _isInitialized = false;
};
