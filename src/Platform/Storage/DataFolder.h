#pragma once
// The persistent data folder: the preferences store, caches and logs live here. Made from the
// folder given on the command line, else from the user's data folder ($XDG_DATA_HOME/<app>, or
// ~/.local/share/<app>). File names from outside go through File or SafeFolder.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

class DataFolder {
public:
    // Creates the folder when missing (a failure is logged; later file operations then fail and log).
    explicit DataFolder(std::filesystem::path path);

    // The given folder when there is one, else DefaultPath for this process's environment.
    static DataFolder Resolve(const std::optional<std::filesystem::path>& given, std::string_view appName);
    // $XDG_DATA_HOME/<app> when it is set and absolute, else $HOME/.local/share/<app>, else <app> in
    // the working folder.
    static std::filesystem::path DefaultPath(std::string_view appName,
                                             const std::optional<std::string>& xdgDataHome,
                                             const std::optional<std::string>& home);

    const std::filesystem::path& Path() const { return _path; }
    // A file directly in the folder, or none when the name would leave it (see Files::SafeJoin).
    std::optional<std::filesystem::path> File(std::string_view name) const;
    // A subfolder, created when missing; none when the name is refused or the folder cannot be made.
    std::optional<std::filesystem::path> SafeFolder(std::string_view name) const;

private:
    std::filesystem::path _path;
};

} // namespace Platform
