#include "draw/credits_page.h"

#include "draw/idioms.h"
#include "platform/language_texts.h"

#include <string>

namespace {

struct CreditsRow {
    const char* role;
    const char* secondRole; // joined to the first by ", "; null: none
    int32_t y;
    const char* names; // one a line; the same in every language
    bool wrap;         // the lists of several names
};

// Who made the game, and the free libraries and fonts the game and its content pack are made with.
constexpr CreditsRow kRows[] = {
    {"TEXT_CONCEPT_IDEA", nullptr, 250, "the Tesk Kestranes team", false},
    {"TEXT_PROGRAMMING", nullptr, 290, "the Tesk Kestranes team", false},
    {"TEXT_GRAPHIC", "TEXT_ANIMATION", 330, "the Tesk Kestranes team\ncairo\nDejaVu fonts", true},
    {"TEXT_BETA_TESTING", nullptr, 430, "the Tesk Kestranes team\nSDL2\nFFmpeg\nFreeType", true},
    {"TEXT_BALANCE_TESTING", nullptr, 560, "the Tesk Kestranes team\nGoogleTest\n", true},
};

constexpr int32_t kRowSize = 22;

std::string labelOf(const CreditsRow& row)
{
    const CLanguageTexts& texts = *CLanguageTexts::instance();
    std::string label = texts.getText(row.role);
    if (row.secondRole) label += ", " + texts.getText(row.secondRole);
    return label + ":";
}

} // namespace

void drawCreditsPage()
{
    drawKeyedText(g_pFontBold60, "TEXT_CREDITS", {75, 65, 0, 0}, kColourBrown, kTextTopLeft, 59, false);
    for (const CreditsRow& row : kRows) {
        drawPlainText(g_pFontBold60, labelOf(row), {75, row.y, 0, 0}, kColourBrown, kTextTopLeft, kRowSize, false);
        drawPlainText(g_pFontBold60, row.names, {275, row.y, 475, 0}, kColourBrown, kTextTopRight, kRowSize, row.wrap);
    }
}
