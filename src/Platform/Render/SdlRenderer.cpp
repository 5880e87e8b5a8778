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
        return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
    };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

std::shared_ptr<SDL_Renderer> Share(SDL_Renderer* renderer) {
    if (!renderer) return nullptr;
    return {renderer, SdlDeleter{}};
}

} // namespace

std::size_t SdlRenderer::TextKeyHash::operator()(const TextKey& k) const {
    return std::hash<std::string>{}(k.text) ^ (static_cast<std::size_t>(k.pixelSize) << 1) ^
           static_cast<std::size_t>(k.bold);
}

std::unique_ptr<SdlRenderer> SdlRenderer::ForWindow(SDL_Window* window, bool software,
                                                    RendererSettings settings) {
    auto renderer =
        software
            ? nullptr
            : Share(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE));
    if (!renderer) {
        if (!software) Log::Warning("No accelerated renderer ({}); drawing in software", SDL_GetError());
        renderer = Share(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
    }
    if (!renderer) {
        Log::Error("Cannot create a renderer for the window: {}", SDL_GetError());
        return nullptr;
    }
    return std::make_unique<SdlRenderer>(Token{}, nullptr, std::move(renderer), std::move(settings));
}

std::unique_ptr<SdlRenderer> SdlRenderer::Offscreen(int width, int height, RendererSettings settings) {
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
    SDL_SetRenderDrawBlendMode(_renderer.get(), SDL_BLENDMODE_BLEND);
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
    SDL_SetRenderTarget(_renderer.get(), nullptr);
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(_renderer.get(), &width, &height);
    EnsureFrameTexture(width, height);
    _frameWidth = width;
    _frameHeight = height;
    if (_frame) SDL_SetRenderTarget(_renderer.get(), _frame.get());
    _clips.clear();
    ApplyClip();
    const SDL_Color c = ToSdlColor(clear);
    SDL_SetRenderDrawColor(_renderer.get(), c.r, c.g, c.b, c.a);
    SDL_RenderClear(_renderer.get());
    _inFrame = true;
    _frameReady = false;
}

void SdlRenderer::EnsureFrameTexture(int width, int height) {
    if (_frame && width == _frameWidth && height == _frameHeight) return;
    _frame.reset();
    if (width <= 0 || height <= 0) return;
    _frame.reset(SDL_CreateTexture(_renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width,
                                   height));
    if (!_frame) {
        // Drawing straight into the window still works; only reading back after presenting may not.
        ReportOnce(std::string("No frame texture, drawing straight to the output: ") + SDL_GetError());
        return;
    }
    SDL_SetTextureBlendMode(_frame.get(), SDL_BLENDMODE_NONE);
}

void SdlRenderer::EndFrame() {
    if (!_inFrame) return;
    if (!_clips.empty()) {
        ReportOnce("A frame ended with clipping rectangles still pushed");
        _clips.clear();
        ApplyClip();
    }
    if (_frame) {
        SDL_SetRenderTarget(_renderer.get(), nullptr);
        SDL_RenderCopy(_renderer.get(), _frame.get(), nullptr, nullptr);
    }
    SDL_RenderPresent(_renderer.get());
    _inFrame = false;
    _frameReady = true;
}

SDL_FPoint SdlRenderer::ToSdlPoint(Vector2 point) const {
    return {point.x, static_cast<float>(_frameHeight) - point.y};
}

void SdlRenderer::FillQuad(const Quad& quad, Color color) {
    const SDL_Color c = ToSdlColor(color);
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i)
        vertices[i] = {ToSdlPoint(quad.corners[i]), c, {0, 0}};
    static constexpr int indices[6] = {0, 1, 2, 0, 2, 3};
    Geometry(nullptr, vertices, 4, indices, 6);
}

void SdlRenderer::DrawTexture(const Texture& texture, const Rect& uv, const Quad& quad, Color tint) {
    SDL_Texture* handle = HandleOf(texture);
    if (!handle) return;
    const SDL_Color c = ToSdlColor(tint);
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

void SdlRenderer::DrawTriangles(const std::vector<Vertex>& vertices, const Texture* texture) {
    SDL_Texture* handle = texture ? HandleOf(*texture) : nullptr;
    if (texture && !handle) return;
    // A trailing partial triangle has nothing to draw.
    const std::size_t count = vertices.size() - vertices.size() % 3;
    if (count == 0) return;
    std::vector<SDL_Vertex> converted(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Vertex& v = vertices[i];
        converted[i] = {ToSdlPoint(v.position), ToSdlColor(v.color), {v.uv.x, 1 - v.uv.y}};
    }
    Geometry(handle, converted.data(), static_cast<int>(count), nullptr, 0);
}

void SdlRenderer::Geometry(SDL_Texture* texture, const SDL_Vertex* vertices, int count, const int* indices,
                           int indexCount) {
    if (SDL_RenderGeometry(_renderer.get(), texture, vertices, count, indices, indexCount) != 0)
        ReportOnce(std::string("Drawing failed: ") + SDL_GetError());
}

SDL_Texture* SdlRenderer::HandleOf(const Texture& texture) {
    const auto* sdl = dynamic_cast<const SdlTexture*>(&texture);
    if (!sdl) {
        ReportOnce("A texture not made by the SDL renderer was drawn; it is skipped");
        return nullptr;
    }
    return sdl->Handle();
}

void SdlRenderer::PushClip(const Rect& screenRect) {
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
    const SDL_Rect clip{left, _frameHeight - top, std::max(0, right - left), std::max(0, top - bottom)};
    SDL_RenderSetClipRect(_renderer.get(), &clip);
}

std::shared_ptr<Texture> SdlRenderer::CreateTexture(const ImageData& image) {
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
    if (const auto* cached = _texts.Find(key)) return *cached;
    TTF_Font* font = _fonts.Get(style.pixelSize, style.bold);
    if (!font) return nullptr;
    std::shared_ptr<Texture> result;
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
    ImageData image{rect.width, rect.height,
                    std::vector<std::uint8_t>(std::size_t(rect.width) * rect.height * 4)};
    // The rectangle in SDL's rows, which count from the top.
    const int top = _frameHeight - (rect.y + rect.height);
    const SDL_Rect wanted{rect.x, top, rect.width, rect.height};
    const SDL_Rect frame{0, 0, _frameWidth, _frameHeight};
    SDL_Rect inside{};
    if (!SDL_IntersectRect(&wanted, &frame, &inside) || !SDL_RectEquals(&inside, &wanted))
        Log::Warning(
            "Capture of {}x{} at ({}, {}) reaches outside the {}x{} frame; those pixels are transparent",
            rect.width, rect.height, rect.x, rect.y, _frameWidth, _frameHeight);
    if (SDL_RectEmpty(&inside)) return image;

    std::vector<std::uint8_t> pixels(std::size_t(inside.w) * inside.h * 4);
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
        const std::size_t to = (std::size_t(inside.y - top + row) * rect.width + (inside.x - rect.x)) * 4;
        std::memcpy(image.rgba.data() + to, pixels.data() + row * rowBytes, rowBytes);
    }
    return image;
}

void SdlRenderer::ReportOnce(const std::string& message) {
    if (_reported.insert(message).second) Log::Error("{}", message);
}

} // namespace Platform
