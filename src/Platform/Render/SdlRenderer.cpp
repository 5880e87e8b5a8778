/*
 * Draws frames, text and captured images through an SDL renderer, turning y-up screen pixels into
 * SDL's y-down ones. BeginFrame fixes the frame's size, which the flipping and clipping of the
 * following calls depend on, and EndFrame presents the result. An accelerated renderer draws into
 * a frame texture that is then copied to the output; a software one draws straight into the output
 * and handles upright quads as rectangles, with stretched and tinted copies kept per texture. Text
 * textures and text sizes are cached by string and style. Capture works only between EndFrame and
 * the next BeginFrame.
 */
#include "Platform/Render/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Platform/Log/Log.h"
#include "Platform/Render/Png.h"
#include "Platform/Render/SdlTexture.h"
#include "Platform/Render/TextEstimate.h"

namespace Platform {
namespace {

SDL_Color ToSdlColor(Color c) {
    const auto channel = [](float v) {
        // Clamped and rounded, so 0.5 becomes 128 and values outside 0..1 cannot wrap around.
        return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
    };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

std::shared_ptr<SDL_Renderer> Share(SDL_Renderer* renderer) {
    if (!renderer) return nullptr;
    // The deleter has to be given explicitly, as a shared pointer would otherwise call delete.
    // Textures made below receive a copy of this pointer as well.
    return {renderer, SdlDeleter{}};
}

// The name of the OpenGL driver behind an OpenGL renderer (its context is current once made), when it
// is one of Mesa's software rasterisers; none otherwise.
std::optional<std::string> SoftwareOpenGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    // Only the first six letters are compared, so "opengl" and "opengles2" both go on to the
    // driver check.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0)
        return std::nullopt;
    using GetString = const unsigned char* (*)(unsigned int);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int GlRenderer = 0x1F01;
    const auto* name = getString ? reinterpret_cast<const char*>(getString(GlRenderer)) : nullptr;
    if (!name) return std::nullopt;
    // Copied into a string, since the characters belong to the driver.
    const std::string driver = name;
    for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
        if (driver.find(software) != std::string::npos) return driver;
    return std::nullopt;
}

} // namespace

std::size_t SdlRenderer::TextKeyHash::operator()(const TextKey& k) const {
    // Shifting the size leaves the lowest bit to the bold flag: size 32 contributes 64, or 65 when
    // bold.
    return std::hash<std::string>{}(k.text) ^ (static_cast<std::size_t>(k.pixelSize) << 1) ^
           static_cast<std::size_t>(k.bold);
}

std::unique_ptr<SdlRenderer> SdlRenderer::ForWindow(SDL_Window* window, bool software,
                                                    RendererSettings settings) {
    auto renderer =
        software
            ? nullptr
            : Share(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE));
    if (renderer) {
        // OpenGL drawn by the CPU costs several times what SDL's software renderer does (and runs a
        // thread per core): without a GPU, the window is drawn in software too.
        if (const auto driver = SoftwareOpenGl(renderer.get())) {
            Log::Info("OpenGL draws in software ({}); drawing with SDL's software renderer", *driver);
            // SDL allows one renderer per window, so this one must be gone before the software
            // renderer is created.
            renderer.reset();
            software = true;
        }
    } else if (!software) {
        Log::Warning("No accelerated renderer ({}); drawing in software", SDL_GetError());
    }
    if (!renderer) {
        // The window's surface stays plain memory, shown with the system's shared-memory images.
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
        renderer = Share(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
        // The hint was meant for that one creation; from here on SDL goes by its usual setting
        // again.
        SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    }
    if (!renderer) {
        Log::Error("Cannot create a renderer for the window: {}", SDL_GetError());
        return nullptr;
    }
    // No surface is passed, because the pixels drawn into belong to the window.
    return std::make_unique<SdlRenderer>(Token{}, nullptr, std::move(renderer), std::move(settings));
}

std::unique_ptr<SdlRenderer> SdlRenderer::Offscreen(int width, int height, RendererSettings settings) {
    // The software renderer draws into this surface's memory without owning it, so the new object
    // takes both.
    SurfaceHandle surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    auto renderer = surface ? Share(SDL_CreateSoftwareRenderer(surface.get())) : nullptr;
    if (!renderer) {
        Log::Error("Cannot create a {}x{} offscreen renderer: {}", width, height, SDL_GetError());
        return nullptr;
    }
    return std::make_unique<SdlRenderer>(Token{}, std::move(surface), std::move(renderer),
                                         std::move(settings));
}

SdlRenderer::SdlRenderer(Token, SurfaceHandle surface, std::shared_ptr<SDL_Renderer> renderer,
                         RendererSettings settings)
    : _surface(std::move(surface)), _renderer(std::move(renderer)), _fonts(std::move(settings.fonts)),
      _texts(settings.textCacheCapacity), _sizes(settings.textCacheCapacity) {
    // SDL's default overwrites the pixels, which would make translucent fills opaque. The other
    // methods count on blending being on, so FillQuad restores it after switching it off.
    SDL_SetRenderDrawBlendMode(_renderer.get(), SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    // Asks the renderer itself rather than the caller's wish, so fallbacks and offscreen renderers
    // are recognised too. If the query fails, the ordinary path is used.
    _software = SDL_GetRendererInfo(_renderer.get(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlRenderer::~SdlRenderer() = default;

int SdlRenderer::Width() const {
    int w = 0;
    SDL_GetRendererOutputSize(_renderer.get(), &w, nullptr);
    return w;
}

int SdlRenderer::Height() const {
    int h = 0;
    SDL_GetRendererOutputSize(_renderer.get(), nullptr, &h);
    return h;
}

void SdlRenderer::BeginFrame(Color clear) {
    if (_inFrame) ReportOnce("BeginFrame called twice without EndFrame");
    // While a texture is the target, SDL reports that texture's size, so the output has to be the
    // target before its size is asked for.
    SDL_SetRenderTarget(_renderer.get(), nullptr);
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(_renderer.get(), &width, &height);
    // Compares the new size with _frameWidth and _frameHeight, so it must run before they are
    // updated.
    EnsureFrameTexture(width, height);
    _frameWidth = width;
    _frameHeight = height;
    if (_frame) SDL_SetRenderTarget(_renderer.get(), _frame.get());
    // Clips left over from an earlier frame are dropped. This comes after the target is chosen,
    // since changing the target also changes SDL's clip.
    _clips.clear();
    ApplyClip();
    const SDL_Color c = ToSdlColor(clear);
    SDL_SetRenderDrawColor(_renderer.get(), c.r, c.g, c.b, c.a);
    SDL_RenderClear(_renderer.get());
    _inFrame = true;
    // Refuses Capture until EndFrame has finished this frame.
    _frameReady = false;
}

void SdlRenderer::EnsureFrameTexture(int width, int height) {
    // In software the output is a surface in memory that presenting leaves as it is: the frame is
    // drawn straight into it, without a second full-screen buffer and a copy.
    if (_software) return;
    if (_frame && width == _frameWidth && height == _frameHeight) return;
    // The old texture has the wrong size. With an empty output none replaces it, and drawing goes
    // to the output directly.
    _frame.reset();
    if (width <= 0 || height <= 0) return;
    _frame.reset(SDL_CreateTexture(_renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width,
                                   height));
    if (!_frame) {
        // Drawing straight into the window still works; only reading back after presenting may not.
        ReportOnce(std::string("No frame texture, drawing straight to the output: ") + SDL_GetError());
        return;
    }
    // EndFrame's copy should replace the output's pixels; with blending, a translucent clear
    // colour would let old contents show through.
    SDL_SetTextureBlendMode(_frame.get(), SDL_BLENDMODE_NONE);
}

void SdlRenderer::EndFrame() {
    // Without a matching BeginFrame there is nothing to present.
    if (!_inFrame) return;
    if (!_clips.empty()) {
        ReportOnce("A frame ended with clipping rectangles still pushed");
        _clips.clear();
        ApplyClip();
    }
    if (_frame) {
        // The frame texture must stop being the target before it can be copied to the output.
        SDL_SetRenderTarget(_renderer.get(), nullptr);
        SDL_RenderCopy(_renderer.get(), _frame.get(), nullptr, nullptr);
    }
    SDL_RenderPresent(_renderer.get());
    _inFrame = false;
    _frameReady = true;
}

SDL_FPoint SdlRenderer::ToSdlPoint(Vector2 point) const {
    // In a frame 1920 pixels high, y = 100 becomes 1820.
    return {point.x, static_cast<float>(_frameHeight) - point.y};
}

std::optional<SDL_Rect> SdlRenderer::PixelRect(const Quad& quad) const {
    // Corners run bottom-left, top-left, top-right, bottom-right; only an upright, unmirrored
    // rectangle qualifies.
    const auto same = [](float a, float b) { return std::abs(a - b) < 1e-3f; };
    const Vector2* c = quad.corners;
    if (!same(c[0].x, c[1].x) || !same(c[2].x, c[3].x) || !same(c[0].y, c[3].y) || !same(c[1].y, c[2].y))
        return std::nullopt;
    // A quad with its right edge left of its left edge is mirrored, which a plain rectangle cannot
    // express; one without width or height is refused as well.
    if (c[3].x <= c[0].x || c[1].y <= c[0].y) return std::nullopt;
    // The pixels whose centres lie inside, edges half open, as the triangle rasteriser covers them.
    const auto first = [](float edge) { return static_cast<int>(std::ceil(edge - 0.5f)); };
    const SDL_FPoint topLeft = ToSdlPoint(c[1]), bottomRight = ToSdlPoint(c[3]);
    // Edges at 10.2 and 20.7 give 10 and 21, so pixels 10 to 20 are covered. Quads that share an
    // edge get the same number for it, leaving neither a gap nor an overlap.
    const int left = first(topLeft.x), right = first(bottomRight.x);
    const int top = first(topLeft.y), bottom = first(bottomRight.y);
    // The size can be zero although the quad has an area: edges at 10.6 and 11.4 both give 11, as
    // no pixel centre lies between them. Callers treat that as nothing to draw.
    return SDL_Rect{left, top, right - left, bottom - top};
}

void SdlRenderer::FillQuad(const Quad& quad, Color color) {
    const SDL_Color c = ToSdlColor(color);
    // Accelerated renderers, and quads that are rotated, skewed or mirrored, go on to the two
    // triangles below.
    if (const auto rect = _software ? PixelRect(quad) : std::nullopt) {
        // Rectangles go through SDL's rectangle fill, far cheaper than its triangle rasteriser; an
        // opaque one needs no blending, which SDL would do anyway.
        if (rect->w <= 0 || rect->h <= 0) return;
        SDL_SetRenderDrawColor(_renderer.get(), c.r, c.g, c.b, c.a);
        if (c.a == 255) SDL_SetRenderDrawBlendMode(_renderer.get(), SDL_BLENDMODE_NONE);
        const int filled = SDL_RenderFillRect(_renderer.get(), &*rect);
        if (c.a == 255) SDL_SetRenderDrawBlendMode(_renderer.get(), SDL_BLENDMODE_BLEND);
        if (filled != 0) ReportOnce(std::string("Drawing failed: ") + SDL_GetError());
        return;
    }
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i)
        vertices[i] = {ToSdlPoint(quad.corners[i]), c, {0, 0}};
    // Two triangles that share the diagonal from bottom left to top right.
    static constexpr int indices[6] = {0, 1, 2, 0, 2, 3};
    Geometry(nullptr, vertices, 4, indices, 6);
}

void SdlRenderer::DrawTexture(const Texture& texture, const Rect& uv, const Quad& quad, Color tint) {
    const SdlTexture* sdl = SdlOf(texture);
    if (!sdl) return;
    SDL_Texture* handle = sdl->Handle();
    const SDL_Color c = ToSdlColor(tint);
    // True means the quad is dealt with, even if nothing was visible; false leaves it to the
    // triangles.
    if (CopyRect(*sdl, uv, quad, c)) return;
    // Corners run bottom-left, top-left, top-right, bottom-right; SDL's texture v grows downwards.
    const SDL_FPoint uvs[4] = {{uv.xMin(), 1 - uv.yMin()},
                               {uv.xMin(), 1 - uv.yMax()},
                               {uv.xMax(), 1 - uv.yMax()},
                               {uv.xMax(), 1 - uv.yMin()}};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i)
        vertices[i] = {ToSdlPoint(quad.corners[i]), c, uvs[i]};
    static constexpr int indices[6] = {0, 1, 2, 0, 2, 3};
    Geometry(handle, vertices, 4, indices, 6);
}

bool SdlRenderer::CopyRect(const SdlTexture& texture, const Rect& uv, const Quad& quad, SDL_Color tint) {
    const auto pixels = _software ? PixelRect(quad) : std::nullopt;
    // A mirrored or empty uv range cannot be given as a source rectangle, so the triangles take
    // it.
    if (!pixels || uv.width <= 0 || uv.height <= 0) return false;
    // The quad covers no pixel centre, so it counts as drawn.
    if (pixels->w <= 0 || pixels->h <= 0) return true;
    SDL_Texture* handle = texture.Handle();
    // The part of the texture in its pixels, rows from the top.
    const float w = static_cast<float>(texture.Width()), h = static_cast<float>(texture.Height());
    // For a texture of 200x100, u from 0.25 to 0.75 gives columns 50 to 150, and v from 0 to 0.25,
    // the bottom quarter, gives rows 75 to 100.
    const int left = static_cast<int>(std::lround(uv.xMin() * w));
    const int right = static_cast<int>(std::lround(uv.xMax() * w));
    const int top = static_cast<int>(std::lround((1 - uv.yMax()) * h));
    const int bottom = static_cast<int>(std::lround((1 - uv.yMin()) * h));
    SDL_Rect source{left, top, right - left, bottom - top};
    // A part that rounds to no pixels at all can still be sampled by the triangles.
    if (source.w <= 0 || source.h <= 0) return false;
    // A quad the size of the part, give or take rounding, is drawn one to one (text, say).
    SDL_Rect target = *pixels;
    // For example, a 50-pixel part on a quad from 10.498 to 60.503 would cover 51 pixels; the
    // width is set back to 50, so the part is not stretched by one pixel.
    if (std::abs(quad.corners[3].x - quad.corners[0].x - static_cast<float>(source.w)) < 0.01f)
        target.w = source.w;
    if (std::abs(quad.corners[1].y - quad.corners[0].y - static_cast<float>(source.h)) < 0.01f)
        target.h = source.h;
    if (source.w != target.w || source.h != target.h) {
        // Null means there is no copy to use yet; the original handle and source stay, and SDL
        // stretches during the draw. With a copy, source and target have equal sizes, which the
        // tinting below requires.
        if (SDL_Texture* stretched = StretchedCopy(texture, source, target.w, target.h)) {
            handle = stretched;
            source = {0, 0, target.w, target.h};
        }
    }
    // SDL blends a tinted texture several times slower than a plain one; a tinted copy, made again
    // only when the tint changes, costs less even when it changes every frame.
    const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255;
    if (tinted && source.w == target.w && source.h == target.h) {
        // Only the part inside the frame is tinted.
        const SDL_Rect frame{0, 0, _frameWidth, _frameHeight};
        SDL_Rect visible{};
        // Nothing of the target lies inside the frame, so there is nothing to draw.
        if (!SDL_IntersectRect(&target, &frame, &visible)) return true;
        // The source moves with the part cut off: a target at x = -20 with width 100 shows 80
        // pixels, starting 20 pixels into the source.
        source = {source.x + visible.x - target.x, source.y + visible.y - target.y, visible.w, visible.h};
        target = visible;
        if (SDL_Texture* copy = TintedCopy(texture, handle, source, tint)) {
            handle = copy;
            source = {0, 0, target.w, target.h};
            // The copy already holds the tint; leaving it set would apply it a second time below.
            tint = {255, 255, 255, 255};
        }
    }
    // Set for each draw, white included, because the handle keeps the values of its last use, and
    // CopyInto leaves its own behind.
    SDL_SetTextureColorMod(handle, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(handle, tint.a);
    if (SDL_RenderCopy(_renderer.get(), handle, &source, &target) != 0)
        ReportOnce(std::string("Drawing failed: ") + SDL_GetError());
    return true;
}

SDL_Texture* SdlRenderer::StretchedCopy(const SdlTexture& texture, const SDL_Rect& source, int width,
                                        int height) {
    SdlTexture::Copy& stretched = texture.StretchedCopy();
    // The texture's record holds one source and size. It is kept even when making the copy fails,
    // so the next request with the same size tries again.
    const bool sameSize =
        SDL_RectEquals(&stretched.source, &source) && stretched.width == width && stretched.height == height;
    if (sameSize && stretched.texture) return stretched.texture.get();
    // The tinted copy may have been made from the stretched one.
    texture.TintedCopy().texture.reset();
    if (!sameSize) {
        // A size seen for the first time may be an animation passing through: SDL stretches it this
        // once, and a copy is made when the next frame asks for it again.
        stretched = {texture.Handle(), source, width, height, {255, 255, 255, 255}, nullptr};
        return nullptr;
    }
    // White leaves the colours as they are; tinting is a separate step with its own copy.
    stretched.texture = MakeCopy(texture.Handle(), source, width, height, {255, 255, 255, 255});
    return stretched.texture.get();
}

SDL_Texture* SdlRenderer::TintedCopy(const SdlTexture& texture, SDL_Texture* from, const SDL_Rect& source,
                                     SDL_Color tint) {
    SdlTexture::Copy& tinted = texture.TintedCopy();
    // The source texture is recognised by its address. That is why StretchedCopy drops the tinted
    // copy when it replaces its own: a new texture could be given a freed one's address.
    const bool sameSource = tinted.from == from && SDL_RectEquals(&tinted.source, &source);
    const bool sameTint = tinted.tint.r == tint.r && tinted.tint.g == tint.g && tinted.tint.b == tint.b &&
                          tinted.tint.a == tint.a;
    if (tinted.texture && sameSource && sameTint) return tinted.texture.get();
    // A different source may need another size, so a new texture is made; when only the tint
    // differs, the existing one is painted over.
    if (!tinted.texture || !sameSource) {
        tinted = {from, source, source.w, source.h, tint, MakeCopy(from, source, source.w, source.h, tint)};
        return tinted.texture.get();
    }
    tinted.tint = tint;
    // A copy that could not be repainted is dropped, so it is not mistaken for one with the new
    // tint. CopyRect then has SDL apply the tint itself.
    if (!CopyInto(tinted.texture.get(), from, source, tint)) tinted.texture.reset();
    return tinted.texture.get();
}

TextureHandle SdlRenderer::MakeCopy(SDL_Texture* from, const SDL_Rect& source, int width, int height,
                                    SDL_Color tint) {
    // Target access is required, as CopyInto draws into this texture.
    TextureHandle copy(SDL_CreateTexture(_renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                         width, height));
    if (!copy || !CopyInto(copy.get(), from, source, tint)) return nullptr;
    // The copy carries the source's alpha, which takes effect only when the copy is blended onto
    // the frame.
    SDL_SetTextureBlendMode(copy.get(), SDL_BLENDMODE_BLEND);
    return copy;
}

bool SdlRenderer::CopyInto(SDL_Texture* copy, SDL_Texture* from, const SDL_Rect& source, SDL_Color tint) {
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(from, &blend);
    // Copies are made in the middle of a frame, so the current target is remembered and put back
    // afterwards.
    SDL_Texture* drawing = SDL_GetRenderTarget(_renderer.get());
    SDL_SetRenderTarget(_renderer.get(), copy);
    // Replaces the copy's pixels, alpha included; blending applies when the copy is drawn.
    SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(from, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(from, tint.a);
    // Without a target rectangle the whole copy is filled, so the part is stretched whenever the
    // sizes differ.
    const bool copied = SDL_RenderCopy(_renderer.get(), from, &source, nullptr) == 0;
    SDL_SetTextureBlendMode(from, blend);
    SDL_SetRenderTarget(_renderer.get(), drawing);
    // Switching targets disturbs SDL's clip, so the one on top of the stack is set again for the
    // rest of the frame.
    ApplyClip();
    return copied;
}

void SdlRenderer::DrawTriangles(const std::vector<Vertex>& vertices, const Texture* texture) {
    const SdlTexture* sdl = texture ? SdlOf(*texture) : nullptr;
    // A foreign texture skips the call altogether; with a null handle the triangles would come out
    // in flat colour.
    if (texture && !sdl) return;
    SDL_Texture* handle = sdl ? sdl->Handle() : nullptr;
    // A trailing partial triangle has nothing to draw.
    const std::size_t count = vertices.size() - vertices.size() % 3;
    // Of 8 vertices 6 are used; with fewer than 3 nothing is left.
    if (count == 0) return;
    std::vector<SDL_Vertex> converted(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Vertex& v = vertices[i];
        // SDL's v runs downwards, so a v of 0.25 becomes 0.75.
        converted[i] = {ToSdlPoint(v.position), ToSdlColor(v.color), {v.uv.x, 1 - v.uv.y}};
    }
    // Without indices SDL takes the vertices in order, three per triangle.
    Geometry(handle, converted.data(), static_cast<int>(count), nullptr, 0);
}

void SdlRenderer::Geometry(SDL_Texture* texture, const SDL_Vertex* vertices, int count, const int* indices,
                           int indexCount) {
    if (SDL_RenderGeometry(_renderer.get(), texture, vertices, count, indices, indexCount) != 0)
        ReportOnce(std::string("Drawing failed: ") + SDL_GetError());
}

const SdlTexture* SdlRenderer::SdlOf(const Texture& texture) {
    const auto* sdl = dynamic_cast<const SdlTexture*>(&texture);
    if (!sdl) ReportOnce("A texture not made by the SDL renderer was drawn; it is skipped");
    return sdl;
}

void SdlRenderer::PushClip(const Rect& screenRect) {
    // The first push is cut to the frame, and later ones to the clip before them, so the top entry
    // is the whole effective clip and popping brings back the previous one.
    const Rect current = _clips.empty() ? Rect{0, 0, float(_frameWidth), float(_frameHeight)} : _clips.back();
    _clips.push_back(Rect::Intersect(current, screenRect));
    ApplyClip();
}

void SdlRenderer::PopClip() {
    if (_clips.empty()) {
        ReportOnce("PopClip without PushClip");
        return;
    }
    _clips.pop_back();
    ApplyClip();
}

void SdlRenderer::ApplyClip() {
    if (_clips.empty()) {
        SDL_RenderSetClipRect(_renderer.get(), nullptr);
        return;
    }
    // Rounded edges, so that clips which share an edge share a pixel boundary too.
    const Rect& r = _clips.back();
    const int left = static_cast<int>(std::lround(r.xMin()));
    const int right = static_cast<int>(std::lround(r.xMax()));
    const int bottom = static_cast<int>(std::lround(r.yMin()));
    const int top = static_cast<int>(std::lround(r.yMax()));
    // The top edge is measured from the frame's top: in a frame 1920 high, a clip from y = 100 to
    // 300 starts at row 1620 and is 200 high. The sizes are kept from going negative if the edges
    // are crossed.
    const SDL_Rect clip{left, _frameHeight - top, std::max(0, right - left), std::max(0, top - bottom)};
    SDL_RenderSetClipRect(_renderer.get(), &clip);
}

std::shared_ptr<Texture> SdlRenderer::CreateTexture(const ImageData& image) {
    // SDL_UpdateTexture reads height rows of width * 4 bytes, so a shorter buffer would be read
    // past its end.
    if (!IsWellFormed(image)) {
        Log::Error("Cannot make a texture of a malformed {}x{} image with {} bytes", image.width,
                   image.height, image.rgba.size());
        return nullptr;
    }
    TextureHandle texture(SDL_CreateTexture(_renderer.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                            image.width, image.height));
    if (!texture || SDL_UpdateTexture(texture.get(), nullptr, image.rgba.data(), image.width * 4) != 0) {
        Log::Error("Cannot make a {}x{} texture: {}", image.width, image.height, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    return std::make_shared<SdlTexture>(std::move(texture), _renderer, image.width, image.height);
}

std::shared_ptr<Texture> SdlRenderer::RenderText(const std::string& utf8, const TextStyle& style) {
    if (utf8.empty()) return nullptr;
    TextKey key{utf8, style.pixelSize, style.bold};
    // Find returns null only for an unknown key. A stored null texture is an earlier failure and
    // is returned as such.
    if (const auto* cached = _texts.Find(key)) return *cached;
    TTF_Font* font = _fonts.Get(style.pixelSize, style.bold);
    // A missing font is not cached, so the next call asks for it again.
    if (!font) return nullptr;
    std::shared_ptr<Texture> result;
    // White glyphs take on exactly the tint they are drawn with.
    const SurfaceHandle surface(TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255}));
    TextureHandle texture(surface ? SDL_CreateTextureFromSurface(_renderer.get(), surface.get()) : nullptr);
    if (texture) {
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
        result = std::make_shared<SdlTexture>(std::move(texture), _renderer, surface->w, surface->h);
    } else {
        Log::Error("Cannot render the text \"{}\": {}", utf8, surface ? SDL_GetError() : TTF_GetError());
    }
    // A failure is cached as well, so it is reported once rather than every frame.
    return _texts.Insert(std::move(key), std::move(result));
}

Vector2 SdlRenderer::MeasureText(const std::string& utf8, const TextStyle& style) {
    TextKey key{utf8, style.pixelSize, style.bold};
    if (const auto* cached = _sizes.Find(key)) return *cached;
    TTF_Font* font = _fonts.Get(style.pixelSize, style.bold);
    int w = 0, h = 0;
    // The estimate is not stored, so a later call can still get the real size.
    if (!font || TTF_SizeUTF8(font, utf8.c_str(), &w, &h) != 0) return EstimateTextSize(utf8, style);
    return _sizes.Insert(std::move(key), Vector2(static_cast<float>(w), static_cast<float>(h)));
}

std::optional<ImageData> SdlRenderer::Capture(const RectInt& rect) {
    if (rect.width <= 0 || rect.height <= 0) {
        Log::Error("Cannot capture an empty {}x{} rectangle", rect.width, rect.height);
        return std::nullopt;
    }
    if (!_frameReady) {
        Log::Error("Cannot capture: no finished frame (capture between EndFrame and BeginFrame)");
        return std::nullopt;
    }
    // The buffer starts out as zeros, so pixels that are never read stay transparent.
    ImageData image{rect.width, rect.height,
                    std::vector<std::uint8_t>(std::size_t(rect.width) * rect.height * 4)};
    // The rectangle in SDL's rows, which count from the top.
    const int top = _frameHeight - (rect.y + rect.height);
    // In a frame 1920 high, a rectangle with y = 100 and height 50 starts at row 1770.
    const SDL_Rect wanted{rect.x, top, rect.width, rect.height};
    const SDL_Rect frame{0, 0, _frameWidth, _frameHeight};
    SDL_Rect inside{};
    if (!SDL_IntersectRect(&wanted, &frame, &inside) || !SDL_RectEquals(&inside, &wanted))
        Log::Warning(
            "Capture of {}x{} at ({}, {}) reaches outside the {}x{} frame; those pixels are transparent",
            rect.width, rect.height, rect.x, rect.y, _frameWidth, _frameHeight);
    // Entirely outside the frame, the rectangle gives a fully transparent image rather than a
    // failure.
    if (SDL_RectEmpty(&inside)) return image;

    std::vector<std::uint8_t> pixels(std::size_t(inside.w) * inside.h * 4);
    // The output need not keep its contents after presenting, so the frame texture is read when
    // there is one.
    if (_frame) SDL_SetRenderTarget(_renderer.get(), _frame.get());
    const int read =
        SDL_RenderReadPixels(_renderer.get(), &inside, SDL_PIXELFORMAT_RGBA32, pixels.data(), inside.w * 4);
    SDL_SetRenderTarget(_renderer.get(), nullptr);
    if (read != 0) {
        Log::Error("Cannot read the frame's pixels: {}", SDL_GetError());
        return std::nullopt;
    }
    const std::size_t rowBytes = std::size_t(inside.w) * 4;
    for (int row = 0; row < inside.h; ++row) {
        // Places the row where it belongs in the requested rectangle: with rect.x = -10 and a
        // width of 100, the first row read starts at byte (0 * 100 + 10) * 4 = 40.
        const std::size_t to = (std::size_t(inside.y - top + row) * rect.width + (inside.x - rect.x)) * 4;
        std::memcpy(image.rgba.data() + to, pixels.data() + row * rowBytes, rowBytes);
    }
    return image;
}

void SdlRenderer::ReportOnce(const std::string& message) {
    // The insertion succeeds only for a message not seen before, so a fault repeated in each frame
    // fills one log line; messages with different SDL errors are logged separately.
    if (_reported.insert(message).second) Log::Error("{}", message);
}

} // namespace Platform
