/*
 * Opens fonts on demand and caches them by pixel size and weight. The first request for a weight
 * walks a list of candidate files and settles on the first that opens; later sizes of that weight
 * reuse the chosen file. Failures are cached as well, so drawing code can call Get every frame at
 * little cost.
 */
#include "Platform/Render/FontLibrary.h"

#include <fontconfig/fontconfig.h>

#include "Platform/Log/Log.h"

namespace Platform {
namespace {

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using PatternHandle = std::unique_ptr<FcPattern, PatternDeleter>;

struct SystemFace {
    std::filesystem::path file;
    bool bold = false;
};

// Fontconfig returns its nearest match, which may be another family or lack a bold cut, so the
// weight actually found is reported along with the file.
std::optional<SystemFace> FindWithFontconfig(bool bold) {
    if (!FcInit()) {
        Log::Error("fontconfig cannot be initialised");
        return std::nullopt;
    }
    const char* name = bold ? "DejaVu Sans:weight=bold" : "DejaVu Sans:weight=regular";
    const PatternHandle pattern(FcNameParse(reinterpret_cast<const FcChar8*>(name)));
    if (!pattern) return std::nullopt;
    // FcFontMatch expects both substitutions to have been applied to the pattern; without them the
    // match can be wrong.
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    const PatternHandle match(FcFontMatch(nullptr, pattern.get(), &result));
    FcChar8* file = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) {
        Log::Error("fontconfig finds no font for \"{}\"", name);
        return std::nullopt;
    }
    int weight = FC_WEIGHT_REGULAR;
    FcPatternGetInteger(match.get(), FC_WEIGHT, 0, &weight);
    // The file string belongs to match, so it is copied into the path before match is destroyed on
    // return.
    return SystemFace{reinterpret_cast<const char*>(file), weight >= FC_WEIGHT_BOLD};
}

} // namespace

FontLibrary::FontLibrary(FontSettings settings) : _settings(std::move(settings)) {
    _ttfReady = TTF_Init() == 0;
    if (!_ttfReady) Log::Error("SDL_ttf cannot be initialised: {}", TTF_GetError());
}

FontLibrary::~FontLibrary() {
    // The fonts have to be closed before TTF_Quit; left to member destruction, they would be
    // closed after it.
    _fonts.clear();
    if (_ttfReady) TTF_Quit();
}

// The returned pointer stays owned by the cache and is valid as long as the library lives; callers
// must not close it.
TTF_Font* FontLibrary::Get(int pixelSize, bool bold) {
    if (!_ttfReady || pixelSize <= 0) return nullptr;
    const auto key = std::make_pair(pixelSize, bold);
    if (const auto it = _fonts.find(key); it != _fonts.end()) return it->second.get();
    const int slot = bold ? 1 : 0;
    FontHandle font;
    // When a search was made and found no face, neither branch runs and a null font is cached for
    // this size.
    if (!_chosen[slot])
        font = OpenFirstUsableFace(bold, pixelSize);
    else if (_faces[slot])
        font = Open(*_faces[slot], pixelSize);
    TTF_Font* raw = font.get();
    // A failure is remembered too, so it is neither retried nor reported every frame.
    _fonts.emplace(key, std::move(font));
    return raw;
}

FontHandle FontLibrary::OpenFirstUsableFace(bool bold, int pixelSize) {
    const int slot = bold ? 1 : 0;
    // Marked before the search, so a search without result is not repeated for other sizes.
    _chosen[slot] = true;
    for (const Face& candidate : Candidates(bold)) {
        // The set is shared by both weights, so a file that failed for regular text is not tried
        // again for bold.
        if (_unusable.contains(candidate.file)) continue;
        FontHandle font = Open(candidate, pixelSize);
        if (!font) {
            _unusable.insert(candidate.file);
            continue;
        }
        Log::Debug("{} text uses {}{}", bold ? "Bold" : "Regular", candidate.file.string(),
                   candidate.emboldened ? ", emboldened" : "");
        _faces[slot] = candidate;
        return font;
    }
    Log::Error("No usable font for {} text: such text is not drawn and its size is estimated",
               bold ? "bold" : "regular");
    return nullptr;
}

// Configured files come before system ones. With just a regular path set, bold text tries that
// file emboldened before the system's bold font.
std::vector<FontLibrary::Face> FontLibrary::Candidates(bool bold) const {
    std::vector<Face> candidates;
    if (bold && _settings.boldPath) candidates.push_back({*_settings.boldPath, false});
    if (_settings.regularPath) candidates.push_back({*_settings.regularPath, bold});
    if (const auto system = FindWithFontconfig(bold))
        candidates.push_back({system->file, bold && !system->bold});
    if (bold)
        if (const auto regular = FindWithFontconfig(false)) candidates.push_back({regular->file, true});
    return candidates;
}

FontHandle FontLibrary::Open(const Face& face, int pixelSize) {
    FontHandle font(TTF_OpenFont(face.file.string().c_str(), pixelSize));
    if (!font) {
        Log::Error("Font file {} cannot be opened: {}", face.file.string(), TTF_GetError());
        return font;
    }
    if (face.emboldened) TTF_SetFontStyle(font.get(), TTF_STYLE_BOLD);
    return font;
}

} // namespace Platform
