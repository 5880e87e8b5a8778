/*
 * Draws small PNG pictures from nothing but a name, so the same name gives the same picture each
 * time. A hash of the name picks the colour and, for categories, the shape. Shapes are given as
 * inside tests on a unit square, which Paint samples and hands to Blend as coverage; letters come
 * from a bitmap font and go through Blend too. Layers are painted back to front on a transparent
 * image, and the finished image is encoded last.
 */
#include "Pictures.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <numbers>

#include "Platform/Render/Png.h"

namespace Local {

namespace {

// Paint and PaintLetters measure by this constant and not by the image's own width, so they fit
// only images made by Blank.
constexpr int Size = 128;
// Four per axis makes 16 samples a pixel, so coverage moves in steps of 1/16.
constexpr int Samples = 4; // per axis, for smooth edges

// 5 x 7 glyphs, one row per byte, the top row first, bit 4 the leftmost column.
struct Glyph {
    char c;
    std::array<std::uint8_t, 7> rows;
};
// The '?' entry must stay last, because GlyphOf falls back to the last entry by position.
constexpr Glyph Glyphs[] = {
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}}, {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
    {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}}, {'D', {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}}, {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
    {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}}, {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}}, {'J', {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}},
    {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}}, {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}}, {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    {'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}}, {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}}, {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
    {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}}, {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
    {'Y', {0x11, 0x11, 0x11, 0x0A, 0x04, 0x04, 0x04}}, {'Z', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}},
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}}, {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}}, {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}}, {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}}, {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}}, {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {'?', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x00, 0x04}},
};

// A linear search that matches exactly, so a lower-case letter gets the fallback glyph;
// PictureLetters supplies upper case.
const Glyph& GlyphOf(char c) {
    for (const auto& glyph : Glyphs)
        if (glyph.c == c) return glyph;
    return Glyphs[std::size(Glyphs) - 1];
}

// FNV-1a: the same colour for a name on every machine and in every run.
std::uint32_t HashOf(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        // The cast keeps bytes above 127 from being sign-extended where char is signed, which
        // would change the hash between platforms.
        hash ^= static_cast<unsigned char>(c);
        // The product wraps modulo 2^32, which is defined for unsigned numbers and part of the
        // hash.
        hash *= 16777619u;
    }
    return hash;
}

struct Rgb {
    float r, g, b;
};

// Takes all three inputs from 0 to 1. Here c is the spread between the strongest and weakest
// channel, x the middle channel, and m lifts all three to the wanted value. For hue 0.5,
// saturation 0.5 and value 0.8, c is 0.4, h is 3 and x is 0.4, so sector 3 gives (0, 0.4, 0.4) and
// adding m = 0.4 gives (0.4, 0.8, 0.8).
Rgb FromHsv(float hue, float saturation, float value) {
    const float c = value * saturation;
    const float h = hue * 6;
    const float x = c * (1 - std::fabs(std::fmod(h, 2.f) - 1));
    Rgb rgb{0, 0, 0};
    // The remainder folds a hue of exactly 1 back to sector 0.
    switch (static_cast<int>(h) % 6) {
    case 0:
        rgb = {c, x, 0};
        break;
    case 1:
        rgb = {x, c, 0};
        break;
    case 2:
        rgb = {0, c, x};
        break;
    case 3:
        rgb = {0, x, c};
        break;
    case 4:
        rgb = {x, 0, c};
        break;
    default:
        rgb = {c, 0, x};
        break;
    }
    const float m = value - c;
    return {rgb.r + m, rgb.g + m, rgb.b + m};
}

Rgb ColourOf(std::string_view name) {
    // Hue takes any whole degree, while saturation stays within 0.55 to 0.84 and value within 0.72
    // to 0.91, so no name comes out grey or very dark. The shifts draw on higher bits of the hash,
    // so the three vary separately. A hash of 1000 gives hue 280/360, saturation 0.56 and value
    // 0.72.
    const std::uint32_t hash = HashOf(name);
    const float hue = static_cast<float>(hash % 360) / 360.f;
    const float saturation = 0.55f + static_cast<float>((hash >> 9) % 30) / 100.f;
    const float value = 0.72f + static_cast<float>((hash >> 17) % 20) / 100.f;
    return FromHsv(hue, saturation, value);
}

