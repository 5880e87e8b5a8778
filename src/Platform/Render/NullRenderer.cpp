/*
 * Stands in for a real renderer by noting calls instead of drawing them. BeginFrame empties the
 * call list and the clip stack, the drawing methods append entries stamped with the clip in force,
 * and EndFrame counts the frame. Textures are bare sizes, and text sizes come from
 * EstimateTextSize.
 */
#include "Platform/Render/NullRenderer.h"

#include <algorithm>
#include <cmath>

#include "Platform/Render/TextEstimate.h"

namespace Platform {
namespace {

class NullTexture final : public Texture {
public:
    NullTexture(int width, int height) : _width(width), _height(height) {}
    int Width() const override { return _width; }
    int Height() const override { return _height; }

private:
    int _width;
    int _height;
};

std::uint8_t Channel(float v) {
    // Clamps before scaling, so out-of-range colours cannot wrap around in a byte: 0.5 gives
    // 127.5, rounded to 128, and 1.2 gives 255.
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
}

} // namespace

void NullRenderer::SetSize(int width, int height) {
    _width = width;
    _height = height;
}

void NullRenderer::BeginFrame(Color clear) {
    _clear = clear;
    _calls.clear();
    // A push left unmatched in one frame does not clip the next.
    _clips.clear();
}

std::optional<Rect> NullRenderer::CurrentClip() const {
    if (_clips.empty()) return std::nullopt;
    return _clips.back();
}

void NullRenderer::FillQuad(const Quad& quad, Color color) {
    _calls.push_back({DrawCall::Kind::FillQuad, quad, color, nullptr, 0, CurrentClip()});
}

void NullRenderer::DrawTexture(const Texture& texture, const Rect&, const Quad& quad, Color tint) {
    // Keeps the texture's address only, so the texture has to outlive any use of the recorded
    // pointer.
    _calls.push_back({DrawCall::Kind::Texture, quad, tint, &texture, 0, CurrentClip()});
}

void NullRenderer::DrawTriangles(const std::vector<Vertex>& vertices, const Texture* texture) {
    // An empty list has no first vertex to take a colour from, so white is recorded.
    const Color first = vertices.empty() ? Color::White() : vertices.front().color;
    _calls.push_back(
        {DrawCall::Kind::Triangles, {}, first, texture, static_cast<int>(vertices.size()), CurrentClip()});
}

void NullRenderer::PushClip(const Rect& screenRect) {
    // Each entry is already cut to the one below it, so the top alone is the effective clip.
    _clips.push_back(_clips.empty() ? screenRect : Rect::Intersect(_clips.back(), screenRect));
}

void NullRenderer::PopClip() {
    if (!_clips.empty()) _clips.pop_back();
}

void NullRenderer::EndFrame() {
    ++_framesEnded;
}

std::shared_ptr<Texture> NullRenderer::CreateTexture(const ImageData& image) {
    ++_texturesCreated;
    return std::make_shared<NullTexture>(image.width, image.height);
}

std::shared_ptr<Texture> NullRenderer::RenderText(const std::string& utf8, const TextStyle& style) {
    if (utf8.empty()) return nullptr;
    ++_textsRendered;
    const Vector2 size = EstimateTextSize(utf8, style);
    // Rounded up to whole pixels so the estimate fits: a width of 10.2 gives 11.
    return std::make_shared<NullTexture>(static_cast<int>(std::ceil(size.x)),
                                         static_cast<int>(std::ceil(size.y)));
}

Vector2 NullRenderer::MeasureText(const std::string& utf8, const TextStyle& style) {
    return EstimateTextSize(utf8, style);
}

std::optional<ImageData> NullRenderer::Capture(const RectInt& rect) {
    if (rect.width <= 0 || rect.height <= 0) return std::nullopt;
    ImageData image{rect.width, rect.height, {}};
    // One pixel is worked out once and repeated; neither the rectangle's position nor the recorded
    // calls affect the result.
    const std::uint8_t pixel[4] = {Channel(_clear.r), Channel(_clear.g), Channel(_clear.b),
                                   Channel(_clear.a)};
    image.rgba.reserve(std::size_t(rect.width) * rect.height * 4);
    for (int i = 0; i < rect.width * rect.height; ++i)
        image.rgba.insert(image.rgba.end(), pixel, pixel + 4);
    return image;
}

int NullRenderer::Count(DrawCall::Kind kind) const {
    return static_cast<int>(
        std::count_if(_calls.begin(), _calls.end(), [&](const DrawCall& c) { return c.kind == kind; }));
}

} // namespace Platform
