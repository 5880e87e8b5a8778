// The game's executable: reads the command line, prepares the data folder and runs the game.
#include <CLI/CLI.hpp>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "Startup/AppOptions.h"
#include "Startup/GameHost.h"

namespace {

// Turns the arguments into an AppOptions and hands it to RunGame, whose result becomes the exit
// code. Parsing comes first, so a rejected argument ends the process before any folder is created.
// The data folder is then picked, with --data-dir ahead of XDG_DATA_HOME, HOME and the working
// directory in that order, and PrepareDataDir checks it before the game starts. A problem travels
// as text, with the empty string meaning success.
std::filesystem::path DefaultDataDir() {
    // A variable that is set but empty counts as unset; otherwise XDG_DATA_HOME= would give the
    // relative path element-game.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "element-game";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "element-game";
    return std::filesystem::current_path() / "element-game-data";
}

// Creates the folder when missing and proves it writable; an error message otherwise.
std::string PrepareDataDir(const std::filesystem::path& dir) {
    std::error_code error;
    // A folder that already exists is not an error, and failures land in the error code instead of
    // being thrown.
    std::filesystem::create_directories(dir, error);
    if (error) return "cannot create the data folder " + dir.string() + ": " + error.message();
    if (!std::filesystem::is_directory(dir)) return "the data folder " + dir.string() + " is not a folder";
    const auto probe = dir / ".write-test";
    {
        // The inner block closes the probe before it is removed.
        std::ofstream out(probe);
        out << "ok";
        if (!out) return "the data folder " + dir.string() + " is not writable";
    }
    std::filesystem::remove(probe, error);
    return {};
}

} // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Element game client"};
    AppOptions options;
    std::string dataDir, config, settings, screenshot;
    long frames = 0;
    double seconds = 0;
    cli.add_option("--data-dir", dataDir, "Persistent data folder");
    cli.add_option("--config", config, "Remote configuration JSON file")->check(CLI::ExistingFile);
    cli.add_option("--settings", settings, "Deployment settings JSON file (BaseUrl, Token)")
        ->check(CLI::ExistingFile);
    cli.add_flag("--headless", options.headless, "Run without a window, drawing offscreen");
    // The option pointers are kept because main later asks them whether the option was given.
    auto* framesOption =
        cli.add_option("--frames", frames, "Stop after N frames")->check(CLI::Range(1L, 1L << 40));
    auto* secondsOption =
        cli.add_option("--seconds", seconds, "Stop after S seconds")->check(CLI::Range(0.001, 1e9));
    framesOption->excludes(secondsOption);
    cli.add_option("--screenshot", screenshot, "Save the last frame as a PNG file");
    cli.add_flag("--frame-stats", options.frameStats,
                 "Log once a second the frames run and drawn, the slowest frame and the processor use");
    cli.add_option("--width", options.width, "Window width in pixels")->check(CLI::Range(64, 8192));
    cli.add_option("--height", options.height, "Window height in pixels")->check(CLI::Range(64, 8192));
    // On a bad argument or --help this macro returns from main with the parser's exit code.
    CLI11_PARSE(cli, argc, argv);

    options.dataDir = dataDir.empty() ? DefaultDataDir() : std::filesystem::path(dataDir);
    options.configFile = config;
    options.settingsFile = settings;
    options.screenshot = screenshot;
    // Copied only when given, so an absent option leaves the default in AppOptions instead of a
    // limit of 0.
    if (*framesOption) options.frames = frames;
    if (*secondsOption) options.seconds = seconds;
    if (const auto problem = PrepareDataDir(options.dataDir); !problem.empty()) {
        std::cerr << "error: " << problem << '\n';
        return 2;
    }
    return RunGame(options);
}
