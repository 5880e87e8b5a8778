#pragma once
// What the running application says about itself: its version and the platform it runs on.
#include <string>

namespace Platform {

class ApplicationInfo {
public:
    // The build's version text, such as "0.1.0".
    static std::string Version();
    // The operating system the build runs on: "Linux", "Windows" or "macOS".
    static std::string PlatformName();
};

} // namespace Platform
