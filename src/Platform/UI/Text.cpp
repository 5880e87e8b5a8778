/*
 * Lays out text with bold markup, wrapping and best-fit sizing, and draws it piece by piece.
 * ParseRuns splits the text by weight, Tokenize cuts that into words and spaces, and BuildLayout
 * fills lines from them; GetLayout and GetDrawnLayout each cache one result. Glyphs are measured
 * at their size in screen pixels and divided by PixelScale, so layouts are in local units. Queries
 * made outside drawing take their renderer from the UI context and return a plain fallback when
 * there is none.
 */
#include "Platform/UI/Text.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <utility>

#include "Platform/Scene/RectTransform.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/UIContext.h"

namespace Platform {

namespace {

// A stretch of text in a single weight.
struct Run {
    std::string text;
    bool bold = false;
};

constexpr std::string_view BoldOpen = "<b>";
constexpr std::string_view BoldClose = "</b>";

// Joining neighbours of equal weight keeps a decoded entity in the same string as the text around
// it, so they are measured and drawn together. Empty pieces are dropped, so a line without runs
// has no text.
void Append(std::vector<Run>& runs, std::string_view text, bool bold) {
    if (text.empty()) return;
    if (!runs.empty() && runs.back().bold == bold)
        runs.back().text += text;
    else
        runs.push_back({std::string(text), bold});
}

// The character an entity at the start of `rest` stands for, and the entity's length.
std::optional<std::pair<char, std::size_t>> Entity(std::string_view rest) {
    for (const auto& [entity, character] :
         {std::pair{std::string_view("&lt;"), '<'}, std::pair{std::string_view("&gt;"), '>'},
          std::pair{std::string_view("&amp;"), '&'}})
        if (rest.starts_with(entity)) return std::pair{character, entity.size()};
    // Any other ampersand stays literal text.
    return std::nullopt;
}

// Splits text into runs of one weight and decodes the entities &lt; &gt; &amp;; tags other than
// <b> and </b> stay as they are.
std::vector<Run> ParseRuns(std::string_view text, bool richText, bool boldBase) {
    std::vector<Run> runs;
    if (!richText) {
        Append(runs, text, boldBase);
        return runs;
    }
    // Counts open tags, so in <b><b>x</b>y</b> the y is still bold.
    int depth = 0;
    // The first byte not yet appended; everything from here to i is plain text of the current
    // weight.
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto rest = text.substr(i);
        if (const auto entity = Entity(rest)) {
            Append(runs, text.substr(start, i - start), boldBase || depth > 0);
            Append(runs, std::string_view(&entity->first, 1), boldBase || depth > 0);
            // Steps over the whole entity, so its result is not decoded again: &amp;lt; yields the
            // text &lt; and not a bracket.
            i += entity->second;
            start = i;
            continue;
        }
        const bool open = rest.starts_with(BoldOpen);
        const bool close = !open && rest.starts_with(BoldClose);
        if (!open && !close) {
            ++i;
            continue;
        }
        // The text before the tag is appended first, while depth still holds its weight.
        Append(runs, text.substr(start, i - start), boldBase || depth > 0);
        // A closing tag without an opening one is swallowed and leaves the depth at 0.
        depth = open ? depth + 1 : std::max(0, depth - 1);
        i += open ? BoldOpen.size() : BoldClose.size();
        start = i;
    }
    Append(runs, text.substr(start), boldBase || depth > 0);
    return runs;
}

// A word or a stretch of spaces, possibly of mixed weights.
struct Token {
    std::vector<Run> runs;
    bool space = false;
    // In local units; 0 until BuildLayout measures the runs.
    float width = 0;
};

// The runs split into paragraphs at line feeds, each paragraph into tokens.
std::vector<std::vector<Token>> Tokenize(const std::vector<Run>& runs) {
    // Starting with one paragraph, empty text still gives one, and a\n\nb gives three with an
    // empty one between.
    std::vector<std::vector<Token>> paragraphs(1);
    for (const auto& run : runs) {
        for (const char c : run.text) {
            if (c == '\n') {
                paragraphs.emplace_back();
                continue;
            }
            auto& tokens = paragraphs.back();
            // Only the plain space separates words; a tab is part of a word. Going byte by byte
            // does not harm UTF-8, whose multi-byte characters contain neither a space nor a line
            // feed byte.
            const bool space = c == ' ';
            if (tokens.empty() || tokens.back().space != space) tokens.push_back({{}, space, 0});
            auto& token = tokens.back();
            // A change of weight inside a word adds a run and not a token, so a partly bold word
            // is never broken at the tag.
            if (token.runs.empty() || token.runs.back().bold != run.bold)
                token.runs.push_back({{}, run.bold});
            token.runs.back().text += c;
        }
    }
    return paragraphs;
}

} // namespace

