/*
 * Draws small scenes with the SDL renderer and checks single pixels of the captured frame. The
 * fixture runs each of its tests against a renderer in memory and against one owned by a headless
 * window; Renderer() hides which of the two is in use. A drawing test goes from BeginFrame through
 * the draw calls to EndFrame, then reads the frame with Frame() and compares colours through
 * PixelAt and Near. The tests after the fixture's need one target only, and cover text measuring,
 * the text cache, font fallback and textures that outlive their renderer.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "Platform/Render/SdlRenderer.h"
#include "Platform/Render/SdlWindow.h"
#include "support/LogCapture.h"

using namespace Platform;

namespace {

constexpr int FrameWidth = 64;
constexpr int FrameHeight = 48;
// Side of one coloured quarter in texels, so the test texture is 8 by 8.
constexpr int QuarterSize = 4;

struct Rgba {
    int r, g, b, a;
};

constexpr Rgba Red{255, 0, 0, 255}, Green{0, 255, 0, 255}, Blue{0, 0, 255, 255}, White{255, 255, 255, 255};
constexpr Rgba Black{0, 0, 0, 255}, Transparent{0, 0, 0, 0};

// (x, y) counted from the bottom left, as the renderer's coordinates are.
Rgba PixelAt(const ImageData& image, int x, int y) {
    // Rows are stored from the top, so y is flipped: in a 64 by 48 frame (16, 7) lies in row 40,
    // at byte (40 * 64 + 16) * 4 = 10304. The point must lie inside the image, as nothing checks
    // it here.
    const std::size_t i = (std::size_t(image.height - 1 - y) * image.width + x) * 4;
    return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]};
}

::testing::AssertionResult Near(Rgba actual, Rgba expected, int tolerance = 3) {
    // Blending and scaling may round either way, so a channel can be off by a few steps: half of
    // 255 may come out as 127 or 128.
    const bool near =
        std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance && std::abs(actual.a - expected.a) <= tolerance;
    if (near) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.r << ", " << actual.g << ", " << actual.b << ", " << actual.a << ") instead of ("
           << expected.r << ", " << expected.g << ", " << expected.b << ", " << expected.a << ")";
}

// Corners run bottom left, top left, top right, bottom right. Textures are laid on in this order,
// so changing it would turn or mirror them.
Quad QuadOf(const Rect& r) {
    return {{{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}}};
}

// The transforms apply from right to left: the centre moves to the origin, the corner turns, and
// the centre moves back. For {16, 8, 32, 32} turned by 90 the centre is (32, 24), and the bottom
// left corner (16, 8) goes to (48, 8), which was the bottom right one.
Quad Rotated(const Rect& r, float degrees) {
    const Affine2D around =
        Affine2D::Translation(r.center()) * Affine2D::Rotation(degrees) * Affine2D::Translation(-r.center());
    Quad q = QuadOf(r);
    for (auto& corner : q.corners)
        corner = around.Apply(corner);
    return q;
}

// Quarters top-left red, top-right green, bottom-left blue, bottom-right white.
ImageData Quarters(int half) {
    // Pixels are appended row by row from the top, so the first half of the rows holds red and
    // green.
    ImageData image{2 * half, 2 * half, {}};
    for (int row = 0; row < image.height; ++row)
        for (int column = 0; column < image.width; ++column) {
            const bool top = row < half, left = column < half;
            const Rgba c = top ? (left ? Red : Green) : (left ? Blue : White);
            image.rgba.insert(image.rgba.end(),
                              {std::uint8_t(c.r), std::uint8_t(c.g), std::uint8_t(c.b), 255});
        }
    return image;
}

enum class Target { Memory, OffscreenWindow };

// Every drawing test runs on both targets: the memory one tests use, and the window the program opens.
class SdlRendererTest : public ::testing::TestWithParam<Target> {
protected:
    void SetUp() override {
        // The last argument 0 keeps a driver already chosen in the environment. The variable has
        // to be set before SDL starts its video part, which reads it then.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (GetParam() == Target::Memory) {
            _memory = SdlRenderer::Offscreen(FrameWidth, FrameHeight);
            // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use
            // Renderer() without checking for null.
            ASSERT_NE(_memory, nullptr);
            return;
        }
        WindowSettings settings;
        settings.width = FrameWidth;
        settings.height = FrameHeight;
        settings.headless = true;
        _window = SdlWindow::Create(settings);
        ASSERT_NE(_window, nullptr);
    }

    // SetUp fills exactly one of the two pointers. The window owns its renderer, so the reference
    // is good only as long as the fixture lives.
    SdlRenderer& Renderer() { return _memory ? *_memory : _window->Renderer(); }

    ImageData Frame() {
        auto image = Renderer().Capture({0, 0, FrameWidth, FrameHeight});
        // Not an ASSERT, because those can only be used in functions that return void. A failed
        // capture is recorded here and an empty image handed back.
        EXPECT_TRUE(image.has_value());
        return image.value_or(ImageData{});
    }

private:
    std::unique_ptr<SdlRenderer> _memory;
    std::unique_ptr<SdlWindow> _window;
};

INSTANTIATE_TEST_SUITE_P(Targets, SdlRendererTest, ::testing::Values(Target::Memory, Target::OffscreenWindow),
                         [](const auto& info) {
                             // The name becomes the last part of the test's name, where GoogleTest
                             // accepts letters, digits and underscores but no spaces.
                             return info.param == Target::Memory ? "Memory" : "OffscreenWindow";
                         });

TEST_P(SdlRendererTest, FillsQuadsWithColourAndAlphaFromTheBottomLeft) {
    auto& r = Renderer();
    EXPECT_EQ(r.Width(), FrameWidth);
    EXPECT_EQ(r.Height(), FrameHeight);
    r.BeginFrame(Color{0, 0, 1, 1});
    r.FillQuad(QuadOf({0, 0, 16, 8}), Color{1, 0, 0, 1});
    // Half of the red over what is left of the blue background gives about (128, 0, 128), and the
    // frame stays opaque.
    r.FillQuad(QuadOf({30, 20, 10, 10}), Color{1, 0, 0, 0.5f});
    r.FillQuad(QuadOf({40.5f, 0.5f, 10, 4}), Color{1, 0, 0, 1}); // covers the pixels whose centres it holds
    r.EndFrame();

    const ImageData frame = Frame();
    EXPECT_TRUE(Near(PixelAt(frame, 0, 0), Red));
    // The quad covers x from 0 to 16 and y from 0 to 8, so column 15 and row 7 are its last and
    // the next ones are still background.
    EXPECT_TRUE(Near(PixelAt(frame, 15, 7), Red));
    EXPECT_TRUE(Near(PixelAt(frame, 16, 7), Blue));
    EXPECT_TRUE(Near(PixelAt(frame, 15, 8), Blue));
    EXPECT_TRUE(Near(PixelAt(frame, 35, 25), {128, 0, 128, 255}));
    EXPECT_TRUE(Near(PixelAt(frame, 63, 47), Blue));
    // Half-pixel edges: ten columns and four rows, the upper one of two equally covered rows.
    EXPECT_TRUE(Near(PixelAt(frame, 39, 2), Blue));
    // The quad spans x from 40.5 to 50.5 and y from 0.5 to 4.5. Pixel centres on its left and
    // upper edges count as inside, those on its right and lower edges do not, which leaves columns
    // 40 to 49 and rows 1 to 4.
    EXPECT_TRUE(Near(PixelAt(frame, 40, 1), Red));
    EXPECT_TRUE(Near(PixelAt(frame, 49, 4), Red));
    EXPECT_TRUE(Near(PixelAt(frame, 50, 2), Blue));
    EXPECT_TRUE(Near(PixelAt(frame, 45, 0), Blue));
    EXPECT_TRUE(Near(PixelAt(frame, 45, 5), Blue));
}

TEST_P(SdlRendererTest, TexturedQuadsFollowCornersUvAndTint) {
    const ImageData texels = Quarters(QuarterSize);
    const Rect area{16, 8, 32, 32}; // the texture scaled up
    const float c = 8;              // the centre of each quarter lies this far from the area's edges
    struct Case {
        const char* name;
        float degrees;
        Rect uv;
        Color tint;
        // Colours expected at these places on the screen, whichever part of the texture ends up
        // there.
        Rgba bottomLeft, topLeft, topRight, bottomRight;
    };
    // The texture's v runs upwards too, so v = 0 is the blue and white half. With the right half
    // alone, both sides of the area show its colours: white below and green above. The half
    // transparent tint mixes each colour with the black background.
    const Case cases[] = {
        {"upright", 0, {0, 0, 1, 1}, Color::White(), Blue, Red, Green, White},
        {"turned a quarter anticlockwise", 90, {0, 0, 1, 1}, Color::White(), Red, Green, White, Blue},
        {"right half of the texture", 0, {0.5f, 0, 0.5f, 1}, Color::White(), White, Green, Green, White},
        {"half transparent tint",
         0,
         {0, 0, 1, 1},
         Color{1, 1, 1, 0.5f},
         {0, 0, 128, 255},
         {128, 0, 0, 255},
         {0, 128, 0, 255},
         {128, 128, 128, 255}},
    };
    auto& r = Renderer();
    const auto texture = r.CreateTexture(texels);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 2 * QuarterSize);
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        r.BeginFrame(Color::Black());
        r.DrawTexture(*texture, k.uv, Rotated(area, k.degrees), k.tint);
        r.EndFrame();
        const ImageData frame = Frame();
        // The samples fall at x 24 and 40 and y 16 and 32, in the middle of the 16 pixel wide
        // quarters and far from the seams, where scaling could mix neighbouring colours.
        const int left = int(area.xMin() + c), right = int(area.xMax() - c);
        const int bottom = int(area.yMin() + c), top = int(area.yMax() - c);
        EXPECT_TRUE(Near(PixelAt(frame, left, bottom), k.bottomLeft));
        EXPECT_TRUE(Near(PixelAt(frame, left, top), k.topLeft));
        EXPECT_TRUE(Near(PixelAt(frame, right, top), k.topRight));
        EXPECT_TRUE(Near(PixelAt(frame, right, bottom), k.bottomRight));
        EXPECT_TRUE(Near(PixelAt(frame, 2, 2), Black));
    }
}

// The renderer keeps stretched and tinted copies of a texture drawn the same way frame after frame;
// each case is drawn for three frames, so the later ones come from those copies.
TEST_P(SdlRendererTest, ATextureDrawnAgainFollowsItsNewSizePartAndTint) {
    struct Case {
        const char* name;
        Rect area;
        Rect uv;
        Color tint;
        Rgba bottomLeft, topRight;
    };
    constexpr Rgba HalfBlue{0, 0, 128, 255}, HalfGreen{0, 128, 0, 255};
    const Color half{1, 1, 1, 0.5f};
    // The texture stays the same while size, part and tint change from case to case, so a copy
    // reused wrongly shows up: the untinted one would give full blue where half blue is due. A
    // tint multiplies the texel, which is why red turns blue and green texels black and white ones
    // red.
    const Case cases[] = {
        {"stretched", {16, 8, 32, 32}, {0, 0, 1, 1}, Color::White(), Blue, Green},
        {"stretched, half transparent", {16, 8, 32, 32}, {0, 0, 1, 1}, half, HalfBlue, HalfGreen},
        {"stretched, red", {16, 8, 32, 32}, {0, 0, 1, 1}, Color{1, 0, 0, 1}, Black, Black},
        {"right half stretched", {16, 8, 32, 32}, {0.5f, 0, 0.5f, 1}, Color{1, 0, 0, 1}, Red, Black},
        {"stretched larger", {8, 4, 48, 40}, {0, 0, 1, 1}, Color{1, 0, 0, 1}, Black, Black},
        {"own size, half transparent", {4, 4, 8, 8}, {0, 0, 1, 1}, half, HalfBlue, HalfGreen},
    };
    auto& r = Renderer();
    const auto texture = r.CreateTexture(Quarters(QuarterSize));
    ASSERT_NE(texture, nullptr);
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // Frame() is checked after every single frame, so the first direct drawing and the later
        // ones have to agree.
        for (int frameIndex = 0; frameIndex < 3; ++frameIndex) {
            SCOPED_TRACE(frameIndex);
            r.BeginFrame(Color::Black());
            r.DrawTexture(*texture, k.uv, QuadOf(k.area), k.tint);
            r.EndFrame();
            const ImageData frame = Frame();
            const Rect& a = k.area;
            // Samples lie one pixel inside the area, at (17, 9) and (46, 38) for {16, 8, 32, 32}.
            // This near to the corners a copy of the wrong size or place would miss them.
            EXPECT_TRUE(Near(PixelAt(frame, int(a.xMin() + 1), int(a.yMin() + 1)), k.bottomLeft));
            EXPECT_TRUE(Near(PixelAt(frame, int(a.xMax() - 2), int(a.yMax() - 2)), k.topRight));
            // Beyond the largest area, which ends at (56, 44).
            EXPECT_TRUE(Near(PixelAt(frame, 62, 46), Black));
        }
    }
}

TEST_P(SdlRendererTest, DrawsTrianglesFlatAndTextured) {
    auto& r = Renderer();
    const auto texture = r.CreateTexture(Quarters(QuarterSize));
    ASSERT_NE(texture, nullptr);
    const Color red{1, 0, 0, 1}, white = Color::White();
    // The long side runs along x + y = 20, so (3, 3) is inside and (16, 16) outside.
    const std::vector<Vertex> flat = {{{0, 0}, red, {}},
                                      {{0, 20}, red, {}},
                                      {{20, 0}, red, {}},
                                      {{30, 30}, red, {}}}; // a partial triangle, not drawn
    // A square from (32, 8) to (64, 40) as two triangles over the whole texture.
    const std::vector<Vertex> textured = {
        {{32, 8}, white, {0, 0}}, {{32, 40}, white, {0, 1}}, {{64, 40}, white, {1, 1}},
        {{32, 8}, white, {0, 0}}, {{64, 40}, white, {1, 1}}, {{64, 8}, white, {1, 0}},
    };
    r.BeginFrame(Color::Black());
    // Without a texture the vertex colours alone fill the triangle.
    r.DrawTriangles(flat, nullptr);
    r.DrawTriangles(textured, texture.get());
    r.EndFrame();

    const ImageData frame = Frame();
    EXPECT_TRUE(Near(PixelAt(frame, 3, 3), Red));
    EXPECT_TRUE(Near(PixelAt(frame, 16, 16), Black)); // beyond the triangle's long side
    EXPECT_TRUE(Near(PixelAt(frame, 29, 29), Black));
    // The quarters meet at x = 48 and y = 24. This sample and the one at (56, 32) have their
    // centres on the diagonal shared by the two triangles, so a gap along it would show. The other
    // two lie in one triangle each.
    EXPECT_TRUE(Near(PixelAt(frame, 40, 16), Blue));
    EXPECT_TRUE(Near(PixelAt(frame, 40, 32), Red));
    EXPECT_TRUE(Near(PixelAt(frame, 56, 32), Green));
    EXPECT_TRUE(Near(PixelAt(frame, 56, 16), White));
}

TEST_P(SdlRendererTest, NestedClipsIntersect) {
    auto& r = Renderer();
    const Quad everything = QuadOf({0, 0, FrameWidth, FrameHeight});
    r.BeginFrame(Color::Black());
    r.PushClip({0, 0, 40, 30});
    r.FillQuad(everything, Color{1, 0, 0, 1});
    // Together with the first clip this leaves x from 20 to 40 and y from 10 to 30. The second
    // fill therefore paints over part of the red and nothing beyond it.
    r.PushClip({20, 10, 40, 30});
    r.FillQuad(everything, Color{0, 1, 0, 1});
    r.PopClip();
    r.PopClip();
    // A fresh pair after both pops: if one of the older clips were still in force, the blue corner
    // drawn last would be missing.
    r.PushClip({0, 0, 10, 10});
    r.PushClip({50, 40, 10, 10}); // no overlap: nothing is drawn
    r.FillQuad(everything, Color::White());
    r.PopClip();
    r.PopClip();
    r.FillQuad(QuadOf({60, 44, 4, 4}), Color{0, 0, 1, 1}); // unclipped again
    r.EndFrame();

    const ImageData frame = Frame();
    // Also inside the first clip of the disjoint pair, so it would be white if that clip alone had
    // counted. The sample at (55, 45) does the same for the other clip of that pair.
    EXPECT_TRUE(Near(PixelAt(frame, 5, 5), Red)); // first clip only
    EXPECT_TRUE(Near(PixelAt(frame, 39, 9), Red));
    EXPECT_TRUE(Near(PixelAt(frame, 20, 10), Green)); // both
    EXPECT_TRUE(Near(PixelAt(frame, 39, 29), Green));
    EXPECT_TRUE(Near(PixelAt(frame, 40, 29), Black)); // second only
    EXPECT_TRUE(Near(PixelAt(frame, 20, 30), Black));
    EXPECT_TRUE(Near(PixelAt(frame, 55, 45), Black));
    EXPECT_TRUE(Near(PixelAt(frame, 62, 46), Blue));
}

TEST_P(SdlRendererTest, CapturesRectanglesCountedFromTheBottomLeft) {
    auto& r = Renderer();
    r.BeginFrame(Color{0, 0, 1, 1});
    r.FillQuad(QuadOf({0, 0, 8, 6}), Color{1, 0, 0, 1});
    r.EndFrame();

    // All red, across the edge of the red area, the whole frame, and one that sticks out to the
    // right and at the top. Of the last, only 4 by 8 pixels are on the frame.
    const RectInt rects[] = {{0, 0, 8, 6}, {4, 3, 8, 6}, {0, 0, FrameWidth, FrameHeight}, {60, 40, 8, 16}};
    for (const auto& rect : rects) {
        SCOPED_TRACE(::testing::Message()
                     << rect.x << ", " << rect.y << ", " << rect.width << " x " << rect.height);
        // Made anew for each rectangle, so that the check at the end of the loop concerns this
        // capture alone.
        TestSupport::LogCapture log;
        const auto image = r.Capture(rect);
        ASSERT_TRUE(image.has_value());
        // The image keeps the size asked for even where the rectangle leaves the frame; the pixels
        // out there are transparent.
        ASSERT_EQ(image->width, rect.width);
        ASSERT_EQ(image->height, rect.height);
        bool outside = false;
        for (int y = 0; y < rect.height; ++y)
            for (int x = 0; x < rect.width; ++x) {
                const int sx = rect.x + x, sy = rect.y + y;
                const bool offFrame = sx >= FrameWidth || sy >= FrameHeight;
                outside = outside || offFrame;
                const Rgba expected = offFrame ? Transparent : (sx < 8 && sy < 6 ? Red : Blue);
                // Fatal, so one wrong pixel ends the test instead of printing a failure for each
                // of up to 3072 pixels.
                ASSERT_TRUE(Near(PixelAt(*image, x, y), expected)) << "at " << x << ", " << y;
            }
        EXPECT_EQ(log.Contains("outside"), outside);
    }
}

TEST_P(SdlRendererTest, CapturesNothingBeforeAFrameOrOfAnEmptyRectangle) {
    auto& r = Renderer();
    // There is no finished frame to read yet, and the same call succeeds once one has ended.
    EXPECT_FALSE(r.Capture({0, 0, 4, 4}).has_value());
    r.BeginFrame(Color::Black());
    r.EndFrame();
    EXPECT_TRUE(r.Capture({0, 0, 4, 4}).has_value());
    EXPECT_FALSE(r.Capture({0, 0, 0, 4}).has_value());
    EXPECT_FALSE(r.Capture({0, 0, 4, -1}).has_value());
}

TEST_P(SdlRendererTest, DrawsTextInTheTintColour) {
    auto& r = Renderer();
    const TextStyle style{20, false};
    const auto text = r.RenderText("Hello", style);
    ASSERT_NE(text, nullptr);
    const Vector2 measured = r.MeasureText("Hello", style);
    // The texture has whole pixels while the measured size is a float, so they may differ by up to
    // one.
    EXPECT_NEAR(text->Width(), measured.x, 1);
    EXPECT_NEAR(text->Height(), measured.y, 1);
    EXPECT_EQ(r.RenderText("", style), nullptr);

    const Rect area{4, 4, float(text->Width()), float(text->Height())};
    r.BeginFrame(Color::Black());
    r.DrawTexture(*text, {0, 0, 1, 1}, QuadOf(area), Color{0, 1, 0, 1});
    r.EndFrame();
    const ImageData frame = Frame();
    int inked = 0;
    for (int y = 0; y < FrameHeight; ++y)
        for (int x = 0; x < FrameWidth; ++x) {
            const Rgba p = PixelAt(frame, x, y);
            // A pixel belongs to the text area if its centre does, hence the halves.
            if (!area.Contains({x + 0.5f, y + 0.5f})) {
                ASSERT_TRUE(Near(p, Black)) << "at " << x << ", " << y;
                continue;
            }
            ASSERT_EQ(p.r, 0); // tinted green, never white
            // Counts only strongly covered pixels, since the smoothed edges of the letters are
            // darker. Without this count a blank texture would pass.
            if (p.g > 200) ++inked;
        }
    EXPECT_GT(inked, 20);
}

TEST(SdlRendererText, MeasuresLongerAndBolderTextWider) {
    const auto r = SdlRenderer::Offscreen(8, 8);
    ASSERT_NE(r, nullptr);
    const TextStyle regular{24, false}, bold{24, true};
    float previous = 0;
    // Each string extends the one before by a letter, so its width has to grow strictly. Only
    // comparisons are used, as exact widths depend on the font installed.
    for (const std::string text : {"W", "Wo", "Wor", "Word", "Words"}) {
        const float width = r->MeasureText(text, regular).x;
        EXPECT_GT(width, previous) << text;
        previous = width;
    }
    EXPECT_GT(r->MeasureText("Words", bold).x, r->MeasureText("Words", regular).x);
    EXPECT_GT(r->MeasureText("Words", regular).y, 20);
    EXPECT_GT(r->MeasureText("Words", TextStyle{48, false}).y, r->MeasureText("Words", regular).y);
}

TEST(SdlRendererText, ReusesRenderedTextWithinTheCacheBound) {
    RendererSettings settings;
    // Size and weight are part of the cache key besides the text, so the two variants below fill
    // both places and push out the first entry.
    settings.textCacheCapacity = 2;
    const auto r = SdlRenderer::Offscreen(8, 8, settings);
    ASSERT_NE(r, nullptr);
    const TextStyle style{16, false};
    // Holding on to the first texture also keeps its address from being used again, so a different
    // pointer later does mean a new texture.
    const auto first = r->RenderText("one", style);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(r->RenderText("one", style), first);
    EXPECT_NE(r->RenderText("one", TextStyle{16, true}), first);
    EXPECT_NE(r->RenderText("one", TextStyle{17, false}), first);
    EXPECT_NE(r->RenderText("one", style), first); // pushed out by the two above
}

TEST(SdlRendererText, FallsBackToTheSystemFontWhenTheConfiguredOneIsMissing) {
    // Set up before the renderer, so the message is caught whether the font is opened at creation
    // or at first use.
    TestSupport::LogCapture log;
    RendererSettings settings;
    settings.fonts.regularPath = "/nonexistent/font.ttf";
    const auto r = SdlRenderer::Offscreen(8, 8, settings);
    ASSERT_NE(r, nullptr);
    const auto text = r->RenderText("Still drawn", TextStyle{16, false});
    EXPECT_NE(text, nullptr);
    EXPECT_TRUE(log.Contains("/nonexistent/font.ttf cannot be opened"));
}

TEST(SdlRendererLifetime, TexturesMayOutliveTheirRenderer) {
    // Declared outside the block, so both pointers are still held when the renderer is destroyed
    // at its end.
    std::shared_ptr<Texture> picture, text;
    {
        auto r = SdlRenderer::Offscreen(8, 8);
        ASSERT_NE(r, nullptr);
        picture = r->CreateTexture({1, 1, {255, 255, 255, 255}});
        text = r->RenderText("kept", TextStyle{12, false});
    }
    EXPECT_EQ(picture->Width(), 1);
    picture.reset(); // must not release what the renderer already did (shows under valgrind or ASan)
    text.reset();
}

} // namespace
