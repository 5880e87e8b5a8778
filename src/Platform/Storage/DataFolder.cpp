/*
 * Chooses the data folder, creates it and builds paths inside it. Names passed to File and
 * SafeFolder go through Files::SafeJoin, which accepts a single name only.
 */
#include "Platform/Storage/DataFolder.h"

#include <cstdlib>

#include "Platform/Log/Log.h"
#include "Platform/Storage/Files.h"

namespace Platform {

namespace fs = std::filesystem;

namespace {

std::optional<std::string> Environment(const char* name) {
    const char* value = std::getenv(name);
    // An empty variable counts as unset. The value is copied because later changes to the
    // environment may invalidate the pointer.
    if (!value || !*value) return std::nullopt;
    return std::string(value);
}

} // namespace

DataFolder::DataFolder(fs::path path) {
    std::error_code error;
    // Made absolute so that a later change of working folder does not move the data; if that
    // fails, the path is kept as given.
    _path = fs::absolute(path, error);
    if (error) _path = std::move(path);
    Files::CreateDirectories(_path);
}

DataFolder DataFolder::Resolve(const std::optional<fs::path>& given, std::string_view appName) {
    if (given && !given->empty()) return DataFolder(*given);
    return DataFolder(DefaultPath(appName, Environment("XDG_DATA_HOME"), Environment("HOME")));
}

fs::path DataFolder::DefaultPath(std::string_view appName, const std::optional<std::string>& xdgDataHome,
                                 const std::optional<std::string>& home) {
    const fs::path app{std::string(appName)};
    // A relative XDG_DATA_HOME is invalid and is to be ignored.
    if (xdgDataHome && !xdgDataHome->empty() && fs::path(*xdgDataHome).is_absolute())
        return fs::path(*xdgDataHome) / app;
    // With XDG_DATA_HOME "data", HOME "/home/me" and app "game", the relative first value is
    // passed over and the result is "/home/me/.local/share/game".
    if (home && !home->empty()) return fs::path(*home) / ".local" / "share" / app;
    Log::Warning("Neither XDG_DATA_HOME nor HOME is set: keeping data in the working folder");
    return app;
}

// Only builds the path; the file need not exist.
std::optional<fs::path> DataFolder::File(std::string_view name) const {
    return Files::SafeJoin(_path, name);
}

std::optional<fs::path> DataFolder::SafeFolder(std::string_view name) const {
    auto folder = Files::SafeJoin(_path, name);
    if (!folder || !Files::CreateDirectories(*folder)) return std::nullopt;
    return folder;
}

} // namespace Platform
