#pragma once
// Owning handles for SDL objects and subsystems, so every SDL resource is released exactly once.
#include <memory>

#include <SDL.h>
#include <SDL_ttf.h>

namespace Platform {

struct SdlDeleter {
    void operator()(SDL_Window* p) const { SDL_DestroyWindow(p); }
    void operator()(SDL_Renderer* p) const { SDL_DestroyRenderer(p); }
    void operator()(SDL_Texture* p) const { SDL_DestroyTexture(p); }
    void operator()(SDL_Surface* p) const { SDL_FreeSurface(p); }
    void operator()(SDL_RWops* p) const { SDL_RWclose(p); }
    void operator()(TTF_Font* p) const { TTF_CloseFont(p); }
};

using WindowHandle = std::unique_ptr<SDL_Window, SdlDeleter>;
using RendererHandle = std::unique_ptr<SDL_Renderer, SdlDeleter>;
using TextureHandle = std::unique_ptr<SDL_Texture, SdlDeleter>;
using SurfaceHandle = std::unique_ptr<SDL_Surface, SdlDeleter>;
using RwHandle = std::unique_ptr<SDL_RWops, SdlDeleter>;
using FontHandle = std::unique_ptr<TTF_Font, SdlDeleter>;

// Keeps SDL subsystems initialised while it lives; SDL counts nested initialisations.
class SdlSubsystem {
public:
    explicit SdlSubsystem(Uint32 flags) : _flags(SDL_InitSubSystem(flags) == 0 ? flags : 0) {}
    ~SdlSubsystem() {
        if (_flags) SDL_QuitSubSystem(_flags);
    }
    SdlSubsystem(const SdlSubsystem&) = delete;
    SdlSubsystem& operator=(const SdlSubsystem&) = delete;
    bool Ready() const { return _flags != 0; }

private:
    Uint32 _flags;
};

} // namespace Platform
