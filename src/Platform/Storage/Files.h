#pragma once
// File helpers over the persistent data folder. Failures never throw: reads give none, writes give
// false, and what went wrong is logged. A missing file is not an error worth a log line.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Files {

std::optional<std::vector<std::uint8_t>> ReadAllBytes(const std::filesystem::path& path);
std::optional<std::string> ReadAllText(const std::filesystem::path& path);

// Atomic: writes a temporary file beside the target, flushes it to disk and renames it over the
// target, so readers (and a crash) see the old content or the new, never a part.
bool WriteAllBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
bool WriteAllText(const std::filesystem::path& path, std::string_view text);

// Creates the file when missing.
bool AppendText(const std::filesystem::path& path, std::string_view text);

// True when the file is gone afterwards (missing already counts).
bool Delete(const std::filesystem::path& path);
bool Exists(const std::filesystem::path& path);
std::optional<std::uintmax_t> Length(const std::filesystem::path& path);
// True when the folder exists afterwards.
bool CreateDirectories(const std::filesystem::path& path);

// The folder joined with one file name, or none when the name would leave the folder or is no
// single name: empty, "." or "..", or containing "/", "\" or NUL (so absolute names are refused too).
std::optional<std::filesystem::path> SafeJoin(const std::filesystem::path& folder, std::string_view name);
// The same for a relative path of such names separated by "/" (a cloud object path, say).
std::optional<std::filesystem::path> SafeJoinRelative(const std::filesystem::path& folder,
                                                      std::string_view relative);

} // namespace Platform::Files
