#include "Platform/Render/SdlTexture.h"

#include <atomic>

namespace Platform {
namespace {

std::uint64_t NextSerial() {
    static std::atomic<std::uint64_t> next{0};
    return ++next;
}

} // namespace

SdlTexture::SdlTexture(TextureHandle texture, std::weak_ptr<SDL_Renderer> owner, int width, int height)
    : _texture(std::move(texture)), _owner(std::move(owner)), _width(width), _height(height),
      _serial(NextSerial()) {}

SdlTexture::~SdlTexture() {
    // Destroying a renderer frees its textures; freeing one again would touch released memory.
    if (!_owner.expired()) return;
    (void)_texture.release();
    (void)_stretched.texture.release();
    (void)_tinted.texture.release();
}

} // namespace Platform