// Whole pixels, at least 1: size 14 at scale 1.5 gives 21.
TextStyle Text::StyleFor(bool bold, int size) const {
    const int pixels = static_cast<int>(std::lround(static_cast<float>(size) * PixelScale()));
    return {std::max(1, pixels), bold};
}

// Rotation does not disturb this length: at a uniform scale of 2 turned by 90 degrees, a is 0 and
// b is 2 or -2, which still gives 2. A scale near zero reads as 1 because callers divide by the
// result.
float Text::PixelScale() const {
    const Affine2D m = Transform().LocalToWorld();
    const float scale = std::sqrt(m.a * m.a + m.b * m.b);
    return scale > 1e-4f ? scale : 1.f;
}

IRenderer* Text::MeasuringRenderer() const {
    const UIContext* context = UIContext::Of(Object());
    return context ? context->Renderer() : nullptr;
}

// No value means no limit, so lines end only at line feeds.
std::optional<float> Text::WrapWidth() const {
    if (horizontalOverflow != HorizontalWrapMode::Wrap) return std::nullopt;
    return Transform().rect().width;
}

// There is a single slot: a call with another key, such as PreferredWidth's unlimited width after
// a wrapped one, rebuilds it and overwrites the layout an earlier reference points to.
const Text::Layout& Text::GetLayout(IRenderer& renderer, std::optional<float> wrapWidth) const {
    // The last three entries are fixed because a layout at a given size depends neither on the
    // rect's size, nor on the smallest size, nor on line spacing.
    LayoutKey key{text, fontSize, fontStyle, supportRichText, wrapWidth, PixelScale(), &renderer, {}, 0, 1};
    if (_cachedKey != key) {
        _cached = BuildLayout(renderer, wrapWidth, fontSize);
        _cachedKey = std::move(key);
    }
    return _cached;
}

// Words are not broken, so one longer than the width makes the layout fail here. The slack absorbs
// float rounding.
bool Text::Fits(const Layout& layout, Vector2 size) const {
    constexpr float slack = 1e-3f;
    for (const auto& line : layout.lines)
        if (line.width > size.x + slack) return false;
    return verticalOverflow == VerticalWrapMode::Overflow ||
           BlockHeight(layout, layout.lines.size()) <= size.y + slack;
}

