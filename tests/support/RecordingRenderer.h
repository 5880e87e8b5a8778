#pragma once
// A renderer for tests that draws nothing and records what it was asked to draw, one line per call:
// "Fill x,y wxh" (bounds of the quad), "Texture x,y wxh", "Triangles n", "PushClip x,y wxh", "PopClip".
// Text measures 10 pixels per byte by the pixel size.
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Render/IRenderer.h"

namespace TestSupport {

class RecordingRenderer final : public Platform::IRenderer {
public:
    explicit RecordingRenderer(int width = 1080, int height = 1920) : _width(width), _height(height) {}

    std::vector<std::string> calls;
    int frames = 0;
    // Depth of the clip stack; a frame that ends with clips left open is a fault in the drawing code.
    int clipDepth = 0;
    int maxClipDepth = 0;

    int Width() const override { return _width; }
    int Height() const override { return _height; }

    void BeginFrame(Platform::Color) override { calls.clear(); }
    void FillQuad(const Platform::Quad& quad, Platform::Color) override { calls.push_back("Fill " + Describe(Bounds(quad))); }
    void DrawTexture(const Platform::Texture&, const Platform::Rect&, const Platform::Quad& quad, Platform::Color) override {
        calls.push_back("Texture " + Describe(Bounds(quad)));
    }
    void DrawTriangles(const std::vector<Platform::Vertex>& vertices, const Platform::Texture*) override {
        calls.push_back("Triangles " + std::to_string(vertices.size() / 3));
    }
    void PushClip(const Platform::Rect& screenRect) override {
        calls.push_back("PushClip " + Describe(screenRect));
        maxClipDepth = std::max(maxClipDepth, ++clipDepth);
    }
    void PopClip() override {
        calls.push_back("PopClip");
        --clipDepth;
    }
    void EndFrame() override { ++frames; }

    std::shared_ptr<Platform::Texture> CreateTexture(const Platform::ImageData& image) override {
        return std::make_shared<FakeTexture>(image.width, image.height);
    }
    std::shared_ptr<Platform::Texture> RenderText(const std::string& utf8, const Platform::TextStyle& style) override {
        if (utf8.empty()) return nullptr;
        const Platform::Vector2 size = MeasureText(utf8, style);
        return std::make_shared<FakeTexture>(static_cast<int>(size.x), static_cast<int>(size.y));
    }
    Platform::Vector2 MeasureText(const std::string& utf8, const Platform::TextStyle& style) override {
        return {static_cast<float>(utf8.size()) * 10.f * static_cast<float>(style.pixelSize) / 32.f,
                static_cast<float>(style.pixelSize)};
    }
    std::optional<Platform::ImageData> Capture(const Platform::RectInt&) override { return std::nullopt; }

    // "x,y wxh" with whole numbers, as the calls are recorded.
    static std::string Describe(const Platform::Rect& r) {
        using std::to_string;
        return to_string(std::lround(r.x)) + "," + to_string(std::lround(r.y)) + " " + to_string(std::lround(r.width)) +
               "x" + to_string(std::lround(r.height));
    }

private:
    struct FakeTexture final : Platform::Texture {
        FakeTexture(int w, int h) : w(w), h(h) {}
        int Width() const override { return w; }
        int Height() const override { return h; }
        int w, h;
    };

    static Platform::Rect Bounds(const Platform::Quad& quad) {
        float x0 = quad.corners[0].x, x1 = x0, y0 = quad.corners[0].y, y1 = y0;
        for (const auto& p : quad.corners) {
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }

    int _width;
    int _height;
};

} // namespace TestSupport