// Blends `colour` at `coverage` over the pixel at (x, y).
void Blend(Platform::ImageData& image, int x, int y, Rgb colour, float coverage) {
    // Leaving at zero coverage also keeps alpha above zero for the division in mix. Pixels outside
    // the image are dropped, so callers may draw past the edge.
    if (coverage <= 0 || x < 0 || y < 0 || x >= image.width || y >= image.height) return;
    auto* p = &image.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                           static_cast<std::size_t>(x)) *
                          4];
    const float below = p[3] / 255.f;
    // Source-over blending with colour that is not premultiplied, hence the division by alpha.
    // Half coverage over a transparent pixel keeps the full colour at alpha 0.5; over an opaque
    // one it averages both colours at alpha 1.
    const float alpha = coverage + below * (1 - coverage);
    const auto mix = [&](std::uint8_t old, float value) {
        const float out = (value * coverage + old / 255.f * below * (1 - coverage)) / alpha;
        return static_cast<std::uint8_t>(std::lround(std::clamp(out, 0.f, 1.f) * 255));
    };
    p[0] = mix(p[0], colour.r);
    p[1] = mix(p[1], colour.g);
    p[2] = mix(p[2], colour.b);
    p[3] = static_cast<std::uint8_t>(std::lround(alpha * 255));
}

// Paints every pixel by the share of its samples inside the shape (x, y from 0 to 1, y down).
template <class Inside> void Paint(Platform::ImageData& image, Rgb colour, Inside inside) {
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            int hits = 0;
            for (int sy = 0; sy < Samples; ++sy)
                for (int sx = 0; sx < Samples; ++sx) {
                    // The half step puts each sample in the middle of its sub-cell: for pixel 0
                    // the four lie at 0.125, 0.375, 0.625 and 0.875 of a pixel.
                    const float u =
                        (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / Samples) / Size;
                    const float v =
                        (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / Samples) / Size;
                    if (inside(u, v)) ++hits;
                }
            // A pixel with 8 of its 16 samples inside is blended at 0.5, which smooths the edge.
            Blend(image, x, y, colour, static_cast<float>(hits) / (Samples * Samples));
        }
}

// A factor below 1 darkens; a channel pushed above 1 would be clamped in Blend.
Rgb Shade(Rgb colour, float factor) {
    return {colour.r * factor, colour.g * factor, colour.b * factor};
}

// Draws `letters` centred, each glyph cell `scale` pixels square, moved by (dx, dy).
void PaintLetters(Platform::ImageData& image, const std::string& letters, int scale, Rgb colour, int dx,
                  int dy) {
    const int count = static_cast<int>(letters.size());
    // Letters are five cells wide with a gap of one cell between them, hence the step of six cells
    // below. Two letters at scale 7 take 70 + 7 = 77 pixels and start at (128 - 77) / 2 = 25
    // before dx.
    const int width = count * 5 * scale + (count - 1) * scale;
    const int left = (Size - width) / 2 + dx, top = (Size - 7 * scale) / 2 + dy;
    for (int i = 0; i < count; ++i) {
        const Glyph& glyph = GlyphOf(letters[static_cast<std::size_t>(i)]);
        for (int row = 0; row < 7; ++row)
            for (int column = 0; column < 5; ++column) {
                // The mask walks from 0x10 for column 0 down to 0x01 for column 4.
                if (!(glyph.rows[static_cast<std::size_t>(row)] & (0x10 >> column))) continue;
                for (int py = 0; py < scale; ++py)
                    for (int px = 0; px < scale; ++px)
                        Blend(image, left + i * 6 * scale + column * scale + px, top + row * scale + py,
                              colour, 1);
            }
    }
}

// Even-odd test: counts the edges that a ray from the point towards larger u crosses, and an odd
// count means inside. Starting j at the last point closes the outline.
bool InPolygon(float u, float v, const std::vector<std::pair<float, float>>& points) {
    bool inside = false;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const auto [xi, yi] = points[i];
        const auto [xj, yj] = points[j];
        // The first condition rules out horizontal edges, so yj - yi is not zero in the division.
        if ((yi > v) != (yj > v) && u < (xj - xi) * (v - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside;
}

// The corners of a regular polygon, or of a star when `inner` is below 1.
std::vector<std::pair<float, float>> Corners(int count, float radius, float inner = 1) {
    std::vector<std::pair<float, float>> points;
    // A star needs an outer and an inner corner for each point, so five points make ten corners.
    const int total = inner < 1 ? count * 2 : count;
    for (int i = 0; i < total; ++i) {
        // Starts at the top, since y grows downwards, and goes round clockwise. Four corners
        // therefore give a diamond standing on its tip, not an upright square.
        const float angle = -std::numbers::pi_v<float> / 2 + 2 * std::numbers::pi_v<float> * i / total;
        // Odd corners are pulled in: radius 0.47 with inner 0.45 puts them at 0.2115 from the
        // centre.
        const float r = (inner < 1 && i % 2) ? radius * inner : radius;
        points.emplace_back(0.5f + r * std::cos(angle), 0.5f + r * std::sin(angle));
    }
    return points;
}

// Zero alpha everywhere, so whatever is not painted stays transparent.
Platform::ImageData Blank() {
    return {Size, Size, std::vector<std::uint8_t>(static_cast<std::size_t>(Size * Size * 4), 0)};
}

} // namespace

std::string PictureLetters(std::string_view name) {
    // Begins with one empty word so that back() is valid from the first character. A separator
    // opens a new word only after a filled one, so runs of separators add nothing: "hot  dog!"
    // becomes HOT, DOG and an empty word, which is removed below, and yields "HD".
    std::vector<std::string> words(1);
    for (const char c : name) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            words.back() += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        else if (!words.back().empty())
            words.emplace_back();
    }
    if (words.back().empty()) words.pop_back();
    // Reached when the name has no letter or digit at all, so the result is at least one character
    // long.
    if (words.empty()) return "?";
    if (words.size() >= 2) return std::string{words[0][0], words[1][0]};
    // A one-letter word yields a single letter, as substr stops at the end.
    return words[0].substr(0, 2);
}

