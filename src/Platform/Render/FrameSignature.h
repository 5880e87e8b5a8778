#pragma once
// FrameSignature: an IRenderer that draws nothing. It writes down every draw call of a frame, in order,
// so that two frames can be compared call for call. The SDL renderer's textures count by their serial,
// so one made anew at a freed texture's address differs. Making textures, rendering and measuring text
// and capturing go to the target renderer, whose size is part of the frame.
//
// UnchangedFrameSkipper: installed as a runtime service (Runtime::SetService), it has the runtime draw
// each frame into its signature first and into the renderer only when the frame differs from the last
// one drawn there: a game at rest presents nothing new, and the output keeps showing the last frame.
#include <cstdint>
#include <vector>

#include "Platform/Render/IRenderer.h"

namespace Platform {

class FrameSignature final : public IRenderer {
public:
    // Forgets the calls written so far; target serves everything but the drawing.
    void Start(IRenderer& target);
    // The frame's calls, in a form only meant for comparing.
    const std::vector<std::uint32_t>& Calls() const { return _calls; }
    std::vector<std::uint32_t>& Calls() { return _calls; }

    int Width() const override;
    int Height() const override;
    void BeginFrame(Color clear) override;
    void FillQuad(const Quad& quad, Color color) override;
    void DrawTexture(const Texture& texture, const Rect& uv, const Quad& quad, Color tint) override;
    void DrawTriangles(const std::vector<Vertex>& vertices, const Texture* texture) override;
    void PushClip(const Rect& screenRect) override;
    void PopClip() override;
    void EndFrame() override;

    std::shared_ptr<Texture> CreateTexture(const ImageData& image) override;
    std::shared_ptr<Texture> RenderText(const std::string& utf8, const TextStyle& style) override;
    Vector2 MeasureText(const std::string& utf8, const TextStyle& style) override;
    std::optional<ImageData> Capture(const RectInt& rect) override;

private:
    void Put(std::uint32_t word) { _calls.push_back(word); }
    void Put(std::uint64_t value);
    void Put(float value);
    void Put(Vector2 value);
    void Put(Color value);
    void Put(const Rect& value);
    void Put(const Quad& value);

    IRenderer* _target = nullptr;
    std::vector<std::uint32_t> _calls;
};

class UnchangedFrameSkipper {
public:
    // The next frame reaches the renderer even when unchanged (the window lost what it showed).
    void RequestRedraw() { _redraw = true; }
    // Frames that reached a renderer.
    std::uint64_t DrawnFrames() const { return _drawnFrames; }

    // For the frame loop: the signature to draw the frame into, then whether the frame must reach the
    // target, which it then remembers as the last drawn.
    FrameSignature& Start(IRenderer& target);
    bool MustDraw(const IRenderer& target);

private:
    FrameSignature _signature;
    std::vector<std::uint32_t> _drawn; // the last drawn frame's calls
    const IRenderer* _drawnOn = nullptr;
    bool _redraw = false;
    std::uint64_t _drawnFrames = 0;
};

} // namespace Platform
