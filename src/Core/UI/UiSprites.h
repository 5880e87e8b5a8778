#pragma once
// The pictures the screen templates share, drawn once per runtime and kept as its service: a rounded
// panel face and its soft shadow (both for sliced images, tinted by the image colour) and a glow.
// Without a renderer (tests drawing nothing) every sprite is none and images fill with their colour.
#include <memory>

#include "Platform/Render/IRenderer.h"
#include "Platform/UI/Sprite.h"

namespace Platform {
class Image;
class SceneObject;
} // namespace Platform

class UiSprites {
public:
    static constexpr float FaceBorder = 48; // texture pixels of a corner of the face
    static constexpr float ShadowBorder = 64;

    std::shared_ptr<Platform::Sprite> face;   // white rounded rectangle
    std::shared_ptr<Platform::Sprite> shadow; // black, blurred rounded rectangle
    std::shared_ptr<Platform::Sprite> glow;   // white disc fading to its rim

    // The sprites of the object's runtime, made on first use.
    static const UiSprites& Of(const Platform::SceneObject& object);

    // A picture drawn pixel by pixel: shade(u, v), u from the left and v from the top, both 0..1,
    // gives the colour.
    template <class Shade> static Platform::ImageData Draw(int width, int height, Shade&& shade) {
        Platform::ImageData image{width, height,
                                  std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const Platform::Color c = shade((x + 0.5f) / width, (y + 0.5f) / height);
                auto* pixel = &image.rgba[(static_cast<std::size_t>(y) * width + x) * 4];
                pixel[0] = Byte(c.r);
                pixel[1] = Byte(c.g);
                pixel[2] = Byte(c.b);
                pixel[3] = Byte(c.a);
            }
        return image;
    }
    // Coverage of a rounded rectangle of half size (hw, hh) and corner radius r at (dx, dy) from its
    // centre, smoothed over `soft` units.
    static float RoundedCoverage(float dx, float dy, float hw, float hh, float r, float soft);

private:
    static std::uint8_t Byte(float v);
};
