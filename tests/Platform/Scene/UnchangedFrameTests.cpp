// A runtime with the unchanged frame skipper draws a frame only when its calls differ from the last
// drawn frame's, or when a redraw was asked for.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "Platform/Render/FrameSignature.h"
#include "Platform/Render/SdlRenderer.h"
#include "Platform/Scene/Runtime.h"
#include "support/DrawRecorder.h"

using namespace Platform;
using TestSupport::DrawRecorder;

namespace {

// Draws a clipped quad and a texture, each as its fields say.
struct Painter : Component {
    Color fill = Color::White();
    Quad quad{{{0, 0}, {0, 10}, {10, 10}, {10, 0}}};
    std::shared_ptr<Texture> texture;
    Rect clip{0, 0, 50, 50};
    void OnDraw(DrawContext& context) override {
        context.renderer.PushClip(clip);
        context.renderer.FillQuad(quad, fill);
        if (texture) context.renderer.DrawTexture(*texture, {0, 0, 1, 1}, quad, Color::White());
        context.renderer.PopClip();
    }
};

// Textures of the SDL renderer, as the game draws, each with its serial.
std::shared_ptr<Texture> Picture(std::uint8_t value) {
    static const auto maker = SdlRenderer::Offscreen(8, 8);
    return maker->CreateTexture({4, 4, std::vector<std::uint8_t>(64, value)});
}

struct Screen {
    DrawRecorder renderer{100, 100};
    Runtime runtime{{100, 100}, &renderer};
    std::shared_ptr<UnchangedFrameSkipper> skipper = std::make_shared<UnchangedFrameSkipper>();
    Painter* painter = nullptr;
    Color handlerColor = Color::Black(); // drawn by a draw-phase handler through Renderer()
    DrawRecorder other{100, 100};

    Screen() {
        runtime.SetService(skipper);
        painter = &runtime.GetScene().CreateObject("Painter").AddComponent<Painter>();
        painter->texture = Picture(255);
        runtime.AddPhaseHandler(FramePhase::Draw, [this](float) {
            runtime.Renderer()->FillQuad({{{20, 20}, {20, 30}, {30, 30}, {30, 20}}}, handlerColor);
        });
    }
    // Whether one frame reached the renderer.
    bool FrameDrawn() {
        const int before = renderer.frames + other.frames;
        runtime.Advance(1.0 / 60);
        return renderer.frames + other.frames > before;
    }
};

} // namespace

TEST(UnchangedFrames, OnlyFramesThatLookDifferentReachTheRenderer) {
    struct Case {
        std::string change;
        std::function<void(Screen&)> apply;
        bool drawn;
    };
    const Case cases[] = {
        {"nothing", [](Screen&) {}, false},
        {"a colour", [](Screen& s) { s.painter->fill.g = 0.5f; }, true},
        {"the colour back", [](Screen& s) { s.painter->fill.g = 1; }, true},
        {"a corner", [](Screen& s) { s.painter->quad.corners[2].x = 11; }, true},
        {"the clip", [](Screen& s) { s.painter->clip.width = 40; }, true},
        {"a new texture of the same size",
         [](Screen& s) {
             s.painter->texture.reset(); // its address is free for the next one
             s.painter->texture = Picture(0);
         },
         true},
        {"what a draw handler draws", [](Screen& s) { s.handlerColor = Color::White(); }, true},
        {"the clear colour", [](Screen& s) { s.runtime.ClearColor = Color::Clear(); }, true},
        {"an object turned off", [](Screen& s) { s.painter->Object().SetActive(false); }, true},
        {"nothing after it", [](Screen&) {}, false},
        {"a redraw asked for", [](Screen& s) { s.skipper->RequestRedraw(); }, true},
        {"nothing after the redraw", [](Screen&) {}, false},
        {"another renderer", [](Screen& s) { s.runtime.SetRenderer(&s.other); }, true},
        {"nothing on it", [](Screen&) {}, false},
    };
    Screen screen;
    ASSERT_TRUE(screen.FrameDrawn()) << "the first frame";
    for (const auto& c : cases) {
        c.apply(screen);
        EXPECT_EQ(screen.FrameDrawn(), c.drawn) << c.change;
    }
    EXPECT_EQ(screen.skipper->DrawnFrames(),
              static_cast<std::uint64_t>(screen.renderer.frames + screen.other.frames));
    EXPECT_EQ(screen.runtime.Renderer(), &screen.other) << "the renderer is back after every frame";
}

TEST(UnchangedFrames, WithoutTheSkipperEveryFrameIsDrawn) {
    DrawRecorder renderer{100, 100};
    Runtime runtime{{100, 100}, &renderer};
    runtime.GetScene().CreateObject("Painter").AddComponent<Painter>();
    runtime.Advance(3.0 / 60);
    EXPECT_EQ(renderer.frames, 3);
}
