/*
 * Keeps accounts by user id and a map from outside identity to user id, both saved as JSON with
 * the current user. Sign-in, link, unlink, delete and sign-out change these maps first and then go
 * through SetCurrent, which stores the user, saves the file and notifies the handlers. The
 * provider variants first turn their request into a credential and then follow the credential
 * path. Loading happens once, in the constructor, and notifies nobody.
 */
#include "Platform/Firebase/Authentication.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "Platform/Crypto/Nonce.h"
#include "Platform/Firebase/RandomId.h"
#include "Platform/Log/Log.h"
#include "Platform/Storage/Files.h"

namespace Platform::Firebase {

namespace {

nlohmann::json ToJson(const FirebaseUser& user) {
    return {{"uid", user.UserId},
            {"displayName", user.DisplayName},
            {"anonymous", user.IsAnonymous},
            {"providers", user.ProviderIds}};
}

// Missing fields take defaults, while a field of the wrong type throws, which Load catches.
FirebaseUser FromJson(const nlohmann::json& json) {
    FirebaseUser user;
    user.UserId = json.value("uid", "");
    user.DisplayName = json.value("displayName", "");
    user.IsAnonymous = json.value("anonymous", false);
    user.ProviderIds = json.value("providers", std::vector<std::string>{});
    return user;
}

} // namespace

Authentication::Authentication(std::filesystem::path stateFile) : _stateFile(std::move(stateFile)) {
    Load();
}

void Authentication::Load() {
    if (_stateFile.empty() || !Files::Exists(_stateFile)) return;
    const auto text = Files::ReadAllText(_stateFile);
    // Parsing with exceptions off yields a discarded value on bad input; a file that could not be
    // read is parsed as empty text and ends the same way.
    const auto json = nlohmann::json::parse(text.value_or(""), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Log::Error("Sign-in state in {} is unreadable; starting signed out", _stateFile.string());
        return;
    }
    try {
        for (const auto& account : json.value("accounts", nlohmann::json::array())) {
            auto user = FromJson(account);
            _accounts[user.UserId] = user;
        }
        // The object needs a name of its own: items() refers to it, so it has to outlive the loop.
        const auto identities = json.value("identities", nlohmann::json::object());
        for (const auto& [key, uid] : identities.items())
            _identities[key] = uid.get<std::string>();
        const auto current = json.value("current", std::string{});
        // A current id without a matching account leaves the player signed out, with the accounts
        // still loaded.
        if (auto it = _accounts.find(current); it != _accounts.end()) _current = it->second;
    } catch (const std::exception& e) {
        Log::Error("Sign-in state in {} is malformed ({}); starting signed out", _stateFile.string(),
                   e.what());
        // The failure may come halfway through, so whatever was already filled in is dropped
        // rather than kept as a partial state.
        _accounts.clear();
        _identities.clear();
        _current.reset();
    }
}

void Authentication::Save() const {
    if (_stateFile.empty()) return;
    nlohmann::json accounts = nlohmann::json::array();
    for (const auto& [uid, user] : _accounts)
        accounts.push_back(ToJson(user));
    const nlohmann::json state = {
        {"current", _current ? _current->UserId : ""}, {"accounts", accounts}, {"identities", _identities}};
    Files::CreateDirectories(_stateFile.parent_path());
    if (!Files::WriteAllText(_stateFile, state.dump()))
        Log::Error("Could not save the sign-in state to {}", _stateFile.string());
}

int Authentication::AddStateChanged(StateHandler handler) {
    const int id = ++_nextHandlerId;
    // The handler is copied into the list, and the local copy is called below. It may therefore
    // add or remove handlers during that first call without destroying itself.
    _handlers.emplace_back(id, handler);
    ++_notifications;
    handler();
    return id;
}

void Authentication::RemoveStateChanged(int id) {
    std::erase_if(_handlers, [id](const auto& h) { return h.first == id; });
}

void Authentication::ThrowIfFailing() const {
    if (failWith) throw FirebaseAuthException(AuthError::Failure, *failWith);
}

// The order matters: the user and account are updated and saved before the handlers run, so they
// see the finished state. Callers must change _identities beforehand, or the save misses it. An
// empty user signs out and leaves the accounts alone.
void Authentication::SetCurrent(std::optional<FirebaseUser> user) {
    _current = std::move(user);
    if (_current) _accounts[_current->UserId] = *_current;
    Save();
    // A copy lets handlers add or remove handlers during the loop; one removed meanwhile is still
    // called in this round.
    auto handlers = _handlers;
    for (auto& [id, handler] : handlers) {
        ++_notifications;
        handler();
    }
}

Task<FirebaseUser> Authentication::SignInAnonymouslyAsync() {
    ThrowIfFailing();
    // Repeating an anonymous sign-in returns the same user, without a save or a notification.
    if (_current && _current->IsAnonymous) co_return *_current;
    FirebaseUser user{RandomId(28), "", true, {}};
    SetCurrent(user);
    co_return user;
}

Task<FirebaseUser> Authentication::SignInWithCredentialAsync(Credential credential) {
    ThrowIfFailing();
    const auto key = IdentityKey(credential.Provider, credential.Token);
    // A known identity returns to its account. If the account it points to is gone, a new one is
    // created below and the identity is remapped to it.
    if (auto it = _identities.find(key); it != _identities.end() && _accounts.contains(it->second)) {
        SetCurrent(_accounts[it->second]);
        co_return *_current;
    }
    // The contains check keeps operator[] from inserting an empty name. With provider
    // "facebook.com" and token "abc", the key looked up is "facebook.com:abc".
    FirebaseUser user{
        RandomId(28), displayNames.contains(key) ? displayNames[key] : "", false, {credential.Provider}};
    _identities[key] = user.UserId;
    SetCurrent(user);
    co_return user;
}

Task<FirebaseUser> Authentication::LinkWithCredentialAsync(Credential credential) {
    ThrowIfFailing();
    if (!_current) throw FirebaseAuthException(AuthError::NoSignedInUser, "No user is signed in");
    const auto key = IdentityKey(credential.Provider, credential.Token);
    // An identity already mapped to this same user passes, so linking it again succeeds; one
    // belonging to another user is refused before anything changes.
    if (auto it = _identities.find(key); it != _identities.end() && it->second != _current->UserId)
        throw FirebaseAuthException(AuthError::CredentialAlreadyInUse,
                                    "This credential is already associated with a different user account.");
    FirebaseUser user = *_current;
    // Linking a second identity of the same provider must not list that provider twice.
    if (std::find(user.ProviderIds.begin(), user.ProviderIds.end(), credential.Provider) ==
        user.ProviderIds.end())
        user.ProviderIds.push_back(credential.Provider);
    user.IsAnonymous = false;
    if (user.DisplayName.empty() && displayNames.contains(key)) user.DisplayName = displayNames[key];
    _identities[key] = user.UserId;
    SetCurrent(user);
    co_return user;
}

Credential Authentication::FederatedCredential(FederatedOAuthProviderData provider) {
    _providerRequests.push_back(provider);
    // The check applies only when a "nonce" parameter is present. It must equal the SHA-256 hex of
    // RawNonce, and an empty RawNonce is refused outright. The request has been recorded by then,
    // even if it is refused.
    if (auto nonce = provider.CustomParameters.find("nonce"); nonce != provider.CustomParameters.end())
        if (provider.RawNonce.empty() || Crypto::Sha256Hex(provider.RawNonce) != nonce->second)
            throw FirebaseAuthException(AuthError::InvalidNonce,
                                        "The nonce of the identity token does not match the raw nonce.");
    return {provider.ProviderId, federatedToken, provider.RawNonce};
}

Task<FirebaseUser> Authentication::SignInWithProviderAsync(FederatedOAuthProviderData provider) {
    // Checked here as well as in the credential call, so a simulated failure does not record a
    // provider request.
    ThrowIfFailing();
    co_return co_await SignInWithCredentialAsync(FederatedCredential(std::move(provider)));
}

Task<FirebaseUser> Authentication::LinkWithProviderAsync(FederatedOAuthProviderData provider) {
    ThrowIfFailing();
    co_return co_await LinkWithCredentialAsync(FederatedCredential(std::move(provider)));
}

Task<FirebaseUser> Authentication::UnlinkAsync(std::string providerId) {
    ThrowIfFailing();
    if (!_current) throw FirebaseAuthException(AuthError::NoSignedInUser, "No user is signed in");
    FirebaseUser user = *_current;
    const auto before = user.ProviderIds.size();
    std::erase(user.ProviderIds, providerId);
    // An unchanged size means nothing was erased, so the provider was not linked.
    if (user.ProviderIds.size() == before)
        throw FirebaseAuthException(AuthError::NoSuchProvider,
                                    "User was not linked to an account with the given provider.");
    // Dropping the identity frees it for another account. The colon in the prefix keeps one
    // provider id from matching a longer one that starts with it.
    std::erase_if(_identities, [&](const auto& entry) {
        return entry.second == user.UserId && entry.first.starts_with(providerId + ":");
    });
    SetCurrent(user);
    co_return user;
}

Task<> Authentication::DeleteUserAsync() {
    ThrowIfFailing();
    if (!_current) throw FirebaseAuthException(AuthError::NoSignedInUser, "No user is signed in");
    // The account and its identities go before SetCurrent, whose save then writes the state
    // without them. Passing no user also keeps it from storing the account again.
    const auto uid = _current->UserId;
    _accounts.erase(uid);
    std::erase_if(_identities, [&](const auto& entry) { return entry.second == uid; });
    SetCurrent(std::nullopt);
    co_return;
}

void Authentication::SignOut() {
    // The account and its identities remain, so signing in with the same credential returns the
    // same user id. An anonymous account has no identity leading back to it, so a later anonymous
    // sign-in creates a new user.
    SetCurrent(std::nullopt);
}

} // namespace Platform::Firebase
