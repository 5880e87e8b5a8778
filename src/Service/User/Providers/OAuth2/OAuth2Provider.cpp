#include "Service/User/Providers/OAuth2/OAuth2Provider.h"

#include "Platform/Crypto/Nonce.h"

using namespace Platform;
using namespace Platform::Firebase;

Task<bool> OAuth2Provider::Login(std::string providerId, bool link) {
    LastFailure.reset();
    try {
        FederatedOAuthProviderData provider;
        provider.ProviderId = providerId;
        provider.Scopes = {"email", "name"};
        provider.RawNonce = Crypto::RandomNonce();
        provider.CustomParameters["nonce"] = Crypto::Sha256Hex(provider.RawNonce);
        std::optional<FirebaseUser> authResult;
        if (link)
            authResult = co_await FirebaseAuth->LinkWithProviderAsync(std::move(provider));
        else
            authResult = co_await FirebaseAuth->SignInWithProviderAsync(std::move(provider));
        co_return co_await ProcessAuthResult(std::move(authResult));
    } catch (...) {
        Record(std::current_exception());
    }
    co_return false;
}