const Text::Layout& Text::GetDrawnLayout(IRenderer& renderer) const {
    // The upper bound is raised to 1 because std::clamp needs it no lower than the lower one.
    const int minSize = std::clamp(resizeTextMinSize, 1, std::max(1, fontSize));
    if (!resizeTextForBestFit || minSize >= fontSize) return GetLayout(renderer, WrapWidth());
    const Vector2 size = Transform().rect().size();
    // Unlike in GetLayout, the rect's size, the smallest size and the line spacing count here,
    // since Fits depends on them.
    LayoutKey key{text,         fontSize,  fontStyle, supportRichText, WrapWidth(),
                  PixelScale(), &renderer, size,      minSize,         lineSpacing};
    if (_drawnKey != key) {
        // The largest size that fits: sizes that fit form a run from the smallest up.
        int low = minSize, high = fontSize;
        // The full size is tried first, so text that fits costs one layout and no search.
        _drawn = BuildLayout(renderer, WrapWidth(), high);
        if (!Fits(_drawn, size)) {
            // Taken without a test: when even the smallest size does not fit, it is still the one
            // used.
            Layout best = BuildLayout(renderer, WrapWidth(), low);
            // Throughout, high does not fit and best is the layout at low. From 10 to 40 with 22
            // the largest that fits, it tries 25, 17, 21, 23 and 22, then stops at low 22 and high
            // 23.
            while (high - low > 1) {
                const int middle = (low + high) / 2;
                Layout tried = BuildLayout(renderer, WrapWidth(), middle);
                if (Fits(tried, size)) {
                    low = middle;
                    best = std::move(tried);
                } else {
                    high = middle;
                }
            }
            _drawn = std::move(best);
        }
        _drawnKey = std::move(key);
    }
    return _drawn;
}

Text::Layout Text::BuildLayout(IRenderer& renderer, std::optional<float> wrapWidth, int size) const {
    const float scale = PixelScale();
    auto measure = [&](const std::string& s, bool bold) {
        return renderer.MeasureText(s, StyleFor(bold, size)).x / scale;
    };

    Layout layout;
    layout.fontSize = size;
    // One height for the whole layout, taken from the base weight; bold pieces do not make their
    // line taller.
    layout.lineHeight = renderer.MeasureText(" ", StyleFor(fontStyle == FontStyle::Bold, size)).y / scale;

    auto paragraphs = Tokenize(ParseRuns(text, supportRichText, fontStyle == FontStyle::Bold));
    for (auto& tokens : paragraphs) {
        for (auto& token : tokens)
            for (const auto& run : token.runs)
                token.width += measure(run.text, run.bold);

        std::vector<std::vector<Run>> lines(1);
        float x = 0;
        // Spaces wait here until the next word shows whether they stay or fall at a break. The
        // pointers hold because tokens is not changed during the loop.
        std::vector<const Token*> pendingSpaces;
        auto appendToken = [&](const Token& token) {
            for (const auto& run : token.runs)
                Append(lines.back(), run.text, run.bold);
            x += token.width;
        };
        for (const auto& token : tokens) {
            if (token.space) {
                pendingSpaces.push_back(&token);
                continue;
            }
            float spaces = 0;
            for (const auto* s : pendingSpaces)
                spaces += s->width;
            const bool lineHasText = !lines.back().empty();
            // At width 100 with 60 used and a space of 5, a word of 40 makes 105 and wraps, while
            // one of 35 just fits. Without lineHasText, a word too long for any line would leave
            // an empty line before it.
            if (wrapWidth && lineHasText && x + spaces + token.width > *wrapWidth + 1e-3f) {
                lines.emplace_back(); // the spaces at a break vanish
                x = 0;
            } else {
                for (const auto* s : pendingSpaces)
                    appendToken(*s);
            }
            pendingSpaces.clear();
            appendToken(token);
        }
        // Spaces at the end of a paragraph are kept and count in the line's width, so they shift
        // right-aligned or centred text.
        for (const auto* s : pendingSpaces)
            appendToken(*s);

        // Measured once more as whole runs, so widths follow the renderer's kerning of the line.
        for (const auto& runs : lines) {
            // An empty paragraph ends up as a line without pieces and of width 0, which still
            // takes up its height.
            Line line;
            for (const auto& run : runs) {
                const float width = measure(run.text, run.bold);
                // The line's width so far is the piece's offset from the line's left edge.
                line.pieces.push_back({run.text, run.bold, line.width, width});
                line.width += width;
            }
            layout.lines.push_back(std::move(line));
        }
    }
    return layout;
}

