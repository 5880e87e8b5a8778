#pragma once
// A font-free guess at the size of a line of text, for renderers that draw no glyphs: half the pixel
// size per character, one pixel size high.
#include <string_view>

#include "Platform/Render/IRenderer.h"

namespace Platform {

inline Vector2 EstimateTextSize(std::string_view utf8, const TextStyle& style) {
    int characters = 0;
    for (const char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters; // skip continuation bytes
    return {0.5f * static_cast<float>(style.pixelSize) * static_cast<float>(characters),
            static_cast<float>(style.pixelSize)};
}

} // namespace Platform
