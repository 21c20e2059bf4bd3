/*
 * Puts one number into a text without handing the text to printf. textFormatNumber copies
 * character by character, asks integerConversion at a '%' whether a conversion starts there, and
 * lets padded write the first one found. The output limit also bounds the width, so a text cannot
 * ask for padding far beyond the buffer.
 */
#include "platform/text_format.h"

#include <algorithm>
#include <optional>

namespace {

struct Conversion {
    size_t length; // of "%", the width and the letter
    size_t width;
    bool zeroPadded;
};

// The integer conversion starting at text[at] ('%'), if it is one.
std::optional<Conversion> integerConversion(std::string_view text, size_t at, size_t widthLimit)
{
    size_t i = at + 1;
    const bool zeroPadded = i < text.size() && text[i] == '0';
    size_t width = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // Capped at every digit, so a long width stops growing: with a limit of 9, "123" goes 1,
        // 9, 9.
        width = std::min(widthLimit, width * 10 + static_cast<size_t>(text[i] - '0'));
    }
    if (i >= text.size() || (text[i] != 'd' && text[i] != 'i')) return std::nullopt;
    return Conversion{i + 1 - at, width, zeroPadded};
}

std::string padded(int number, const Conversion& conversion)
{
    // Widened before negating, as the lowest int has no positive int counterpart.
    const std::string digits = std::to_string(number < 0 ? -static_cast<long long>(number) : number);
    const std::string sign = number < 0 ? "-" : "";
    const size_t length = sign.size() + digits.size();
    if (conversion.width <= length) return sign + digits;
    const size_t fill = conversion.width - length;
    // Zeros go after the sign, blanks before it: -42 gives "-0042" for %05d and "  -42" for %5d.
    return conversion.zeroPadded ? sign + std::string(fill, '0') + digits : std::string(fill, ' ') + sign + digits;
}

} // namespace

std::string textFormatNumber(std::string_view text, int number, size_t bufferSize)
{
    const size_t limit = bufferSize == 0 ? 0 : bufferSize - 1;
    std::string out;
    bool numberUsed = false;
    for (size_t i = 0; i < text.size() && out.size() < limit;) {
        if (text[i] != '%') {
            out += text[i++];
        } else if (i + 1 < text.size() && text[i + 1] == '%') {
            out += '%';
            i += 2;
        } else if (const auto conversion = numberUsed ? std::nullopt : integerConversion(text, i, limit)) {
            out += padded(number, *conversion);
            numberUsed = true;
            i += conversion->length;
        } else {
            out += text[i++];
        }
    }
    // The padded number may overshoot the limit, which the loop checks only between steps.
    if (out.size() > limit) out.resize(limit);
    return out;
}
