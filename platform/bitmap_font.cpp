#include "platform/bitmap_font.h"

#include "platform/gob.h"

#include <algorithm>
#include <cstdint>
#include <limits>

CBitmapFont* g_pFontBold60 = nullptr;
CBitmapFont* g_pFont24 = nullptr;
CBitmapFont* g_pFontBold35 = nullptr;
CBitmapFont* g_pFontMono = nullptr;
CBitmapFont* g_pFontMonoBold = nullptr;

namespace {

// The .fnt text cut into lines at '\n'. A line counts as read only when a '\n' ends it.
class FntLines {
public:
    explicit FntLines(std::string_view text) : m_text(text) {}

    // The next line; false when there is none or it runs to the end of the text
    // (then `line` still holds that last piece when `allowUnterminated`).
    bool next(std::string_view& line, bool allowUnterminated = false)
    {
        if (m_pos >= m_text.size()) return false;
        const size_t end = m_text.find('\n', m_pos);
        if (end == std::string_view::npos) {
            line = m_text.substr(m_pos);
            m_pos = m_text.size();
            return allowUnterminated;
        }
        line = m_text.substr(m_pos, end - m_pos);
        m_pos = end + 1;
        return true;
    }

private:
    std::string_view m_text;
    size_t m_pos = 0;
};

bool isAtoiBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The piece of `line` from `column`, at most `count` characters; empty beyond the line's end.
std::string_view piece(std::string_view line, size_t column, size_t count = std::string_view::npos)
{
    return column >= line.size() ? std::string_view{} : line.substr(column, count);
}

// A decimal number read as atoi reads it, saturating instead of overflowing.
int32_t atoiValue(std::string_view s)
{
    size_t i = 0;
    while (i < s.size() && isAtoiBlank(s[i])) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    int64_t value = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
        value = std::min<int64_t>(value * 10 + (s[i] - '0'), int64_t{std::numeric_limits<int32_t>::max()} + 1);
    value = negative ? -value : value;
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int32_t field(std::string_view line, size_t column, size_t count = std::string_view::npos)
{
    return atoiValue(piece(line, column, count));
}

// The value that follows `key` anywhere on the line, read from at most `count` characters.
bool keyedField(std::string_view line, std::string_view key, size_t count, int32_t& value)
{
    const size_t at = line.find(key);
    if (at == std::string_view::npos) return false;
    value = field(line, at + key.size(), count);
    return true;
}

// The page file name: from column 16, one trailing '\r' and then the closing quote removed.
std::string pageFileName(std::string_view line)
{
    std::string_view name = piece(line, 16);
    if (!name.empty() && name.back() == '\r') name.remove_suffix(1);
    if (!name.empty()) name.remove_suffix(1);
    return std::string(name);
}

} // namespace

CBitmapFont::CBitmapFont(const std::string& path)
{
    const size_t slash = path.rfind('\\');
    if (slash != std::string::npos) directory = path.substr(0, slash + 1);
    // A font without a positive size cannot be scaled to any size; it is not usable.
    loaded = loadFnt(path) && size > 0;
    letterSpacing = 0.0;
    lineSpacing = 0.0;
}

CBitmapFont::~CBitmapFont()
{
    for (Texture*& page : pages) textureRelease(&page);
    pages.clear();
    kerning.clear();
}

bool CBitmapFont::loadFnt(const std::string& path)
{
    std::vector<uint8_t> bytes;
    if (!gobReadEntry(path.c_str(), bytes)) return false;
    FntLines lines(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    std::string_view line;

    if (!lines.next(line)) return false;
    keyedField(line, "size=", 3, size);
    unicode = line.find(" unicode=1 ") != std::string_view::npos;

    if (!lines.next(line)) return false;
    lineHeight = field(line, 18, 3);
    int32_t pageCount = 0;
    keyedField(line, "pages=", 3, pageCount);
    for (Texture*& page : pages) textureRelease(&page);
    pages.assign(static_cast<size_t>(std::max(pageCount, 0)), nullptr);

    for (size_t p = 0; p < pages.size(); ++p) {
        if (!lines.next(line)) return false;
        const int32_t id = field(line, 8);
        if (id < 0 || static_cast<size_t>(id) >= pages.size()) return false;
        const std::string file = directory + pageFileName(line);
        pngLoadFileTex(&pages[static_cast<size_t>(id)], file.c_str(), true, false);
        if (!pages[static_cast<size_t>(id)]) return false;
    }
    // A page id given twice leaves another page without its picture.
    if (std::find(pages.begin(), pages.end(), nullptr) != pages.end()) return false;

    if (!lines.next(line)) return false;
    const int32_t glyphCount = field(line, 12);
    const size_t u = unicode ? 1 : 0;
    for (int32_t i = 0; i < glyphCount; ++i) {
        if (!lines.next(line, i == glyphCount - 1)) return false;
        const int32_t id = field(line, 8, 5);
        FontGlyph& g = glyphs[static_cast<uint32_t>(id)];
        g.id = id;
        g.x = field(line, 15 + u, 6);
        g.y = field(line, 23 + u, 6);
        g.width = field(line, 35 + u, 6);
        g.height = field(line, 48 + u, 6);
        g.xoffset = field(line, 62 + u, 6);
        g.yoffset = field(line, 76 + u, 6);
        g.xadvance = field(line, 91 + u, 6);
        g.page = field(line, 102 + u, 3);
    }

    if (!lines.next(line)) return true; // no kerning
    const int32_t pairCount = field(line, 15);
    for (int32_t i = 0; i < pairCount; ++i) {
        if (!lines.next(line, i == pairCount - 1)) return false;
        const auto first = static_cast<uint32_t>(field(line, 14, 4));
        const auto second = static_cast<uint32_t>(field(line, 25, 4));
        kerning[first][second] = static_cast<int8_t>(static_cast<uint8_t>(field(line, 36, 4) & 0xFF));
    }
    return true;
}

const FontGlyph* CBitmapFont::glyphFor(unsigned char c) const
{
    const auto it = glyphs.find(c);
    return it == glyphs.end() ? nullptr : &it->second;
}
