/*
 * Shows a message through SDL or, when headless, records it and prints it to standard error. Both
 * ways use text converted to UTF-8 where it is not so already. The headless flag, the owner window
 * and the recorded list are globals without locking, set and read through the small functions at
 * the end.
 */
#include "platform/sys/message_box.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool startsHeadless()
{
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && std::strcmp(driver, "dummy") == 0) return true;
    return !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
}

// The environment is read once at program start; later changes take effect only through
// sysSetHeadless.
bool g_headless = startsHeadless();
SDL_Window* g_owner = nullptr;
std::vector<RecordedMessage> g_recorded;

// Length of the UTF-8 sequence starting at text[i], or 0 when it is not valid UTF-8.
size_t utf8SequenceLength(const std::string& text, size_t i)
{
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    // The high bits of the lead byte give the length: 0xE9 >> 4 is 0xE, so it announces three
    // bytes. A lone continuation byte matches nothing and gives 0.
    const size_t length = lead < 0x80           ? 1
                          : (lead >> 5) == 0x6  ? 2
                          : (lead >> 4) == 0xE  ? 3
                          : (lead >> 3) == 0x1E ? 4
                                                : 0;
    if (length == 0 || i + length > text.size()) return 0;
    for (size_t k = 1; k < length; ++k) {
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 0;
    }
    return length;
}

bool isUtf8(const std::string& text)
{
    for (size_t i = 0; i < text.size();) {
        const size_t length = utf8SequenceLength(text, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

// Windows-1252 bytes 0x80..0x9F; the rest of the upper half equals Latin-1.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
};

// Three bytes are enough for any 16-bit code. 0xE9 takes the middle branch and becomes 0xC3 0xA9.
void appendUtf8(std::string& out, char16_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::string toUtf8(const std::string& text)
{
    // The text is judged as a whole: one invalid sequence makes every byte count as Windows-1252.
    // "Caf" followed by 0xE9 fails, as the announced three bytes run past the end.
    if (isUtf8(text)) return text;
    std::string out;
    for (char c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        appendUtf8(out, byte >= 0x80 && byte < 0xA0 ? kCp1252High[byte - 0x80] : static_cast<char16_t>(byte));
    }
    return out;
}

} // namespace

void sysMessageBox(const std::string& caption, const std::string& text, MessageBoxIcon icon)
{
    const std::string utf8Caption = toUtf8(caption), utf8Text = toUtf8(text);
    if (g_headless) {
        // The record keeps the caller's bytes, not the UTF-8 form that is printed.
        g_recorded.push_back({caption, text, icon});
        std::fprintf(stderr, "%s: %s\n", utf8Caption.c_str(), utf8Text.c_str());
        return;
    }
    const Uint32 flags = icon == MessageBoxIcon::Error ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
    // When SDL cannot show the box, the message still reaches standard error, but it is not
    // recorded.
    if (SDL_ShowSimpleMessageBox(flags, utf8Caption.c_str(), utf8Text.c_str(), g_owner) != 0) {
        std::fprintf(stderr, "%s: %s\n", utf8Caption.c_str(), utf8Text.c_str());
    }
}

void sysSetHeadless(bool headless)
{
    g_headless = headless;
}

bool sysHeadless()
{
    return g_headless;
}

void sysSetMessageBoxOwner(SDL_Window* window)
{
    // Only the pointer is kept, so it must be reset before the window is destroyed.
    g_owner = window;
}

const std::vector<RecordedMessage>& sysRecordedMessages()
{
    // This is the live list, not a copy; later headless messages and clearing change it.
    return g_recorded;
}

void sysClearRecordedMessages()
{
    g_recorded.clear();
}
