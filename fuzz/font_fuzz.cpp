// The bitmap font loader on any description, in an archive that holds a small picture for
// every page it names, then text laid out and drawn with what loaded.
#include "fuzz/fuzz_support.h"
#include "platform/bitmap_font.h"
#include "platform/gob.h"
#include "platform/sys/png_codec.h"
#include "tools/pack/gob_writer.h"

#include <sstream>
#include <string>
#include <vector>

namespace {

const std::vector<uint8_t>& pagePicture()
{
    static const std::vector<uint8_t> png = [] {
        std::vector<uint8_t> bytes;
        sysEncodePng(ArgbImage{16, 16, std::vector<uint32_t>(256, 0xFFFFFFFFu)}, bytes);
        return bytes;
    }();
    return png;
}

// The description and a picture under each page name it gives (from column 16 of a "page" line).
std::vector<PackFile> fontArchive(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<PackFile> files{{"fonts\\fuzz.fnt", std::vector<uint8_t>(data, data + size)}};
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line) && files.size() < 5;) {
        if (line.rfind("page", 0) != 0 || line.size() <= 16) continue;
        std::string name = line.substr(16);
        while (!name.empty() && (name.back() == '\r' || name.back() == '"')) name.pop_back();
        if (!name.empty() && name.size() < kGobNameSize - 8 && name.find('\0') == std::string::npos)
            files.push_back({"fonts\\" + name, pagePicture()});
    }
    return files;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzDrawWithoutWindow();
    const std::string path = fuzzScratch() / "fonts.gob";
    if (!gobWriteFile(path, fontArchive(data, size))) return 0;
    g_gobArchive = gobOpen(path.c_str());
    {
        const CBitmapFont font("fonts\\fuzz.fnt");
        if (font.loaded) {
            Rect bounds{};
            const Rect box{10, 10, 300, 200};
            font.drawText("Tesk Kestranes: Welle 3/12\nGold 450", box, 0xFFFFFFFFu, kTextMiddleCentre, 24, true, true,
                          &bounds, true);
            font.drawText(" a  b\n\n c ", box, 0xFF000000u, kTextBottomRight, -1, false, true, &bounds, false);
            font.textWidth("Kerning AV To", 1.5);
        }
    }
    gobClose(g_gobArchive);
    return 0;
}
