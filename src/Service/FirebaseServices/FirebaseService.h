#pragma once
// Prepares the platform services at start: dependency check, the first sign-in state, and an app
// attestation token that the backend client sends with every request and that stays fresh.
#include <memory>
#include <string>

#include "Platform/Firebase/AppCheck.h"
#include "Platform/Firebase/Authentication.h"
#include "Platform/Firebase/FirebaseApp.h"
#include "Platform/Tasks/Task.h"

class FirebaseService {
public:
    FirebaseService(std::shared_ptr<Platform::Firebase::FirebaseApp> app,
                    std::shared_ptr<Platform::Firebase::Authentication> auth,
                    std::shared_ptr<Platform::Firebase::AppCheck> appCheck);

    Platform::Task<> Init();
    Platform::Task<> SetToken();

    // The current attestation token; empty until one is obtained. Never log it.
    const std::string& Token() const { return *_token; }
    bool IsInitialized() const { return _isInitialized; }
    std::shared_ptr<Platform::Firebase::Authentication> Auth() const { return _firebaseAuth; }

private:
    std::shared_ptr<Platform::Firebase::FirebaseApp> _platformApp;
    std::shared_ptr<Platform::Firebase::Authentication> _platformAuth;
    std::shared_ptr<Platform::Firebase::AppCheck> _appCheck;
    std::shared_ptr<Platform::Firebase::FirebaseApp> _app;
    std::shared_ptr<Platform::Firebase::Authentication> _firebaseAuth;
    bool _isInitialized = false;
    // Shared with the token-changed handlers, which may outlive a failed Init.
    std::shared_ptr<std::string> _token = std::make_shared<std::string>();
};
