#pragma once
// An IRenderer for tests that records what is drawn. Text measures half the pixel size per
// character and one pixel size high, and renders as a texture of that size.
// Besides the calls, log keeps one line per call in order, clips included: "Fill x,y wxh" (bounds of
// the quad, whole pixels), "Texture x,y wxh", "Triangles n", "PushClip x,y wxh", "PopClip".
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Platform/Render/IRenderer.h"

namespace TestSupport {

class DrawRecorder final : public Platform::IRenderer {
public:
    struct FakeTexture final : Platform::Texture {
        FakeTexture(int w, int h, std::string label = {}) : width(w), height(h), text(std::move(label)) {}
        int Width() const override { return width; }
        int Height() const override { return height; }
        int width, height;
        std::string text; // what RenderText rendered, if it did
    };

    enum class Kind { Fill, Texture, Triangles };
    struct Call {
        Kind kind;
        Platform::Quad quad; // Fill and Texture
        Platform::Color color;
        Platform::Rect uv;
        const Platform::Texture* texture = nullptr;
        std::vector<Platform::Vertex> vertices; // Triangles
        std::string text;                       // Texture of a rendered text
    };

    explicit DrawRecorder(int width = 1080, int height = 1920) : _width(width), _height(height) {}

    std::vector<Call> calls;
    std::vector<std::string> log;
    int frames = 0;
    // Clips open now; a frame that ends with clips open is a fault in the drawing code.
    int clipDepth = 0;

    int Width() const override { return _width; }
    int Height() const override { return _height; }
    void BeginFrame(Platform::Color) override {
        calls.clear();
        log.clear();
        _texts.clear();
        ++frames;
    }
    void FillQuad(const Platform::Quad& quad, Platform::Color color) override {
        calls.push_back({Kind::Fill, quad, color, {}, nullptr, {}, {}});
        log.push_back("Fill " + Describe(Bounds(quad)));
    }
    void DrawTexture(const Platform::Texture& texture, const Platform::Rect& uv, const Platform::Quad& quad,
                     Platform::Color tint) override {
        const auto* fake = dynamic_cast<const FakeTexture*>(&texture);
        calls.push_back({Kind::Texture, quad, tint, uv, &texture, {}, fake ? fake->text : std::string{}});
        log.push_back("Texture " + Describe(Bounds(quad)));
    }
    void DrawTriangles(const std::vector<Platform::Vertex>& vertices,
                       const Platform::Texture* texture) override {
        calls.push_back({Kind::Triangles,
                         {},
                         vertices.empty() ? Platform::Color{} : vertices[0].color,
                         {},
                         texture,
                         vertices,
                         {}});
        log.push_back("Triangles " + std::to_string(vertices.size() / 3));
    }
    void PushClip(const Platform::Rect& screenRect) override {
        log.push_back("PushClip " + Describe(screenRect));
        ++clipDepth;
    }
    void PopClip() override {
        log.push_back("PopClip");
        --clipDepth;
    }
    void EndFrame() override {}

    std::shared_ptr<Platform::Texture> CreateTexture(const Platform::ImageData& image) override {
        return std::make_shared<FakeTexture>(image.width, image.height);
    }
    std::shared_ptr<Platform::Texture> RenderText(const std::string& utf8,
                                                  const Platform::TextStyle& style) override {
        if (utf8.empty()) return nullptr;
        const auto size = MeasureText(utf8, style);
        auto texture = std::make_shared<FakeTexture>(static_cast<int>(size.x), static_cast<int>(size.y),
                                                     (style.bold ? "**" : "") + utf8);
        _texts.push_back(texture); // the calls of this frame point to it
        return texture;
    }
    Platform::Vector2 MeasureText(const std::string& utf8, const Platform::TextStyle& style) override {
        int characters = 0;
        for (const char c : utf8)
            if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
        return {0.5f * static_cast<float>(style.pixelSize * characters), static_cast<float>(style.pixelSize)};
    }
    std::optional<Platform::ImageData> Capture(const Platform::RectInt&) override { return std::nullopt; }

    static std::string Describe(const Platform::Rect& r) {
        using std::to_string;
        return to_string(std::lround(r.x)) + "," + to_string(std::lround(r.y)) + " " +
               to_string(std::lround(r.width)) + "x" + to_string(std::lround(r.height));
    }

private:
    static Platform::Rect Bounds(const Platform::Quad& quad) {
        float x0 = quad.corners[0].x, x1 = x0, y0 = quad.corners[0].y, y1 = y0;
        for (const auto& p : quad.corners) {
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }

    int _width, _height;
    std::vector<std::shared_ptr<Platform::Texture>> _texts;
};

} // namespace TestSupport
