/*
 * Keeps the callbacks of one source in a shared list keyed by id: Register adds, a registration's
 * Dispose removes, and Cancel runs what remains, oldest first. Ids start at 1, so the 0 of an
 * empty registration matches no entry.
 */
#include "Platform/Tasks/Cancellation.h"

#include <algorithm>

namespace Platform {

CancellationRegistration& CancellationRegistration::operator=(CancellationRegistration&& other) noexcept {
    if (this != &other) {
        // Without this the old callback would stay listed with nothing left to remove it.
        Dispose();
        _state = std::move(other._state);
        _id = other._id;
        other._state.reset();
        other._id = 0;
    }
    return *this;
}

void CancellationRegistration::Dispose() {
    if (auto state = _state.lock()) {
        auto& callbacks = state->callbacks;
        callbacks.erase(std::remove_if(callbacks.begin(), callbacks.end(),
                                       [this](const auto& entry) { return entry.first == _id; }),
                        callbacks.end());
    }
    _state.reset();
    _id = 0;
}

CancellationRegistration CancellationToken::Register(std::function<void()> callback) const {
    if (!_state || _state->disposed) return {};
    if (_state->cancelled) {
        callback();
        return {};
    }
    const auto id = _state->nextId++;
    _state->callbacks.emplace_back(id, std::move(callback));
    return CancellationRegistration(_state, id);
}

void CancellationTokenSource::Cancel() {
    if (_state->cancelled || _state->disposed) return;
    // Set before the callbacks run, so a callback registered from inside another runs at once and
    // is not listed.
    _state->cancelled = true;
    // A callback may unregister others, so take them one at a time from the live list.
    auto keepAlive = _state;
    // A callback may also destroy this source, so the loop uses keepAlive and not _state.
    while (!keepAlive->callbacks.empty()) {
        auto callback = std::move(keepAlive->callbacks.front().second);
        keepAlive->callbacks.erase(keepAlive->callbacks.begin());
        callback();
    }
}

void CancellationTokenSource::Dispose() {
    _state->disposed = true;
    _state->callbacks.clear();
}

} // namespace Platform
