#pragma once
// A picture on the GPU (or in the software renderer) made by one SdlRenderer and drawn only by it.
#include <cstdint>
#include <memory>

#include "Platform/Render/IRenderer.h"
#include "Platform/Render/SdlHandles.h"

namespace Platform {

class SdlTexture final : public Texture {
public:
    // The texture belongs to owner; once the renderer is gone, SDL has already released it.
    SdlTexture(TextureHandle texture, std::weak_ptr<SDL_Renderer> owner, int width, int height);
    ~SdlTexture() override;
    SdlTexture(const SdlTexture&) = delete;
    SdlTexture& operator=(const SdlTexture&) = delete;

    int Width() const override { return _width; }
    int Height() const override { return _height; }
    SDL_Texture* Handle() const { return _texture.get(); }
    // Unique among the textures of a run: a new texture at a freed one's address is told apart.
    std::uint64_t Serial() const { return _serial; }

    // Copies of a part of the texture made by the renderer that draws it: stretched to one size, so
    // that a picture drawn larger or smaller than itself frame after frame is stretched once, and
    // with one tint applied, which SDL blends much faster than a tint applied while drawing.
    struct Copy {
        const SDL_Texture* from = nullptr; // the texture or its stretched copy
        SDL_Rect source{};
        int width = 0;
        int height = 0;
        SDL_Color tint{255, 255, 255, 255};
        TextureHandle texture;
    };
    Copy& StretchedCopy() const { return _stretched; }
    Copy& TintedCopy() const { return _tinted; }

private:
    TextureHandle _texture;
    mutable Copy _stretched;
    mutable Copy _tinted;
    std::weak_ptr<SDL_Renderer> _owner;
    int _width;
    int _height;
    std::uint64_t _serial;
};

} // namespace Platform
