#pragma once
// Stand-in for app attestation: issues tokens and tells subscribers about each new one.
// Token values are secrets: nothing here writes them to a log.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Tasks/Task.h"

namespace Platform::Firebase {

enum class AttestationProvider { None, PlayIntegrity, Debug };

class AppCheck {
public:
    using TokenHandler = std::function<void(const std::string& token)>;

    void SetAttestationProvider(AttestationProvider provider) { _provider = provider; }
    AttestationProvider Provider() const { return _provider; }
    // Fails when the test surface says so; otherwise issues a token and notifies subscribers.
    Task<std::string> GetAppCheckTokenAsync(bool forceRefresh);
    void AddTokenChanged(TokenHandler handler) { _handlers.push_back(std::move(handler)); }

    // Test surface.
    std::optional<std::string> failWith; // the next requests fail with this message
    std::string tokenToIssue;            // empty: a fresh random token per request
    std::size_t TokenChangedSubscribers() const { return _handlers.size(); }

private:
    AttestationProvider _provider = AttestationProvider::None;
    std::vector<TokenHandler> _handlers;
    std::string _current;
};

} // namespace Platform::Firebase
