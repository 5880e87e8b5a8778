/*
 * Issues an attestation token, keeping the current one until a refresh is forced, and hands it to
 * the subscribers before returning it.
 */
#include "Platform/Firebase/AppCheck.h"

#include <stdexcept>

#include "Platform/Firebase/RandomId.h"

namespace Platform::Firebase {

Task<std::string> AppCheck::GetAppCheckTokenAsync(bool forceRefresh) {
    if (failWith) throw std::runtime_error(*failWith);
    if (_provider == AttestationProvider::None) throw std::runtime_error("No attestation provider selected");
    if (forceRefresh || _current.empty()) _current = tokenToIssue.empty() ? RandomId(64) : tokenToIssue;
    // Iterates a copy, so a handler may add another subscriber without invalidating the loop.
    auto handlers = _handlers;
    for (auto& handler : handlers)
        handler(_current);
    co_return _current;
}

} // namespace Platform::Firebase
