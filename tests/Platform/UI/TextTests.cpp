/*
 * Checks how Text breaks, truncates, measures, escapes, fits and draws its content. MakeText puts
 * a label into a UiTestScene, and the scene's recording renderer supplies fixed character sizes,
 * so expected widths and line counts can be worked out by hand. Layout results are read straight
 * from the text; the draw calls exist only after scene.Frame().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/UI/Text.h"
#include "support/UiTestScene.h"

using namespace Platform;
using TestSupport::DrawRecorder;
using TestSupport::UiTestScene;

// The recording renderer measures 10 pixels per character and 20 per line at pixel size 20.
namespace {

Text& MakeText(UiTestScene& scene, std::string content, float width, float height) {
    auto& text = scene.Place("Label", 100, 100, width, height).AddComponent<Text>();
    text.fontSize = 20;
    text.text = std::move(content);
    return text;
}

using Lines = std::vector<std::string>;

} // namespace

TEST(Text, WrapsAtSpacesAndTruncatesToTheLinesThatFit) {
    struct Case {
        const char* name;
        std::string text;
        float width, height;
        HorizontalWrapMode wrap;
        VerticalWrapMode vertical;
        Lines lines;
    };
    // A width of 120 holds 12 characters: "hello world" takes 110, and " foo" would make it 150. A
    // height of 30 holds one line of 20, and a height of 10 holds none. In the tag case "a bold"
    // fills its 60 exactly, which still fits.
    const std::vector<Case> cases = {
        {"fits",
         "hello world foo",
         150,
         100,
         HorizontalWrapMode::Wrap,
         VerticalWrapMode::Truncate,
         {"hello world foo"}},
        {"wraps",
         "hello world foo",
         120,
         100,
         HorizontalWrapMode::Wrap,
         VerticalWrapMode::Truncate,
         {"hello world", "foo"}},
        {"truncates",
         "hello world foo",
         120,
         30,
         HorizontalWrapMode::Wrap,
         VerticalWrapMode::Truncate,
         {"hello world"}},
        {"too low for one line", "hello", 120, 10, HorizontalWrapMode::Wrap, VerticalWrapMode::Truncate, {}},
        {"overflows vertically",
         "hello world foo",
         120,
         30,
         HorizontalWrapMode::Wrap,
         VerticalWrapMode::Overflow,
         {"hello world", "foo"}},
        {"overflows horizontally",
         "hello world foo",
         50,
         100,
         HorizontalWrapMode::Overflow,
         VerticalWrapMode::Truncate,
         {"hello world foo"}},
        {"a long word stays whole",
         "a incomprehensible b",
         60,
         100,
         HorizontalWrapMode::Wrap,
         VerticalWrapMode::Overflow,
         {"a", "incomprehensible", "b"}},
        {"line feeds",
         "one\n\ntwo",
         500,
         100,
         HorizontalWrapMode::Wrap,
         VerticalWrapMode::Truncate,
         {"one", "", "two"}},
        {"tags are not text",
         "a <b>bold</b> word",
         60,
         100,
         HorizontalWrapMode::Wrap,
         VerticalWrapMode::Truncate,
         {"a bold", "word"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UiTestScene scene;
        auto& text = MakeText(scene, c.text, c.width, c.height);
        text.horizontalOverflow = c.wrap;
        text.verticalOverflow = c.vertical;
        EXPECT_EQ(text.VisibleLines(), c.lines);
    }
}

TEST(Text, PreferredSizeIsMeasuredThroughTheRenderer) {
    UiTestScene scene;
    auto& text = MakeText(scene, "ab\nabcd <b>x</b>", 40, 10);
    // The widest line counts, without its tags: "abcd x" has 6 characters.
    EXPECT_FLOAT_EQ(text.PreferredWidth(), 60);
    // "abcd x" breaks at 40, giving "ab", "abcd" and "x". The label's own height of 10 plays no
    // part.
    EXPECT_FLOAT_EQ(text.PreferredHeight(), 60) << "three lines at a width of 40";
    EXPECT_EQ(text.PlainText(), "ab\nabcd x");
}

TEST(Text, DrawsBoldRunsAlignedAndSharpOnAScaledCanvas) {
    UiTestScene scene({2160, 3840}); // canvas scale 2
    auto& text = MakeText(scene, "a <b>bold</b> c", 200, 100);
    text.alignment = TextAnchor::MiddleCenter;
    text.color = Color{0, 0, 1, 0.5f};
    scene.Frame();
    const auto& calls = scene.renderer.calls;
    // Each change of weight starts a new run with its own draw call; the recorder marks bold text
    // with two asterisks.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].text, "a ");
    EXPECT_EQ(calls[1].text, "**bold");
    EXPECT_EQ(calls[2].text, " c");
    // 8 characters of 10 units centred in 100..300 and 100..200, in screen pixels (twice the units),
    // rendered at twice the font size.
    EXPECT_EQ(calls[0].quad.corners[0], (Vector2{2 * 160, 2 * 140}));
    // The line is 80 wide around x = 200 and 20 high around y = 150, so it ends at (240, 160) in
    // canvas units.
    EXPECT_EQ(calls[2].quad.corners[2], (Vector2{2 * 240, 2 * 160}));
    // The font size of 20 times the canvas scale of 2. Glyphs rendered at 20 and stretched would
    // be blurred.
    EXPECT_EQ(calls[0].texture->Height(), 40);
    EXPECT_EQ(calls[1].color, (Color{0, 0, 1, 0.5f}));
    EXPECT_FLOAT_EQ(text.PreferredWidth(), 80) << "measured in the text's own units";
}

TEST(Text, EscapedOutsideTextShowsAsGivenAndOpensNoTag) {
    UiTestScene scene;
    // Holds a closing tag, an opening tag, a bare ampersand and text that already looks escaped,
    // which must not be decoded twice.
    const std::string name = "a</b><b>b & c &lt;";
    auto& text = MakeText(scene, "by <b>" + Text::EscapeRichText(name) + "</b>!", 400, 40);
    EXPECT_EQ(text.PlainText(), "by " + name + "!");
    text.supportRichText = false;
    // Without rich text the string is shown raw, tags and entities included. The ampersand of the
    // name's own "&lt;" was escaped as well, which is why it came back unchanged above.
    EXPECT_EQ(text.PlainText(), "by <b>a&lt;/b&gt;&lt;b&gt;b &amp; c &amp;lt;</b>!");
}

TEST(Text, BestFitDrawsAtTheLargestSizeAtWhichEveryLineFits) {
    struct Case {
        const char* name;
        std::string text;
        float width, height;
        HorizontalWrapMode wrap;
        int size;         // drawn at
        Lines lines;      // drawn
        float drawnWidth; // of the lines' bounds
    };
    // A character is half the font size wide and a line as high as the size. At 16, 11 characters
    // take 88, while 17 would need 93.5. At 15, two lines fill the height of 30 and "world foo"
    // takes 9 * 7.5 = 67.5; at 16 they would need 32. At the minimum of 12, 16 characters still
    // take 96 in a box of 50, so the word sticks out.
    const std::vector<Case> cases = {
        {"fits at its own size", "hello", 100, 40, HorizontalWrapMode::Wrap, 20, {"hello"}, 50},
        {"one line shrinks to the width",
         "hello world",
         88,
         40,
         HorizontalWrapMode::Overflow,
         16,
         {"hello world"},
         88},
        {"wrapped lines shrink to the height",
         "hello world foo",
         80,
         30,
         HorizontalWrapMode::Wrap,
         15,
         {"hello", "world foo"},
         67.5f},
        {"a word too long even at the smallest size stays at it",
         "abcdefghijklmnop",
         50,
         40,
         HorizontalWrapMode::Wrap,
         12,
         {"abcdefghijklmnop"},
         96},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UiTestScene scene;
        auto& text = MakeText(scene, c.text, c.width, c.height);
        text.horizontalOverflow = c.wrap;
        text.resizeTextForBestFit = true;
        text.resizeTextMinSize = 12;
        EXPECT_EQ(text.DrawnFontSize(), c.size);
        EXPECT_EQ(text.VisibleLines(), c.lines);
        EXPECT_EQ(text.HiddenLineCount(), 0u);
        EXPECT_FLOAT_EQ(text.DrawnBounds().width, c.drawnWidth);
        // Size 20 gives 10 per character whatever size is drawn. Counting with size() works
        // because these texts are plain ASCII without tags.
        EXPECT_FLOAT_EQ(text.PreferredWidth(), 10.f * static_cast<float>(c.text.size()))
            << "layout groups measure at the text's own size";
        scene.Frame();
        ASSERT_FALSE(scene.renderer.calls.empty());
        EXPECT_EQ(scene.renderer.calls[0].texture->Height(), c.size) << "rendered at the fitted size";
    }
}

TEST(Text, DrawnBoundsCoverTheDrawnLinesAndHiddenLinesAreCounted) {
    UiTestScene scene;
    auto& text = MakeText(scene, "hello world foo", 120, 30);
    text.alignment = TextAnchor::MiddleCenter;
    const Rect rect = text.Transform().rect();
    const Rect drawn = text.DrawnBounds();
    // 11 characters of 10; "foo" would need a second line and 40 of height.
    EXPECT_FLOAT_EQ(drawn.width, 110) << "only \"hello world\" fits the height";
    EXPECT_FLOAT_EQ(drawn.height, 20);
    EXPECT_FLOAT_EQ(drawn.center().x, rect.center().x);
    EXPECT_FLOAT_EQ(drawn.center().y, rect.center().y);
    EXPECT_EQ(text.HiddenLineCount(), 1u);
    // Without wrapping all 15 characters share one line, which fits the height, so none is hidden
    // any more.
    text.horizontalOverflow = HorizontalWrapMode::Overflow;
    EXPECT_EQ(text.HiddenLineCount(), 0u);
    EXPECT_FLOAT_EQ(text.DrawnBounds().width, 150) << "wider than its box";
}