// Counts from the top the lines that fit whole; a line that would be cut is left out. With
// overflow allowed the rect's height does not matter.
std::size_t Text::VisibleLineCount(const Layout& layout) const {
    if (verticalOverflow == VerticalWrapMode::Overflow) return layout.lines.size();
    const float height = Transform().rect().height;
    std::size_t count = 0;
    while (count < layout.lines.size() && BlockHeight(layout, count + 1) <= height + 1e-3f)
        ++count;
    return count;
}

// The last line adds its own height and not an advance: with height 20 and advance 24, three lines
// take 20 + 2 * 24 = 68.
float Text::BlockHeight(const Layout& layout, std::size_t lines) const {
    if (lines == 0) return 0;
    return layout.lineHeight + static_cast<float>(lines - 1) * LineAdvance(layout);
}

// Gives the left edge of a line; each line is placed by its own width. The default covers the
// three right anchors.
float Text::LineX(float lineWidth, const Rect& rect) const {
    switch (alignment) {
    case TextAnchor::UpperLeft:
    case TextAnchor::MiddleLeft:
    case TextAnchor::LowerLeft:
        return rect.xMin();
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter:
        return rect.center().x - lineWidth / 2;
    default:
        return rect.xMax() - lineWidth;
    }
}

// Gives the block's top edge, with y growing upwards; lines are then placed downwards from it. A
// block taller than the rect sticks out equally at both ends when centred, and at the top when
// anchored low.
float Text::BlockTop(float blockHeight, const Rect& rect) const {
    switch (alignment) {
    case TextAnchor::UpperLeft:
    case TextAnchor::UpperCenter:
    case TextAnchor::UpperRight:
        return rect.yMax();
    case TextAnchor::MiddleLeft:
    case TextAnchor::MiddleCenter:
    case TextAnchor::MiddleRight:
        return rect.center().y + blockHeight / 2;
    default:
        return rect.yMin() + blockHeight;
    }
}

// The widest line at fontSize without wrapping; best fit plays no part.
float Text::PreferredWidth() const {
    IRenderer* renderer = MeasuringRenderer();
    if (!renderer) return 0;
    float widest = 0;
    for (const auto& line : GetLayout(*renderer, std::nullopt).lines)
        widest = std::max(widest, line.width);
    return widest;
}

// Wraps at the rect's present width, so set the width before asking. Lines that would be hidden
// count too.
float Text::PreferredHeight() const {
    IRenderer* renderer = MeasuringRenderer();
    if (!renderer) return 0;
    const Layout& layout = GetLayout(*renderer, WrapWidth());
    return BlockHeight(layout, layout.lines.size());
}

// The lines as drawn: markup decoded, and the spaces at wraps gone.
std::vector<std::string> Text::VisibleLines() const {
    std::vector<std::string> result;
    IRenderer* renderer = MeasuringRenderer();
    if (!renderer) return result;
    const Layout& layout = GetDrawnLayout(*renderer);
    const std::size_t count = VisibleLineCount(layout);
    for (std::size_t i = 0; i < count; ++i) {
        std::string line;
        for (const auto& piece : layout.lines[i].pieces)
            line += piece.text;
        result.push_back(std::move(line));
    }
    return result;
}

