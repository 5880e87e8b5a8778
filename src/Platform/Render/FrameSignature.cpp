/*
 * Turns a frame's draw calls into a flat list of 32-bit words and uses that list to decide whether
 * the frame has to be drawn at all. Each drawing method writes a tag and then its arguments
 * through the Put overloads, which break them down to single words. The skipper expects its Start
 * first, then the whole frame drawn into the signature it returns, then MustDraw, which compares
 * the words with those kept from the last drawn frame.
 */
#include "Platform/Render/FrameSignature.h"

#include <bit>

#include "Platform/Render/SdlTexture.h"

namespace Platform {
namespace {

enum class Call : std::uint32_t { Begin = 1, Fill, Texture, Triangles, PushClip, PopClip, End };

// The SDL renderer's serial; other renderers' textures by their address.
std::uint64_t Identity(const Texture* texture) {
    if (const auto* sdl = dynamic_cast<const SdlTexture*>(texture)) return sdl->Serial();
    // Null ends up here too and gives 0, so untextured triangles have an identity of their own.
    return reinterpret_cast<std::uintptr_t>(texture);
}

} // namespace

void FrameSignature::Start(IRenderer& target) {
    _target = &target;
    _calls.clear();
}

int FrameSignature::Width() const {
    return _target ? _target->Width() : 0;
}

int FrameSignature::Height() const {
    return _target ? _target->Height() : 0;
}

void FrameSignature::Put(std::uint64_t value) {
    // Low half first: 0x100000002 is written as 2, then 1.
    Put(static_cast<std::uint32_t>(value));
    Put(static_cast<std::uint32_t>(value >> 32));
}

void FrameSignature::Put(float value) {
    // Compares bits, not values: 0 and -0 count as different, which at worst draws a frame again.
    Put(std::bit_cast<std::uint32_t>(value));
}

void FrameSignature::Put(Vector2 value) {
    Put(value.x);
    Put(value.y);
}

void FrameSignature::Put(Color value) {
    Put(value.r);
    Put(value.g);
    Put(value.b);
    Put(value.a);
}

void FrameSignature::Put(const Rect& value) {
    Put(value.x);
    Put(value.y);
    Put(value.width);
    Put(value.height);
}

void FrameSignature::Put(const Quad& value) {
    for (const Vector2& corner : value.corners)
        Put(corner);
}

void FrameSignature::BeginFrame(Color clear) {
    Put(static_cast<std::uint32_t>(Call::Begin));
    Put(static_cast<std::uint32_t>(Width()));
    Put(static_cast<std::uint32_t>(Height()));
    Put(clear);
}

void FrameSignature::FillQuad(const Quad& quad, Color color) {
    Put(static_cast<std::uint32_t>(Call::Fill));
    Put(quad);
    Put(color);
}

void FrameSignature::DrawTexture(const Texture& texture, const Rect& uv, const Quad& quad, Color tint) {
    Put(static_cast<std::uint32_t>(Call::Texture));
    Put(Identity(&texture));
    Put(uv);
    Put(quad);
    Put(tint);
}

void FrameSignature::DrawTriangles(const std::vector<Vertex>& vertices, const Texture* texture) {
    Put(static_cast<std::uint32_t>(Call::Triangles));
    Put(Identity(texture));
    // The count marks where this call's vertices end and the next call's words begin.
    Put(static_cast<std::uint64_t>(vertices.size()));
    for (const Vertex& v : vertices) {
        Put(v.position);
        Put(v.color);
        Put(v.uv);
    }
}

void FrameSignature::PushClip(const Rect& screenRect) {
    Put(static_cast<std::uint32_t>(Call::PushClip));
    Put(screenRect);
}

void FrameSignature::PopClip() {
    Put(static_cast<std::uint32_t>(Call::PopClip));
}

void FrameSignature::EndFrame() {
    Put(static_cast<std::uint32_t>(Call::End));
}

std::shared_ptr<Texture> FrameSignature::CreateTexture(const ImageData& image) {
    return _target ? _target->CreateTexture(image) : nullptr;
}

std::shared_ptr<Texture> FrameSignature::RenderText(const std::string& utf8, const TextStyle& style) {
    return _target ? _target->RenderText(utf8, style) : nullptr;
}

Vector2 FrameSignature::MeasureText(const std::string& utf8, const TextStyle& style) {
    return _target ? _target->MeasureText(utf8, style) : Vector2{};
}

std::optional<ImageData> FrameSignature::Capture(const RectInt& rect) {
    return _target ? _target->Capture(rect) : std::nullopt;
}

FrameSignature& UnchangedFrameSkipper::Start(IRenderer& target) {
    _signature.Start(target);
    return _signature;
}

bool UnchangedFrameSkipper::MustDraw(const IRenderer& target) {
    // Skipping needs all three: no redraw requested, the same renderer as last time, and equal
    // words.
    if (!_redraw && _drawnOn == &target && _signature.Calls() == _drawn) return false;
    // Swapping saves a copy; the signature is left with the older frame's words until Start clears
    // them.
    _drawn.swap(_signature.Calls());
    _drawnOn = &target;
    _redraw = false;
    ++_drawnFrames;
    return true;
}

} // namespace Platform
