#pragma once
// What the fuzz programs share: a quiet log and the splitting of one input into its parts.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Log/Log.h"
#include "Platform/Storage/PlayerPrefs.h"

namespace Fuzz {

// Messages are still formatted, so their arguments are exercised, but go nowhere.
inline void QuietLog() {
    Platform::Log::Logger()->sinks().clear();
}

// One in-memory preferences store for the whole run, emptied for each input.
inline const std::shared_ptr<Platform::PlayerPrefs>& EmptyPrefs() {
    static const auto prefs = std::make_shared<Platform::PlayerPrefs>(":memory:");
    prefs->DeleteAll();
    return prefs;
}

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The input cut at every line "---"; always at least one part.
inline std::vector<std::string_view> Parts(std::string_view input, std::size_t atMost = SIZE_MAX) {
    static constexpr std::string_view Separator = "\n---\n";
    std::vector<std::string_view> parts;
    while (parts.size() + 1 < atMost) {
        const auto at = input.find(Separator);
        if (at == std::string_view::npos) break;
        parts.push_back(input.substr(0, at));
        input.remove_prefix(at + Separator.size());
    }
    parts.push_back(input);
    return parts;
}

// A new folder for the files a target writes, in memory where the system has /dev/shm (a file
// written on disk at every input would cost more than the reading); removed at exit.
inline std::filesystem::path ScratchFolder(const char* name) {
    static std::vector<std::filesystem::path> made;
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::string pattern = (base / (std::string(name) + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) std::abort();
    if (made.empty())
        std::atexit([] {
            std::error_code ignored;
            for (const auto& folder : made)
                std::filesystem::remove_all(folder, ignored);
        });
    made.emplace_back(pattern);
    return made.back();
}

// A broken expectation is a finding: abort so that libFuzzer keeps the input.
inline void Check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

} // namespace Fuzz
