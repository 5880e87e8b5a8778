#pragma once
// A block of text in a rectangle: colour, pixel size, 3 x 3 alignment, wrapping and truncation,
// and <b>...</b> tags that make a part bold; in rich text &lt; &gt; and &amp; stand for < > and &.
//
// Measuring goes through a renderer: the one drawing, or, outside drawing, the renderer of the UI
// context (without one a text measures as empty). Sizes are in the text's local units;
// the glyphs are rendered at the pixel size the canvas scale gives them, so they stay sharp.
// Wrapping breaks at spaces; a word longer than the width stays whole on its own line. With
// vertical truncation only the lines that fit the height entirely are drawn. With best fit the text
// is drawn at the largest size from resizeTextMinSize up to fontSize at which every line fits the
// rectangle (at the smallest size when none does); measuring for layout groups uses fontSize.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/UI/Graphic.h"
#include "Platform/UI/ILayoutElement.h"
#include "Platform/UI/TextAnchor.h"

namespace Platform {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };
enum class FontStyle { Normal, Bold };

class Text : public Graphic, public ILayoutElement {
public:
    std::string text;
    int fontSize = 32;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool supportRichText = true;
    float lineSpacing = 1;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;

    // Width of the widest line without wrapping.
    float PreferredWidth() const;
    // Height of all lines wrapped to the current width, without truncation.
    float PreferredHeight() const;
    // The text of each line as it is drawn now (tags removed).
    std::vector<std::string> VisibleLines() const;
    // The text without its rich-text tags.
    std::string PlainText() const;
    // Text from outside (a player's name, say) made safe to put into rich text: it shows as given
    // and can open no tag.
    static std::string EscapeRichText(std::string_view plain);
    // The size the text is drawn at: fontSize, or less with best fit.
    int DrawnFontSize() const;
    // The rectangle the drawn lines cover, in local space (zero size when nothing draws), and how many
    // lines of the wrapped text are not drawn for want of height.
    Rect DrawnBounds() const;
    std::size_t HiddenLineCount() const;
    // Where a caret before the given byte of text stands, for one line of plain text (input fields):
    // zero width, one line high, in local space.
    Rect CaretRect(std::size_t byteOffset) const;

    // For layout groups: the preferred sizes above, no minimum, no flexibility of its own.
    float minWidth() const override { return 0; }
    float preferredWidth() const override { return PreferredWidth(); }
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return 0; }
    float preferredHeight() const override { return PreferredHeight(); }
    float flexibleHeight() const override { return -1; }
    int layoutPriority() const override { return 0; }

protected:
    void DrawGraphic(IRenderer& renderer, Color finalColor) override;

private:
    struct Piece {
        std::string text;
        bool bold = false;
        float x = 0; // from the line's start
        float width = 0;
    };
    struct Line {
        std::vector<Piece> pieces;
        float width = 0;
    };
    struct Layout {
        std::vector<Line> lines;
        float lineHeight = 0;
        int fontSize = 0;
    };
    struct LayoutKey {
        std::string text;
        int fontSize = 0;
        FontStyle fontStyle = FontStyle::Normal;
        bool richText = true;
        std::optional<float> wrapWidth;
        float pixelScale = 1;
        const IRenderer* renderer = nullptr;
        std::optional<Vector2> fitSize; // the rectangle a best fit is made for
        int minSize = 0;
        float lineSpacing = 1;
        bool operator==(const LayoutKey&) const = default;
    };

    // Lines wrapped to wrapWidth (none: no wrapping), cached until an input changes.
    const Layout& GetLayout(IRenderer& renderer, std::optional<float> wrapWidth) const;
    // The layout drawn: at fontSize, or best fitted to the rectangle.
    const Layout& GetDrawnLayout(IRenderer& renderer) const;
    Layout BuildLayout(IRenderer& renderer, std::optional<float> wrapWidth, int size) const;
    bool Fits(const Layout& layout, Vector2 size) const;
    std::optional<float> WrapWidth() const;
    std::size_t VisibleLineCount(const Layout& layout) const;
    float BlockHeight(const Layout& layout, std::size_t lines) const;
    float LineAdvance(const Layout& layout) const { return layout.lineHeight * lineSpacing; }
    float LineX(float lineWidth, const Rect& rect) const;
    float BlockTop(float blockHeight, const Rect& rect) const;
    TextStyle StyleFor(bool bold, int size) const;
    float PixelScale() const;
    IRenderer* MeasuringRenderer() const;

    mutable std::optional<LayoutKey> _cachedKey;
    mutable Layout _cached;
    mutable std::optional<LayoutKey> _drawnKey;
    mutable Layout _drawn;
};

} // namespace Platform
