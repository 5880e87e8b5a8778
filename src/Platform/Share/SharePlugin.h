#pragma once
// Stand-in for the phone's native share sheet: each share request (text and picture path) is written
// as a JSON line to a file in the data folder and to the debug log, and kept for tests.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Firebase/JsonLinesFile.h"

namespace Platform {

struct ShareRequest {
    std::optional<std::string> text; // none: the picture alone
    std::string imagePath;
};

class SharePlugin {
public:
    static constexpr const char* FileName = "shares.jsonl";

    explicit SharePlugin(std::filesystem::path file = {}) : _file(std::move(file)) {}

    // Opens the share sheet; throws std::runtime_error when the test surface says the call fails.
    void ShareTextAndImage(const std::optional<std::string>& text, const std::string& imagePath);

    // Test surface.
    std::optional<std::string> failWith;
    const std::vector<ShareRequest>& Requests() const { return _requests; }

private:
    Firebase::JsonLinesFile _file;
    std::vector<ShareRequest> _requests;
};

} // namespace Platform
