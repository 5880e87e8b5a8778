/*
 * Runs a federated sign-in or link in one awaited call, without the completion source that
 * callback-based providers need. The result goes through ProcessAuthResult, so backend errors land
 * in the same catch as Firebase ones.
 */
#include "Service/User/Providers/OAuth2/OAuth2Provider.h"

#include "Platform/Crypto/Nonce.h"

using namespace Platform;
using namespace Platform::Firebase;

Task<bool> OAuth2Provider::Login(std::string providerId, bool link) {
    LastFailure.reset();
    std::exception_ptr failure;
    try {
        FederatedOAuthProviderData provider;
        provider.ProviderId = providerId;
        provider.Scopes = {"email", "name"};
        // The hash below must come from this same value, or the two nonces would not match.
        provider.RawNonce = Crypto::RandomNonce();
        provider.CustomParameters["nonce"] = Crypto::Sha256Hex(provider.RawNonce);
        std::optional<FirebaseUser> authResult;
        if (link)
            authResult = co_await FirebaseAuth->LinkWithProviderAsync(std::move(provider));
        else
            authResult = co_await FirebaseAuth->SignInWithProviderAsync(std::move(provider));
        co_return co_await ProcessAuthResult(std::move(authResult), link);
    } catch (...) {
        // Carried out of the handler, where co_await is not allowed.
        failure = std::current_exception();
    }
    co_await Checkpoint(); // the failure may have come from the caller ending
    Record(failure);
    co_return false;
}
