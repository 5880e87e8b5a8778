#include "Platform/Di/SignalBus.h"

#include <algorithm>

namespace Platform {

SignalBus::Channel& SignalBus::ChannelOf(std::type_index type, const char* action) {
    const auto it = _state->channels.find(type);
    if (it == _state->channels.end())
        throw DiError(std::string("SignalBus: signal ") + DiError::Describe(type, "") + " was " + action +
                      " but never declared");
    return it->second;
}

void SignalBus::Remove(State& state, std::type_index type, std::uint64_t id) {
    const auto channel = state.channels.find(type);
    if (channel == state.channels.end()) return;
    auto& handlers = channel->second.handlers;
    const auto it =
        std::find_if(handlers.begin(), handlers.end(), [id](const auto& h) { return h->id == id; });
    if (it == handlers.end()) return;
    // A fire in progress holds its own copy: the flag stops it from calling this handler later.
    (*it)->active = false;
    handlers.erase(it);
}

} // namespace Platform
