/*
 * Answers come from build-time choices; a target that is neither Windows nor Apple reads as
 * "Linux".
 */
#include "Platform/Scene/ApplicationInfo.h"

namespace Platform {

std::string ApplicationInfo::Version() {
    return GAME_VERSION;
}

std::string ApplicationInfo::PlatformName() {
#if defined(_WIN32)
    return "Windows";
#elif defined(__APPLE__)
    return "macOS";
#else
    return "Linux";
#endif
}

} // namespace Platform
