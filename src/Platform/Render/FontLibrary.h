#pragma once
// Finds the text fonts (a configured file, else DejaVu Sans through fontconfig) and keeps one open font
// per pixel size and weight.
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "Platform/Render/SdlHandles.h"

namespace Platform {

struct FontSettings {
    // Override the system font; without a bold file, bold text is the regular one emboldened.
    std::optional<std::filesystem::path> regularPath;
    std::optional<std::filesystem::path> boldPath;
};

class FontLibrary {
public:
    explicit FontLibrary(FontSettings settings = {});
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The font of that pixel size (em height), or null when no font file can be opened; every
    // unusable file is reported once in the log.
    TTF_Font* Get(int pixelSize, bool bold);

private:
    struct Face {
        std::filesystem::path file;
        bool emboldened = false; // no bold file: the regular one drawn bold
    };

    FontHandle OpenFirstUsableFace(bool bold, int pixelSize);
    std::vector<Face> Candidates(bool bold) const;
    FontHandle Open(const Face& face, int pixelSize);

    FontSettings _settings;
    bool _ttfReady = false;
    std::optional<Face> _faces[2]; // regular, bold; chosen at first use
    bool _chosen[2] = {false, false};
    std::set<std::filesystem::path> _unusable;
    std::map<std::pair<int, bool>, FontHandle> _fonts;
};

} // namespace Platform
