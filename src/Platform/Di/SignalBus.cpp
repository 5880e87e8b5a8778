/*
 * Finds the channel shared by a signal type's subscribers and firers; action only completes the
 * error message for an undeclared type.
 */
#include "Platform/Di/SignalBus.h"

namespace Platform {

std::shared_ptr<SignalBus::Channel> SignalBus::ChannelOf(std::type_index type, const char* action) {
    const auto it = _channels.find(type);
    if (it == _channels.end())
        throw DiError(std::string("The signal ") + DiError::Describe(type, "") + " was " + action +
                      " but never declared");
    return it->second;
}

} // namespace Platform
