#pragma once
// A picture on the GPU (or in the software renderer) made by one SdlRenderer and drawn only by it.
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

private:
    TextureHandle _texture;
    std::weak_ptr<SDL_Renderer> _owner;
    int _width;
    int _height;
};

} // namespace Platform
