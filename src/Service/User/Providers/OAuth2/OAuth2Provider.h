#pragma once
// Sign-in through Firebase's federated OAuth flow (Apple's, in this game). Each sign-in sends a fresh
// random nonce: its SHA-256 goes into the provider's request, the raw nonce to Firebase, so a token
// issued for another request cannot be replayed.
#include <string>

#include "Service/User/Providers/BaseFirebaseAuthProvider.h"

class OAuth2Provider : public BaseFirebaseAuthProvider {
public:
    static constexpr const char* AppleProviderId = "apple.com";

    using BaseFirebaseAuthProvider::BaseFirebaseAuthProvider;

    // Scopes "email" then "name". Every failure is reported and false.
    Platform::Task<bool> Login(std::string providerId, bool link);
};
