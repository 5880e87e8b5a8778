#pragma once
// A picture for images: a part of a shared texture.
#include <memory>

#include "Platform/Math/Vector2.h"
#include "Platform/Render/IRenderer.h"

namespace Platform {

struct Sprite {
    std::shared_ptr<Texture> texture;
    Rect uv{0, 0, 1, 1}; // the part of the texture shown, 0..1, origin bottom left

    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect uv = {0, 0, 1, 1}) {
        return std::make_shared<Sprite>(Sprite{std::move(texture), uv});
    }
    // Size in texture pixels of the part shown.
    Vector2 PixelSize() const {
        if (!texture) return {};
        return {uv.width * static_cast<float>(texture->Width()),
                uv.height * static_cast<float>(texture->Height())};
    }
};

} // namespace Platform
