// Text layout and drawing with a bitmap font: tokens, word wrap, alignment, scaling.
#include "platform/bitmap_font.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Cut towards zero, kept inside the 32-bit range.
int32_t truncated(double v)
{
    // NaN is the one value unequal to itself; it must be caught here, as clamping does not stop it
    // and converting it is undefined.
    if (!(v == v)) return 0;
    return static_cast<int32_t>(std::clamp(std::trunc(v), static_cast<double>(std::numeric_limits<int32_t>::min()),
                                           static_cast<double>(std::numeric_limits<int32_t>::max())));
}

bool isFresh(const TextToken& t)
{
    return t.type == TextToken::Fresh;
}

} // namespace

// With an xadvance of 10, size 20, letterSpacing 0.1, kerning of -1 and scale 2 the advance is (10
// + 2 - 1) * 2 = 22. A newline or a character without a glyph takes no width.
double CBitmapFont::charAdvance(const char* c, double scale, const char* prev) const
{
    const auto code = static_cast<unsigned char>(*c);
    const FontGlyph* g = glyphFor(code);
    if (!g || code == '\n') return 0.0;
    return (g->xadvance + size * letterSpacing + kerningAmount(prev, c)) * scale;
}

double CBitmapFont::kerningAmount(const char* prev, const char* c) const
{
    if (!prev) return 0.0;
    const auto firsts = kerning.find(static_cast<unsigned char>(*prev));
    if (firsts == kerning.end()) return 0.0;
    const auto pair = firsts->second.find(static_cast<unsigned char>(*c));
    return pair == firsts->second.end() ? 0.0 : pair->second;
}

double CBitmapFont::textWidth(std::string_view s, double scale) const
{
    double width = 0.0;
    for (size_t i = 0; i < s.size(); ++i) width += charAdvance(&s[i], scale, i == 0 ? nullptr : &s[i - 1]);
    return width;
}

// The last token is the one being filled; a blank, a newline or a hyphen closes it and opens the
// next. "well-known fact" becomes "well-", "known", " ", "fact".
void CBitmapFont::tokenize(std::string_view text, std::vector<TextToken>& tokens, bool trim) const
{
    tokens.clear();
    tokens.emplace_back();
    auto startFresh = [&tokens] { tokens.emplace_back(); };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A blank before '!' is added to the word, so wrapping cannot part the two and start a
        // line with the mark.
        const bool blankBeforeBang = c == ' ' && i + 1 < text.size() && text[i + 1] == '!';
        if (c == ' ' && !blankBeforeBang) {
            if (!isFresh(tokens.back())) startFresh();
            const bool lineStart = tokens.size() == 1 || tokens[tokens.size() - 2].type == TextToken::Newline;
            if (trim && lineStart) continue;
            tokens.back() = {TextToken::Space, " "};
            startFresh();
        } else if (c == '\n') {
            if (!isFresh(tokens.back())) startFresh();
            tokens.back() = {TextToken::Newline, "\n"};
            startFresh();
        } else {
            tokens.back().text += c;
            tokens.back().type = TextToken::Word;
            if (c == '-') startFresh();
        }
    }
    if (isFresh(tokens.back())) tokens.pop_back();
}

void CBitmapFont::wrapTokens(const std::vector<TextToken>& tokens, double scale, int32_t maxWidth,
                             std::vector<std::string>& lines, bool trim) const
{
    lines.assign(1, std::string());
    double x = 0.0;
    for (const TextToken& token : tokens) {
        const double w = textWidth(token.text, scale);
        // With a maxWidth of 100, a word of 60, a blank of 5 and a word of 50 make 115, so the
        // second word starts a new line. The test for x keeps a word wider than the line from
        // leaving an empty line before it.
        if (token.type == TextToken::Newline || (x + w > maxWidth && x != 0.0)) {
            lines.emplace_back();
            x = 0.0;
        }
        if (trim && x == 0.0 && token.type == TextToken::Space) continue;
        // A newline's character becomes the first of the line it opens. It has no width, but it
        // keeps a blank last line from being dropped below.
        lines.back() += token.text;
        x += w;
    }
    if (lines.back().empty()) lines.pop_back();
}

