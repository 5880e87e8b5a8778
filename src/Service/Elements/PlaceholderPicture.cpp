/*
 * Draws a grey rounded square by measuring each pixel centre's distance from an inner square and
 * turning it into opacity. The half pixel added to the radius makes a one-pixel soft edge.
 */
#include "Service/Elements/PlaceholderPicture.h"

#include <algorithm>
#include <cmath>

using namespace Platform;

ImageData MakePlaceholderPicture(int size) {
    ImageData image{size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4)};
    const float radius = size * 0.2f;
    const float half = size / 2.f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Distance outside the inner square whose corners the radius rounds.
            const float dx = std::max(std::abs(x + 0.5f - half) - (half - radius), 0.f);
            const float dy = std::max(std::abs(y + 0.5f - half) - (half - radius), 0.f);
            // For size 64 the radius is 12.8: the corner pixel lies about 17.4 out and gets 0, the
            // middle of an edge 12.3 and gets 1.
            const float alpha = std::clamp(radius - std::hypot(dx, dy) + 0.5f, 0.f, 1.f);
            auto* pixel = &image.rgba[(static_cast<std::size_t>(y) * size + x) * 4];
            pixel[0] = pixel[1] = pixel[2] = 205;
            pixel[3] = static_cast<std::uint8_t>(std::lround(255 * alpha));
        }
    }
    return image;
}
