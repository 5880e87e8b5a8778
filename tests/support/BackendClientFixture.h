#pragma once
// The backend client over a scripted transport on a manual clock: remote configuration with a base
// address and credential, the attestation and sign-in stand-ins behind the headers, and a fake account.
#include <memory>
#include <string>

#include "Platform/Firebase/AppCheck.h"
#include "Platform/Firebase/Authentication.h"
#include "Platform/Firebase/FirebaseApp.h"
#include "Platform/Firebase/RemoteConfig.h"
#include "Platform/Scene/Runtime.h"
#include "Service/Backend/AuthorizeHttpService.h"
#include "Service/Backend/HttpServiceContext.h"
#include "Service/Config/RemoteConfigService.h"
#include "Service/FirebaseServices/FirebaseService.h"
#include "support/FakeHttpTransport.h"
#include "support/FakeUserService.h"

namespace TestSupport {

class BackendClientFixture {
public:
    static constexpr const char* BaseUrl = "https://backend.test/";
    static constexpr const char* Credential = "dXJxsjazwSNsvb9vTLMcHLXgS7MpRETnxFisuC==";

    BackendClientFixture() {
        // The context is built on remoteConfigService, so configuration is initialised first.
        auto init = remoteConfigService->Init();
        init.Result();
        context->Init();
    }

    std::shared_ptr<AuthorizeHttpService> MakeAuthorizeHttpService() {
        return std::make_shared<AuthorizeHttpService>(context, userService);
    }
    // `appCheck` is the one firebaseService was built with, so the token has to be in place before
    // SetToken() runs.
    void SetAppCheckToken(std::string token) {
        appCheck->tokenToIssue = std::move(token);
        auto set = firebaseService->SetToken();
        set.Result();
    }
    // Two places need to know the player: `auth`, which the context holds, and the fake account,
    // which the authorised client holds. Without the copy, GetUserId() would go on returning an
    // empty id.
    void SignIn() {
        auto signIn = auth->SignInAnonymouslyAsync();
        userService->userId = signIn.Result().UserId;
    }

    // Declared first, so the runtime is in place before the services are built and is destroyed
    // after them.
    Platform::Runtime runtime;
    std::shared_ptr<FakeHttpTransport> transport = std::make_shared<FakeHttpTransport>();
    std::shared_ptr<Platform::Firebase::RemoteConfig> remoteConfig =
        std::make_shared<Platform::Firebase::RemoteConfig>();
    std::shared_ptr<RemoteConfigService> remoteConfigService =
        std::make_shared<RemoteConfigService>(remoteConfig, DeploymentSettings{BaseUrl, Credential});
    std::shared_ptr<Platform::Firebase::Authentication> auth =
        std::make_shared<Platform::Firebase::Authentication>();
    std::shared_ptr<Platform::Firebase::AppCheck> appCheck = std::make_shared<Platform::Firebase::AppCheck>();
    std::shared_ptr<FirebaseService> firebaseService = std::make_shared<FirebaseService>(
        std::make_shared<Platform::Firebase::FirebaseApp>(), auth, appCheck);
    std::shared_ptr<HttpServiceContext> context =
        std::make_shared<HttpServiceContext>(transport, remoteConfigService, firebaseService, auth);
    std::shared_ptr<FakeUserService> userService = std::make_shared<FakeUserService>();
};

} // namespace TestSupport