void CBitmapFont::drawText(std::string_view text, const Rect& box, Color colour, int32_t format, int32_t wantedSize,
                           bool wrap, bool draw, Rect* bounds, bool trim) const
{
    if (bounds) *bounds = Rect{};
    if (!loaded) return;
    // A negative wantedSize means the font's own size; 30 wanted from a font of 20 gives 1.5.
    const double scale = static_cast<double>(wantedSize < 0 ? size : wantedSize) / size;
    const double lh = lineHeight * scale * (1.0 + lineSpacing);

    std::vector<std::string> lines;
    if (wrap) {
        std::vector<TextToken> tokens;
        tokenize(text, tokens, trim);
        const int64_t width = int64_t{box.right} - box.left;
        wrapTokens(tokens, scale, static_cast<int32_t>(std::clamp<int64_t>(width, INT32_MIN, INT32_MAX)), lines, trim);
    } else {
        lines.emplace_back(text);
    }
    const double totalHeight = static_cast<double>(lines.size()) * lh;
    if (format < 0 || format > 8) format = kTextBottomRight;
    // Formats 0 to 8 are a grid of three rows by three columns: 5 gives row 1 and column 2, the
    // middle right.
    const int vertical = format / 3;
    const int horizontal = format % 3;
    const Vec2 scaling{static_cast<float>(scale), static_cast<float>(scale)};

    // Each page repeats the whole layout and draws only its own glyphs, which keeps the sprites of
    // one texture together; glyphs of other pages still move the pen.
    for (size_t p = 0; p < pages.size(); ++p) {
        const double top = box.top;
        const double bottom = box.bottom;
        double y = vertical == 0   ? top
                   : vertical == 1 ? top + (bottom - top) * 0.5 - totalHeight * 0.5
                                   : bottom - totalHeight;
        if (bounds) {
            bounds->top = truncated(y);
            bounds->bottom = truncated(y + totalHeight);
        }
        for (size_t l = 0; l < lines.size(); ++l) {
            const std::string& line = lines[l];
            const double w = textWidth(line, scale);
            const double left = box.left;
            const double right = box.right;
            double x = horizontal == 0 ? left : horizontal == 1 ? left + (right - left) * 0.5 - w * 0.5 : right - w;
            if (bounds) {
                // The first line sets the sides; a minimum against the zeroed bounds would hold
                // left at 0 or below.
                bounds->left = l == 0 ? truncated(x) : std::min(truncated(x), bounds->left);
                bounds->right = l == 0 ? truncated(x + w) : std::max(bounds->right, truncated(x + w));
            }
            for (size_t i = 0; i < line.size(); ++i) {
                const FontGlyph* g = glyphFor(static_cast<unsigned char>(line[i]));
                if (!g) continue;
                // A kerned pair moves the second glyph towards the first; the pen then
                // goes on by the glyph's advance, so the line keeps its kerned width.
                const char* prev = i == 0 ? nullptr : &line[i - 1];
                const double kern = kerningAmount(prev, &line[i]) * scale;
                x += kern;
                if (draw && g->page == static_cast<int32_t>(p)) {
                    const Rect source{g->x, g->y, g->x + g->width, g->y + g->height};
                    const Vec2 at{static_cast<float>(x + g->xoffset * scale),
                                  static_cast<float>(y + g->yoffset * scale)};
                    drawSprite(pages[p], source, &scaling, nullptr, 0.0f, at, colour);
                }
                // charAdvance includes the kerning already added: with a kern of -2 and an advance
                // of 8, the pen moves -2, then 10.
                x += charAdvance(&line[i], scale, prev) - kern;
            }
            y += lh;
        }
    }
}
