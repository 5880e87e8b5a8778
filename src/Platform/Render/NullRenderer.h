#pragma once
// An IRenderer that draws nothing, for tests: it records the draw calls of the current frame, measures
// text without fonts (see EstimateTextSize) and captures images of the clear colour.
#include <vector>

#include "Platform/Render/IRenderer.h"

namespace Platform {

class NullRenderer final : public IRenderer {
public:
    struct DrawCall {
        enum class Kind { FillQuad, Texture, Triangles };
        Kind kind = Kind::FillQuad;
        Quad quad;                        // FillQuad and Texture
        Color color;                      // fill colour or tint; Triangles: the first vertex's
        const Texture* texture = nullptr; // Texture, and Triangles when textured
        int vertexCount = 0;              // Triangles
        std::optional<Rect> clip;         // the effective clipping rectangle, if any
    };

    // The reference resolution by default, so a canvas scales by 1.
    explicit NullRenderer(int width = 1080, int height = 1920) : _width(width), _height(height) {}

    // As a window resize would.
    void SetSize(int width, int height);

    int Width() const override { return _width; }
    int Height() const override { return _height; }

    void BeginFrame(Color clear) override;
    void FillQuad(const Quad& quad, Color color) override;
    void DrawTexture(const Texture& texture, const Rect& uv, const Quad& quad, Color tint) override;
    void DrawTriangles(const std::vector<Vertex>& vertices, const Texture* texture) override;
    void PushClip(const Rect& screenRect) override;
    void PopClip() override;
    void EndFrame() override;

    std::shared_ptr<Texture> CreateTexture(const ImageData& image) override;
    // A texture of the estimated size.
    std::shared_ptr<Texture> RenderText(const std::string& utf8, const TextStyle& style) override;
    Vector2 MeasureText(const std::string& utf8, const TextStyle& style) override;
    // An image of the rectangle's size filled with the last clear colour; none for an empty rectangle.
    std::optional<ImageData> Capture(const RectInt& rect) override;

    // Calls since the last BeginFrame: the frame being drawn or the last one ended.
    const std::vector<DrawCall>& Calls() const { return _calls; }
    int Count(DrawCall::Kind kind) const;
    int FramesEnded() const { return _framesEnded; }
    int TexturesCreated() const { return _texturesCreated; }
    int TextsRendered() const { return _textsRendered; }
    int ClipDepth() const { return static_cast<int>(_clips.size()); }
    Color LastClear() const { return _clear; }

private:
    std::optional<Rect> CurrentClip() const;

    int _width;
    int _height;
    Color _clear = Color::Black();
    std::vector<DrawCall> _calls;
    std::vector<Rect> _clips;
    int _framesEnded = 0;
    int _texturesCreated = 0;
    int _textsRendered = 0;
};

} // namespace Platform
