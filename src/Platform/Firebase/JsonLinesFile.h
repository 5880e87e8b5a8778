#pragma once
// Appends one JSON object per line to a file, so a person or a test can read what was recorded.
#include <filesystem>
#include <nlohmann/json.hpp>

namespace Platform::Firebase {

class JsonLinesFile {
public:
    JsonLinesFile() = default;
    explicit JsonLinesFile(std::filesystem::path path) : _path(std::move(path)) {}
    // A failure to write is logged once and otherwise ignored: recording must never stop the game.
    void Append(const nlohmann::ordered_json& record);
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
    bool _failed = false;
};

} // namespace Platform::Firebase
