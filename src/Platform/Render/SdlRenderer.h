#pragma once
// IRenderer over SDL2's renderer, drawing into a window or into memory.
//
// A frame is drawn into a texture of the output's size, then copied to the window and presented, so
// the finished frame stays readable for Capture (screenshots) after EndFrame. In software the output
// itself is memory that stays readable, and the frame is drawn straight into it.
//
// In software (offscreen) an upright quad is drawn on whole pixels, those whose centres it covers,
// and a texture stretches with its linear scale mode; each texture keeps one stretched and one tinted
// copy of itself, the last drawn, which costs memory of the size it is drawn at.
//
// Per frame:  BeginFrame(clear); FillQuad / DrawTexture / DrawTriangles / PushClip..PopClip; EndFrame();
// Screenshot: between frames, Capture({0, 0, Width(), Height()}) reads the last frame, y up.
#include <cstddef>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Platform/Render/FontLibrary.h"
#include "Platform/Render/IRenderer.h"
#include "Platform/Render/LruCache.h"
#include "Platform/Render/SdlHandles.h"

namespace Platform {

class SdlTexture;

struct RendererSettings {
    FontSettings fonts;
    // Rendered lines of text kept for reuse; past this the least recently drawn are released.
    std::size_t textCacheCapacity = 512;
};

class SdlRenderer final : public IRenderer {
    struct Token {
        explicit Token() = default;
    };

public:
    // Draws into the window; software draws on the CPU, as SDL's offscreen video driver needs. Null,
    // with the reason in the log, when SDL cannot make a renderer.
    static std::unique_ptr<SdlRenderer> ForWindow(SDL_Window* window, bool software,
                                                  RendererSettings settings = {});
    // Draws into memory on the CPU; needs no video driver and no display.
    static std::unique_ptr<SdlRenderer> Offscreen(int width, int height, RendererSettings settings = {});

    // Through the factories above; Token keeps it theirs.
    SdlRenderer(Token, SurfaceHandle surface, std::shared_ptr<SDL_Renderer> renderer,
                RendererSettings settings);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    int Width() const override;
    int Height() const override;

    void BeginFrame(Color clear) override;
    void FillQuad(const Quad& quad, Color color) override;
    void DrawTexture(const Texture& texture, const Rect& uv, const Quad& quad, Color tint) override;
    void DrawTriangles(const std::vector<Vertex>& vertices, const Texture* texture) override;
    void PushClip(const Rect& screenRect) override;
    void PopClip() override;
    // Shows the frame; Capture reads it from now on.
    void EndFrame() override;

    std::shared_ptr<Texture> CreateTexture(const ImageData& image) override;
    // Cached by (text, size, bold): drawing the same line every frame renders it once.
    std::shared_ptr<Texture> RenderText(const std::string& utf8, const TextStyle& style) override;
    // Estimated as the null renderer does when no font can be opened.
    Vector2 MeasureText(const std::string& utf8, const TextStyle& style) override;

    // Reads the last frame finished by EndFrame; call it between frames. Pixels of the rectangle that lie
    // outside the frame are transparent black. None for an empty rectangle or before the first frame.
    std::optional<ImageData> Capture(const RectInt& rect) override;

private:
    struct TextKey {
        std::string text;
        int pixelSize = 0;
        bool bold = false;
        bool operator==(const TextKey&) const = default;
    };
    struct TextKeyHash {
        std::size_t operator()(const TextKey& k) const;
    };

    void EnsureFrameTexture(int width, int height);
    void ApplyClip();
    SDL_FPoint ToSdlPoint(Vector2 point) const;
    // The quad as whole pixels of the frame (SDL's rows, from the top) when it is an upright rectangle.
    std::optional<SDL_Rect> PixelRect(const Quad& quad) const;
    // Draws an upright rectangle of the texture with SDL's blitter; false when the quad is not one.
    bool CopyRect(const SdlTexture& texture, const Rect& uv, const Quad& quad, SDL_Color tint);
    // The part of the texture stretched to width x height, kept on the texture; null when SDL should
    // stretch it while drawing.
    SDL_Texture* StretchedCopy(const SdlTexture& texture, const SDL_Rect& source, int width, int height);
    // The part of `from` (the texture or its stretched copy) with the tint applied, kept on the texture.
    SDL_Texture* TintedCopy(const SdlTexture& texture, SDL_Texture* from, const SDL_Rect& source,
                            SDL_Color tint);
    // A new texture of the given size holding the part of `from`, stretched and tinted.
    TextureHandle MakeCopy(SDL_Texture* from, const SDL_Rect& source, int width, int height, SDL_Color tint);
    bool CopyInto(SDL_Texture* copy, SDL_Texture* from, const SDL_Rect& source, SDL_Color tint);
    const SdlTexture* SdlOf(const Texture& texture);
    void Geometry(SDL_Texture* texture, const SDL_Vertex* vertices, int count, const int* indices,
                  int indexCount);
    void ReportOnce(const std::string& message);

    SurfaceHandle _surface; // offscreen target; outlives the renderer drawing into it
    std::shared_ptr<SDL_Renderer> _renderer;
    TextureHandle _frame;
    int _frameWidth = 0;
    int _frameHeight = 0;
    bool _inFrame = false;
    bool _frameReady = false;
    std::vector<Rect> _clips; // effective (intersected) clip of each level
    FontLibrary _fonts;
    LruCache<TextKey, std::shared_ptr<Texture>, TextKeyHash> _texts;
    LruCache<TextKey, Vector2, TextKeyHash> _sizes;
    std::set<std::string> _reported;
    // SDL's software renderer rasterises triangles pixel by pixel and tints slowly: upright rectangles
    // go through its blitter instead, with stretched and tinted copies kept on the textures. A GPU does
    // all of that for free, so there everything stays geometry.
    bool _software = false;
};

} // namespace Platform
