#pragma once
// What the scene draws through. Coordinates are screen pixels with the origin at the bottom left and
// y pointing up, as the UI's world space; implementations flip to their own convention.
//
// A frame:     BeginFrame(clear); FillQuad / DrawTexture / DrawTriangles, PushClip ... PopClip; EndFrame().
// Screenshot:  between frames, Capture({0, 0, Width(), Height()}) gives the last frame; SavePng (Png.h).
// Made by:     SdlWindow (a window, or offscreen when headless), SdlRenderer::Offscreen, NullRenderer.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Math/Vector2.h"

namespace Platform {

// RGBA pixels, 8 bits per channel, rows from top to bottom.
struct ImageData {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

class Texture {
public:
    virtual ~Texture() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
};

// Four corners in the order bottom-left, top-left, top-right, bottom-right.
struct Quad {
    Vector2 corners[4];
};

struct Vertex {
    Vector2 position; // screen pixels, y up
    Color color;
    Vector2 uv; // 0..1, v up
};

struct TextStyle {
    int pixelSize = 32;
    bool bold = false;
};

struct RectInt {
    int x = 0; // left
    int y = 0; // bottom
    int width = 0;
    int height = 0;
    bool operator==(const RectInt&) const = default;
};

class IRenderer {
public:
    virtual ~IRenderer() = default;

    virtual int Width() const = 0;
    virtual int Height() const = 0;

    virtual void BeginFrame(Color clear) = 0;
    virtual void FillQuad(const Quad& quad, Color color) = 0;
    // uv is the part of the texture to show (0..1, origin bottom left).
    virtual void DrawTexture(const Texture& texture, const Rect& uv, const Quad& quad, Color tint) = 0;
    // Triangles, three vertices each; texture may be null for flat colour.
    virtual void DrawTriangles(const std::vector<Vertex>& vertices, const Texture* texture) = 0;
    // Clipping nests: each push intersects with the current clip.
    virtual void PushClip(const Rect& screenRect) = 0;
    virtual void PopClip() = 0;
    virtual void EndFrame() = 0;

    virtual std::shared_ptr<Texture> CreateTexture(const ImageData& image) = 0;
    // Renders one line of text in white; tint it when drawing. Null for empty text.
    virtual std::shared_ptr<Texture> RenderText(const std::string& utf8, const TextStyle& style) = 0;
    // Width and height in pixels of one line of text.
    virtual Vector2 MeasureText(const std::string& utf8, const TextStyle& style) = 0;

    // Pixels of a rectangle of the last drawn frame (origin bottom left); none when nothing can be read.
    virtual std::optional<ImageData> Capture(const RectInt& rect) = 0;
};

} // namespace Platform