std::vector<std::uint8_t> ElementPicture(std::string_view name) {
    Platform::ImageData image = Blank();
    const Rgb colour = ColourOf(name);
    // The darker disc goes down first and shows as a rim around the next one, which is smaller and
    // sits 0.03 higher. The rim is 0.02 thick at the top and 0.08 at the bottom.
    Paint(image, Shade(colour, 0.6f), [](float u, float v) {
        return (u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f) <= 0.47f * 0.47f;
    });
    Paint(image, colour, [](float u, float v) {
        return (u - 0.5f) * (u - 0.5f) + (v - 0.47f) * (v - 0.47f) <= 0.42f * 0.42f;
    });
    const std::string letters = PictureLetters(name);
    // Two letters at scale 7 are 77 pixels wide and a single one at scale 9 is 45, so both fit
    // inside the disc.
    const int scale = letters.size() > 1 ? 7 : 9;
    // The dark copy must be painted before the white one, which covers it except for a shadow 3
    // pixels to the right and 5 down.
    PaintLetters(image, letters, scale, Shade(colour, 0.35f), 3, 3);
    PaintLetters(image, letters, scale, {1, 1, 1}, 0, -2);
    return Platform::EncodePng(image);
}

std::vector<std::uint8_t> CategoryPicture(std::string_view name) {
    Platform::ImageData image = Blank();
    const std::uint32_t hash = HashOf(name);
    const Rgb colour = ColourOf(name);
    // The radius is captured by value, because the returned test outlives this call.
    const auto circle = [](float radius) {
        return [radius](float u, float v) {
            return (u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f) <= radius * radius;
        };
    };
    // The test owns its corners: the list from Corners is a temporary and is moved into it.
    const auto polygon = [](std::vector<std::pair<float, float>> points) {
        return [points = std::move(points)](float u, float v) { return InPolygon(u, v, points); };
    };
    // As 360 is a multiple of 8, names that share a hue in ColourOf also share a shape here.
    switch (hash % 8) {
    case 0:
        Paint(image, colour, circle(0.42f));
        break;
    case 1:
        Paint(image, colour, polygon(Corners(3, 0.46f)));
        break;
    case 2:
        Paint(image, colour, polygon(Corners(4, 0.46f)));
        break;
    case 3:
        Paint(image, colour, polygon(Corners(5, 0.47f, 0.45f)));
        break;
    case 4:
        Paint(image, colour, polygon(Corners(6, 0.44f)));
        break;
    case 5:
        // Two crossing bars, each 0.28 wide and 0.84 long, joined into a plus sign.
        Paint(image, colour, [](float u, float v) {
            return (std::fabs(u - 0.5f) < 0.14f && std::fabs(v - 0.5f) < 0.42f) ||
                   (std::fabs(v - 0.5f) < 0.14f && std::fabs(u - 0.5f) < 0.42f);
        });
        break;
    case 6:
        // A ring: the squared distance must lie between those of the inner and outer radius, which
        // saves a square root.
        Paint(image, colour, [](float u, float v) {
            const float d = (u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f);
            return d <= 0.43f * 0.43f && d >= 0.25f * 0.25f;
        });
        break;
    default:
        Paint(image, colour,
              [](float u, float v) { return std::fabs(u - 0.5f) < 0.38f && std::fabs(v - 0.5f) < 0.38f; });
        break;
    }
    // The category's initial on the glyph, so two categories of one shape still differ.
    const std::string initial = PictureLetters(name).substr(0, 1);
    PaintLetters(image, initial, 6, Shade(colour, 0.35f), 0, 6);
    return Platform::EncodePng(image);
}

} // namespace Local
