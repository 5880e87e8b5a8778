/*
 * Accepted addresses are logged, kept and appended to the file, without starting a browser;
 * refused ones return before anything is stored.
 */
#include "Platform/Browser/Browser.h"

#include "Platform/Log/Log.h"

namespace Platform {

bool Browser::OpenURL(const std::string& url) {
    if (!url.starts_with("https://") && !url.starts_with("http://")) {
        Log::Error("Not opening '{}' in the browser: only http and https addresses are opened", url);
        return false;
    }
    Log::Info("Opening {} in the browser", url);
    _opened.push_back(url);
    _file.Append({{"url", url}});
    return true;
}

} // namespace Platform
