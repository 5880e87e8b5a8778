#pragma once
// What the command line asks of a run.
#include <filesystem>
#include <optional>

struct AppOptions {
    std::filesystem::path dataDir;      // the persistent data folder
    std::filesystem::path configFile;   // remote-configuration JSON; empty: none
    std::filesystem::path settingsFile; // deployment settings (backend address and credential)
    bool headless = false;
    std::optional<long> frames;       // stop after this many frames
    std::optional<double> seconds;    // stop after this much frame time
    std::filesystem::path screenshot; // the last frame as PNG; empty: none
    bool silentAudio = false;         // tests: no audio device, playback follows the frame clock
    bool frameStats = false;          // log the frame rate and processor use once a second
    int width = 540;
    int height = 960;
};
