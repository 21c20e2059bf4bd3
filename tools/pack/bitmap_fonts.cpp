/*
 * Turns a scalable font face into a bitmap font: a .fnt text that lists glyph boxes, and PNG pages
 * that hold the glyphs. renderFont loads each character through FreeType, lets PagePacker assign
 * it a place and keeps a copy of its pixels. The page heights are known only once the last glyph
 * has its place, so the canvases are made and filled afterwards. The text comes from the same
 * boxes, and the face has to stay open until metrics and kerning are read.
 */
#include "tools/pack/bitmap_fonts.h"

#include "tools/pack/art_style.h"
#include "tools/pack/language_sheet.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>

namespace fonts {

namespace {

constexpr int kPageSize = 1024;
constexpr int kPadding = 2;

// x, y and page locate the glyph in the pictures; the offsets and xadvance place it in a line of
// text, with yoffset counted down from the line's top.
struct GlyphBox {
    unsigned char id;
    int x, y, width, height, xoffset, yoffset, xadvance, page;
};

struct FaceHandle {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // The face belongs to the library, so it goes first. The null tests cover an opening that
    // stopped half way.
    ~FaceHandle()
    {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

char32_t codePointOf(unsigned char byte)
{
    return texts::codePointOfWindows1252(byte);
}

// Shelf packing of glyph bitmaps onto pages kPageSize wide and at most kPageSize high.
class PagePacker {
public:
    // Fills a row from left to right, then opens the next below its tallest glyph. A first glyph
    // of 30 x 40 lands at (2, 2), the second starts at x 34, and the next row at y 44 if none is
    // taller. A glyph has to fit an empty page, so it may be at most 1020 pixels each way.
    void place(int width, int height, int& x, int& y, int& page)
    {
        if (m_x + width + kPadding > kPageSize) {
            m_x = kPadding;
            m_y += m_shelf + kPadding;
            m_shelf = 0;
        }
        if (m_y + height + kPadding > kPageSize) {
            m_heights.push_back(kPageSize);
            m_x = m_y = kPadding;
            m_shelf = 0;
        }
        x = m_x;
        y = m_y;
        page = static_cast<int>(m_heights.size());
        m_x += width + kPadding;
        m_shelf = std::max(m_shelf, height);
    }
    // The height each page needs; the last one only as high as its glyphs reach.
    std::vector<int> pageHeights() const
    {
        std::vector<int> heights = m_heights;
        // Without any glyph this still gives one page, 4 pixels high.
        heights.push_back(m_y + m_shelf + kPadding);
        return heights;
    }

private:
    int m_x = kPadding, m_y = kPadding, m_shelf = 0;
    std::vector<int> m_heights;
};

// A rendered glyph's coverage, kept until the pages are made.
struct Coverage {
    int width = 0, height = 0;
    std::vector<uint8_t> alpha;
};

// FreeType reuses the slot's bitmap for the next character, hence the copy. Source rows lie pitch
// bytes apart and can carry padding; the copy has none.
Coverage copyCoverage(const FT_Bitmap& bitmap)
{
    Coverage c{static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows), {}};
    c.alpha.resize(static_cast<size_t>(c.width) * c.height);
    for (int row = 0; row < c.height; ++row)
        std::copy_n(bitmap.buffer + row * bitmap.pitch, c.width,
                    c.alpha.begin() + static_cast<ptrdiff_t>(row) * c.width);
    return c;
}

// Copies a glyph into the page as white with its coverage as alpha (premultiplied).
void blitGlyph(const Coverage& glyph, art::Canvas& page, int x, int y)
{
    cairo_surface_t* surface = cairo_get_target(page.cr());
    // Cairo needs this flush before its pixels are touched directly and the dirty mark afterwards,
    // or its own view of the surface can differ from memory.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int row = 0; row < glyph.height; ++row)
        for (int col = 0; col < glyph.width; ++col) {
            const uint32_t a = glyph.alpha[static_cast<size_t>(row) * glyph.width + col];
            // Coverage 128 becomes 0x80808080, half-transparent white.
            auto* px = reinterpret_cast<uint32_t*>(data + (y + row) * stride) + x + col;
            *px = (a << 24) | (a << 16) | (a << 8) | a;
        }
    cairo_surface_mark_dirty(surface);
}

std::string line(const char* format, auto... values)
{
    // Each line has to fit 255 characters, as snprintf cuts off the rest.
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format, values...);
    return buffer;
}

std::string fntText(const FontSpec& spec, const FT_Face face, const std::vector<GlyphBox>& glyphs, int pageCount,
                    const std::vector<std::array<int, 3>>& kerning)
{
    // FreeType gives these metrics in 64ths of a pixel; the shift makes whole pixels, so 1792
    // becomes 28.
    const int lineHeight = static_cast<int>(face->size->metrics.height >> 6);
    const int base = static_cast<int>(face->size->metrics.ascender >> 6);
    std::string fnt;
    fnt += line("info face=\"%s\" size=%d bold=0 italic=0 charset=\"\" unicode=0 stretchH=100 smooth=1 aa=1 "
                "padding=0,0,0,0 spacing=%d,%d\n",
                face->family_name, spec.size, kPadding, kPadding);
    fnt += line("common lineHeight=%-3d base=%d scaleW=%d scaleH=%d pages=%d packed=0\n", lineHeight, base, kPageSize,
                kPageSize, pageCount);
    for (int p = 0; p < pageCount; ++p) fnt += line("page id=%d file=\"%s_%d.png\"\n", p, spec.fntName, p);
    fnt += line("chars count=%d\n", static_cast<int>(glyphs.size()));
    for (const GlyphBox& g : glyphs)
        fnt += line("char id=%-4d x=%-5d y=%-5d width=%-5d height=%-5d xoffset=%-5d yoffset=%-5d xadvance=%-5d "
                    "page=%-2d chnl=15\n",
                    g.id, g.x, g.y, g.width, g.height, g.xoffset, g.yoffset, g.xadvance, g.page);
    fnt += line("kernings count=%d\n", static_cast<int>(kerning.size()));
    for (const auto& k : kerning) fnt += line("kerning first=%-3d second=%-3d amount=%-4d\n", k[0], k[1], k[2]);
    return fnt;
}

std::vector<std::array<int, 3>> kerningPairs(FT_Face face, const std::vector<unsigned char>& chars)
{
    std::vector<std::array<int, 3>> pairs;
    if (!FT_HAS_KERNING(face)) return pairs;
    for (unsigned char a : chars)
        for (unsigned char b : chars) {
            // Starts at zero, so a pair whose lookup fails counts as having no kerning and is left
            // out.
            FT_Vector delta{};
            FT_Get_Kerning(face, FT_Get_Char_Index(face, codePointOf(a)), FT_Get_Char_Index(face, codePointOf(b)),
                           FT_KERNING_DEFAULT, &delta);
            const int amount = static_cast<int>(delta.x >> 6);
            if (amount != 0 && amount >= -128 && amount <= 127) pairs.push_back({a, b, amount});
        }
    return pairs;
}

} // namespace

const std::vector<FontSpec>& gameFonts()
{
    static const std::vector<FontSpec> fonts = {
        {"IskoolaPotaBold60", "DejaVuSans-Bold.ttf", 60},       {"IskoolaPota24", "DejaVuSans.ttf", 24},
        {"IskoolaPotaBold35", "DejaVuSans-Bold.ttf", 35},       {"DejaVuSansMono", "DejaVuSansMono.ttf", 24},
        {"DejaVuSansMono_bold", "DejaVuSansMono-Bold.ttf", 60},
    };
    return fonts;
}

std::vector<unsigned char> fontCharacters()
{
    std::vector<unsigned char> chars;
    // The counter is an int because an unsigned char would never reach 256. Left out are 127, the
    // five unassigned bytes, the no-break space 0xA0 and the soft hyphen 0xAD.
    for (int b = 32; b < 256; ++b)
        if (b != 127 && codePointOf(static_cast<unsigned char>(b)) != 0 && b != 0xA0 && b != 0xAD)
            chars.push_back(static_cast<unsigned char>(b));
    return chars;
}

bool renderFont(const FontSpec& spec, const std::string& faceDir, std::vector<PackFile>& out, std::string& error)
{
    FaceHandle handle;
    const std::string path = faceDir + "/" + spec.face;
    // The three steps depend on each other in this order and stop at the first error; FaceHandle
    // closes whatever was opened.
    if (FT_Init_FreeType(&handle.library) || FT_New_Face(handle.library, path.c_str(), 0, &handle.face) ||
        FT_Set_Pixel_Sizes(handle.face, 0, spec.size)) {
        error = path + ": the face cannot be read";
        return false;
    }
    FT_Face face = handle.face;
    const int base = static_cast<int>(face->size->metrics.ascender >> 6);
    const std::vector<unsigned char> chars = fontCharacters();
    std::vector<GlyphBox> glyphs;
    std::vector<Coverage> coverage;
    PagePacker packer;
    for (unsigned char id : chars) {
        // A character that cannot be rendered is skipped, and the box list and its count omit it.
        if (FT_Load_Char(face, codePointOf(id), FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL)) continue;
        const FT_GlyphSlot slot = face->glyph;
        // bitmap_top counts up from the baseline: with a base of 23 and a top of 18 the glyph
        // starts 5 pixels below the line's top. The zeros for x, y and page are filled in by
        // place().
        GlyphBox g{id,
                   0,
                   0,
                   static_cast<int>(slot->bitmap.width),
                   static_cast<int>(slot->bitmap.rows),
                   slot->bitmap_left,
                   base - slot->bitmap_top,
                   static_cast<int>(slot->advance.x >> 6),
                   0};
        packer.place(g.width, g.height, g.x, g.y, g.page);
        glyphs.push_back(g);
        coverage.push_back(copyCoverage(slot->bitmap));
    }
    std::vector<std::unique_ptr<art::Canvas>> pages;
    for (int height : packer.pageHeights()) pages.push_back(std::make_unique<art::Canvas>(kPageSize, height));
    for (size_t i = 0; i < glyphs.size(); ++i) blitGlyph(coverage[i], *pages[glyphs[i].page], glyphs[i].x, glyphs[i].y);
    const int pageCount = static_cast<int>(pages.size());
    const std::string fnt = fntText(spec, face, glyphs, pageCount, kerningPairs(face, chars));
    out.push_back({std::string(spec.fntName) + ".fnt", {fnt.begin(), fnt.end()}});
    // These names must match the page lines that fntText writes.
    for (size_t p = 0; p < pages.size(); ++p)
        out.push_back(pages[p]->toPng(std::string(spec.fntName) + "_" + std::to_string(p) + ".png"));
    return true;
}

} // namespace fonts
