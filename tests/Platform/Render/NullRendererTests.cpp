/*
 * Exercises the renderer that records calls instead of drawing, and so needs no window or font.
 * Draw calls are read back with the clip in force when they were made, while text sizes and
 * captured pixels are computed from simple rules.
 */
#include <gtest/gtest.h>

#include "Platform/Render/NullRenderer.h"

using namespace Platform;

TEST(NullRenderer, RecordsTheCallsOfTheCurrentFrameWithTheirClip) {
    NullRenderer r(100, 200);
    const Quad quad{{{0, 0}, {0, 10}, {10, 10}, {10, 0}}};
    // Four by four pixels of four bytes each make the 64 bytes.
    const auto texture = r.CreateTexture({4, 4, std::vector<std::uint8_t>(64)});
    r.BeginFrame(Color::Black());
    r.FillQuad(quad, Color::White());
    r.EndFrame();
    // Starting a frame discards the calls of the one before, so the first FillQuad is not counted
    // below, while FramesEnded goes on to 2.
    r.BeginFrame(Color::Black());
    r.PushClip({0, 0, 50, 50});
    // The recorded clip is the overlap with the outer one: 25 to 50 on both axes, so {25, 25, 25,
    // 25}.
    r.PushClip({25, 25, 50, 50});
    r.FillQuad(quad, Color{1, 0, 0, 0.5f});
    r.PopClip();
    r.DrawTexture(*texture, {0, 0, 1, 1}, quad, Color::White());
    r.PopClip();
    r.DrawTriangles(
        {{{0, 0}, Color::White(), {}}, {{1, 0}, Color::White(), {}}, {{0, 1}, Color::White(), {}}}, nullptr);
    r.EndFrame();

    using Kind = NullRenderer::DrawCall::Kind;
    EXPECT_EQ(r.FramesEnded(), 2);
    EXPECT_EQ(r.TexturesCreated(), 1);
    ASSERT_EQ(r.Calls().size(), 3u);
    EXPECT_EQ(r.Count(Kind::FillQuad), 1);
    EXPECT_EQ(r.Calls()[0].color, (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(r.Calls()[0].clip, (Rect{25, 25, 25, 25}));
    EXPECT_EQ(r.Calls()[1].texture, texture.get());
    EXPECT_EQ(r.Calls()[1].clip, (Rect{0, 0, 50, 50}));
    EXPECT_EQ(r.Calls()[2].vertexCount, 3);
    EXPECT_FALSE(r.Calls()[2].clip.has_value());
}

TEST(NullRenderer, MeasuresTextByCharactersWithoutFonts) {
    NullRenderer r;
    // Each character is half the font size wide: 4 * 20 / 2 = 40.
    EXPECT_EQ(r.MeasureText("abcd", {20, false}), (Vector2{40, 20}));
    EXPECT_EQ(r.MeasureText("\xC3\xA9t\xC3\xA9", {20, true}), (Vector2{30, 20})); // three characters
    EXPECT_EQ(r.MeasureText("", {20, false}), (Vector2{0, 20}));
    const auto text = r.RenderText("abc", {10, false});
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Width(), 15);
    EXPECT_EQ(text->Height(), 10);
    EXPECT_EQ(r.RenderText("", {10, false}), nullptr);
}

TEST(NullRenderer, CapturesTheClearColour) {
    NullRenderer r;
    r.BeginFrame(Color{1, 0.5f, 0, 1});
    r.EndFrame();
    const auto image = r.Capture({10, 10, 3, 2});
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, 3);
    EXPECT_EQ(image->height, 2);
    ASSERT_EQ(image->rgba.size(), 24u);
    // Every pixel is the clear colour, with 0.5 * 255 = 127.5 rounded up to 128.
    for (std::size_t i = 0; i < image->rgba.size(); i += 4)
        EXPECT_EQ((std::vector<std::uint8_t>(image->rgba.begin() + i, image->rgba.begin() + i + 4)),
                  (std::vector<std::uint8_t>{255, 128, 0, 255}));
    EXPECT_FALSE(r.Capture({0, 0, 0, 5}).has_value());
}
