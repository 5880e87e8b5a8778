#pragma once
// Stand-in for authentication: the current user is kept in a JSON file in the data folder, so a
// signed-in player stays signed in across runs. Outside identities (credentials and federated
// providers) are simulated; the test surface decides their display names, accounts and failures.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <stdexcept>

#include "Platform/Tasks/Task.h"

namespace Platform::Firebase {

enum class AuthError { Failure, CredentialAlreadyInUse, NoSignedInUser, NoSuchProvider, InvalidNonce };

// What every failed operation throws; Code tells a credential already in use from other failures.
class FirebaseAuthException : public std::runtime_error {
public:
    FirebaseAuthException(AuthError code, const std::string& message)
        : std::runtime_error(message), Code(code) {}
    AuthError Code;
};

struct FirebaseUser {
    std::string UserId;
    std::string DisplayName;
    bool IsAnonymous = false;
    std::vector<std::string> ProviderIds; // linked sign-in providers
};

struct Credential {
    std::string Provider; // e.g. "playgames.google.com", "facebook.com", "apple.com"
    std::string Token;    // the outside identity: server auth code, access token or id token
    std::string RawNonce;
};

struct PlayGamesAuthProvider {
    static constexpr const char* ProviderId = "playgames.google.com";
    static Credential GetCredential(std::string serverAuthCode) {
        return {ProviderId, std::move(serverAuthCode), {}};
    }
};
struct FacebookAuthProvider {
    static constexpr const char* ProviderId = "facebook.com";
    static Credential GetCredential(std::string accessToken) {
        return {ProviderId, std::move(accessToken), {}};
    }
};
struct OAuthProvider {
    static Credential GetCredential(std::string providerId, std::string idToken, std::string rawNonce) {
        return {std::move(providerId), std::move(idToken), std::move(rawNonce)};
    }
};

// A federated provider's request: Firebase runs the provider's web sign-in with it. A "nonce" custom
// parameter carries the SHA-256 of RawNonce, which Firebase checks against the identity token.
struct FederatedOAuthProviderData {
    std::string ProviderId;
    std::vector<std::string> Scopes;
    std::map<std::string, std::string> CustomParameters;
    std::string RawNonce;
};

class Authentication {
public:
    using StateHandler = std::function<void()>;

    explicit Authentication(std::filesystem::path stateFile = {});

    std::optional<FirebaseUser> CurrentUser() const { return _current; }
    // The handler runs once at once (the first state notification) and after every change. Returns an id.
    int AddStateChanged(StateHandler handler);
    void RemoveStateChanged(int id);

    Task<FirebaseUser> SignInAnonymouslyAsync();
    Task<FirebaseUser> SignInWithCredentialAsync(Credential credential);
    Task<FirebaseUser> LinkWithCredentialAsync(Credential credential);
    // Federated sign-in: the provider's web sign-in is simulated through the test surface.
    // A nonce whose hash does not match the raw nonce is refused, as a replayed token would be.
    Task<FirebaseUser> SignInWithProviderAsync(FederatedOAuthProviderData provider);
    Task<FirebaseUser> LinkWithProviderAsync(FederatedOAuthProviderData provider);
    Task<FirebaseUser> UnlinkAsync(std::string providerId);
    Task<> DeleteUserAsync();
    void SignOut();

    // Test surface.
    std::optional<std::string> failWith;               // the next operations fail with this message
    std::map<std::string, std::string> displayNames;   // outside identity (provider + ":" + token) -> name
    std::string federatedToken = "federated-identity"; // identity the simulated web sign-in returns
    int StateNotifications() const { return _notifications; }
    const std::vector<FederatedOAuthProviderData>& ProviderRequests() const { return _providerRequests; }

private:
    static std::string IdentityKey(const std::string& provider, const std::string& token) {
        return provider + ":" + token;
    }
    void ThrowIfFailing() const;
    Credential FederatedCredential(FederatedOAuthProviderData provider);
    void SetCurrent(std::optional<FirebaseUser> user);
    void Load();
    void Save() const;

    std::filesystem::path _stateFile;
    std::optional<FirebaseUser> _current;
    std::map<std::string, FirebaseUser> _accounts;  // by user id
    std::map<std::string, std::string> _identities; // identity key -> user id
    std::vector<std::pair<int, StateHandler>> _handlers;
    int _nextHandlerId = 0;
    int _notifications = 0;
    std::vector<FederatedOAuthProviderData> _providerRequests;
};

} // namespace Platform::Firebase
