#pragma once
// Stand-in for opening a web address in the device's browser: only http and https addresses are
// accepted; each one opened is written to a JSON-lines file in the data folder and kept for tests.
#include <filesystem>
#include <string>
#include <vector>

#include "Platform/Firebase/JsonLinesFile.h"

namespace Platform {

class Browser {
public:
    static constexpr const char* FileName = "browser.jsonl";

    explicit Browser(std::filesystem::path file = {}) : _file(std::move(file)) {}

    // False (and logged) for an address that is not http or https; nothing is opened then.
    bool OpenURL(const std::string& url);

    // Test surface.
    const std::vector<std::string>& Opened() const { return _opened; }

private:
    Firebase::JsonLinesFile _file;
    std::vector<std::string> _opened;
};

} // namespace Platform