// ParseRuns undoes this. The ampersand must be escaped too, or a plain &lt; would come back as a
// bracket.
std::string Text::EscapeRichText(std::string_view plain) {
    std::string escaped;
    escaped.reserve(plain.size());
    for (const char c : plain) {
        switch (c) {
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '&':
            escaped += "&amp;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

std::string Text::PlainText() const {
    std::string plain;
    for (const auto& run : ParseRuns(text, supportRichText, false))
        plain += run.text;
    return plain;
}

// Takes the text as one unwrapped line of literal characters at fontSize, so it agrees with the
// drawing only for such text. The offset counts bytes, must not split a character, and stops at
// the end of the text.
Rect Text::CaretRect(std::size_t byteOffset) const {
    const Rect rect = Transform().rect();
    IRenderer* renderer = MeasuringRenderer();
    if (!renderer) return {LineX(0, rect), BlockTop(0, rect), 0, 0};
    const float scale = PixelScale();
    const TextStyle style = StyleFor(fontStyle == FontStyle::Bold, fontSize);
    const float lineHeight = renderer->MeasureText(" ", style).y / scale;
    const float lineWidth = renderer->MeasureText(text, style).x / scale;
    const std::string prefix = text.substr(0, std::min(byteOffset, text.size()));
    // The whole line's width fixes where the line starts; the prefix then gives the distance into
    // it.
    const float x = LineX(lineWidth, rect) + renderer->MeasureText(prefix, style).x / scale;
    const float top = BlockTop(lineHeight, rect);
    return {x, top - lineHeight, 0, lineHeight};
}

int Text::DrawnFontSize() const {
    IRenderer* renderer = MeasuringRenderer();
    return renderer ? GetDrawnLayout(*renderer).fontSize : fontSize;
}

Rect Text::DrawnBounds() const {
    IRenderer* renderer = MeasuringRenderer();
    if (!renderer || text.empty()) return {};
    const Layout& layout = GetDrawnLayout(*renderer);
    const std::size_t count = VisibleLineCount(layout);
    if (count == 0) return {};
    const Rect rect = Transform().rect();
    const float top = BlockTop(BlockHeight(layout, count), rect);
    float left = 0, right = 0;
    // The first line with any width sets both edges; starting from 0 would stretch the bounds to
    // the local origin.
    bool any = false;
    for (std::size_t i = 0; i < count; ++i) {
        const float width = layout.lines[i].width;
        // Blank lines add nothing to the sides, but the height below still includes them.
        if (width <= 0) continue;
        const float x = LineX(width, rect);
        left = any ? std::min(left, x) : x;
        right = any ? std::max(right, x + width) : x + width;
        any = true;
    }
    if (!any) return {};
    const float height = BlockHeight(layout, count);
    return {left, top - height, right - left, height};
}

std::size_t Text::HiddenLineCount() const {
    IRenderer* renderer = MeasuringRenderer();
    if (!renderer || text.empty()) return 0;
    const Layout& layout = GetDrawnLayout(*renderer);
    return layout.lines.size() - VisibleLineCount(layout);
}

void Text::DrawGraphic(IRenderer& renderer, Color finalColor) {
    if (text.empty()) return;
    // Keyed by the renderer, so drawing with another one than the queries use rebuilds the layout.
    const Layout& layout = GetDrawnLayout(renderer);
    const std::size_t count = VisibleLineCount(layout);
    if (count == 0) return;
    const Rect rect = Transform().rect();
    const float scale = PixelScale();
    // Placed by the height of the visible lines only, so hidden ones do not shift the block.
    const float top = BlockTop(BlockHeight(layout, count), rect);
    for (std::size_t i = 0; i < count; ++i) {
        const Line& line = layout.lines[i];
        const float lineTop = top - static_cast<float>(i) * LineAdvance(layout);
        const float lineX = LineX(line.width, rect);
        for (const auto& piece : line.pieces) {
            // The layout's size and not fontSize, as best fit may have made it smaller.
            const auto texture = renderer.RenderText(piece.text, StyleFor(piece.bold, layout.fontSize));
            if (!texture) continue;
            // The texture is in pixels; dividing by the scale returns to the local units of the
            // rect and the line positions.
            const float width = static_cast<float>(texture->Width()) / scale;
            const float height = static_cast<float>(texture->Height()) / scale;
            // A rect starts at its bottom, so the height is subtracted to hang the piece from the
            // line's top.
            renderer.DrawTexture(*texture, {0, 0, 1, 1},
                                 WorldQuad({lineX + piece.x, lineTop - height, width, height}), finalColor);
        }
    }
}

} // namespace Platform
