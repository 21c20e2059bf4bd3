/*
 * Draws the help screen: the tab named by g_helpSubPage and the four tab pieces along the top
 * edge. The illustrated pages are drawn here from tables of texts placed over a full-screen
 * picture, while the encyclopedias and the credits have drawing functions of their own. For an
 * illustrated page g_helpPage picks the table, and each text passes through lookOf for its font,
 * colour and size. The code changes none of the help state; it only shows what the page, tab,
 * arrow and hover variables hold.
 */
#include "draw/help_screen.h"

#include "draw/credits_page.h"
#include "draw/encyclopedias.h"
#include "draw/idioms.h"
#include "game/help_input.h"
#include "platform/language_texts.h"
#include "platform/sys/screen_size.h"
#include "platform/texture_slots.h"
#include "world/game_state.h"

#include <span>
#include <string>

namespace {

// White at alpha 0xC0, about 75 percent opaque; the arrow named by g_helpArrowState is drawn in
// full white.
constexpr Color kIdleArrow = 0xC0FFFFFFu;
// The g_hoverId value at which the back button's highlight is drawn.
constexpr int32_t kBackHoverId = 33;

// The tables name a style instead of a font because the fonts are global pointers, read only at
// drawing time; lookOf makes the link.
enum class PageTextStyle { Headline, Caption, Body };

// One text of an illustrated page. Texts that wrap give their box a right edge; the others leave
// it at 0.
struct PageText {
    const char* key;
    PageTextStyle style;
    Rect box;
    bool wrap;
    bool colon; // the key's text followed by ":"
};

constexpr Rect kHeadlineBox{34, 70, 434, 110};

// Each page's texts in drawing order.
constexpr PageText kPage0Texts[] = {
    {"TEXT_HELP_HEADLINE1", PageTextStyle::Headline, kHeadlineBox, true, false},
    {"TEXT_HELP1_SPECIAL_WEAPONS", PageTextStyle::Caption, {52, 198, 0, 0}, false, false},
    {"TEXT_HELP1_SPECIAL_WEAPONS_TEXT", PageTextStyle::Body, {52, 250, 429, 0}, true, false},
    {"TEXT_HELP1_IMPORTANT", PageTextStyle::Caption, {46, 600, 0, 0}, false, true},
    {"TEXT_HELP1_IMPORTANT_TEXT", PageTextStyle::Body, {46, 625, 876, 0}, true, false},
    {"TEXT_HELP1_STARS", PageTextStyle::Caption, {452, 142, 0, 0}, false, false},
    {"TEXT_HELP1_COINS", PageTextStyle::Caption, {560, 142, 0, 0}, false, false},
    {"TEXT_HELP1_ROUND", PageTextStyle::Caption, {680, 142, 0, 0}, false, false},
    {"TEXT_HELP1_LIVES", PageTextStyle::Caption, {775, 142, 0, 0}, false, false},
    {"TEXT_HELP1_POINTS", PageTextStyle::Caption, {865, 142, 0, 0}, false, false},
    {"TEXT_HELP1_GAME_QUIT", PageTextStyle::Caption, {361, 557, 0, 0}, false, false},
    {"TEXT_HELP1_PAUSE", PageTextStyle::Caption, {490, 557, 0, 0}, false, false},
    {"TEXT_HELP1_WEAPON_BUY_MENU_AND_LEVEL_DISPLAY", PageTextStyle::Caption, {610, 557, 810, 0}, true, false},
    {"TEXT_HELP1_SETUP_GAME_SPEED", PageTextStyle::Caption, {855, 557, 1000, 0}, true, false},
};

// Pages count from 0 but their keys from 1, so page 1 uses the TEXT_HELP2 keys.
constexpr PageText kPage1Texts[] = {
    {"TEXT_HELP_HEADLINE2", PageTextStyle::Headline, kHeadlineBox, true, false},
    {"TEXT_HELP2_SET_WEAPON", PageTextStyle::Caption, {158, 142, 0, 0}, false, true},
    {"TEXT_HELP2_SET_WEAPON_TEXT", PageTextStyle::Body, {158, 167, 478, 0}, true, false},
    {"TEXT_HELP2_MAP_TYPES", PageTextStyle::Caption, {158, 323, 0, 0}, false, true},
    {"TEXT_HELP2_MAP_TYPES_TEXT", PageTextStyle::Body, {158, 350, 505, 0}, true, false},
    {"TEXT_HELP2_MAP_TYPES_TEXT2", PageTextStyle::Body, {158, 505, 505, 0}, true, false},
    {"TEXT_HELP2_OPEN_UPGRADE_MENU", PageTextStyle::Caption, {635, 142, 0, 0}, false, true},
    {"TEXT_HELP2_OPEN_UPGRADE_MENU_TEXT", PageTextStyle::Body, {635, 167, 977, 0}, true, false},
    {"TEXT_HELP2_OPEN_UPGRADE_MENU_TEXT2", PageTextStyle::Body, {635, 285, 977, 0}, true, false},
    {"TEXT_HELP2_OPEN_UPGRADE_MENU_TEXT3", PageTextStyle::Body, {635, 339, 977, 0}, true, false},
    {"TEXT_HELP2_OPEN_UPGRADE_MENU_TEXT4", PageTextStyle::Body, {635, 400, 977, 0}, true, false},
    {"TEXT_HELP2_OPEN_UPGRADE_MENU_TEXT5", PageTextStyle::Body, {635, 455, 977, 0}, true, false},
    {"TEXT_HELP2_OPEN_UPGRADE_MENU_TEXT6", PageTextStyle::Body, {635, 545, 977, 0}, true, false},
};

// Six pairs of caption and body in two columns, at x 31 and x 556, below the headline.
constexpr PageText kPage2Texts[] = {
    {"TEXT_HELP_HEADLINE3", PageTextStyle::Headline, kHeadlineBox, true, false},
    {"TEXT_HELP3_ESPECIALLY_STRONG", PageTextStyle::Caption, {31, 142, 0, 0}, false, true},
    {"TEXT_HELP3_ESPECIALLY_STRONG_TEXT", PageTextStyle::Body, {31, 228, 466, 0}, true, false},
    {"TEXT_HELP3_FLYING_DANGER", PageTextStyle::Caption, {31, 345, 0, 0}, false, true},
    {"TEXT_HELP3_FLYING_DANGER_TEXT", PageTextStyle::Body, {31, 430, 466, 0}, true, false},
    {"TEXT_HELP3_PIGGY_BANK", PageTextStyle::Caption, {31, 545, 0, 0}, false, true},
    {"TEXT_HELP3_PIGGY_BANK_TEXT", PageTextStyle::Body, {31, 630, 466, 0}, true, false},
    {"TEXT_HELP3_RESPAWN", PageTextStyle::Caption, {556, 142, 0, 0}, false, true},
    {"TEXT_HELP3_RESPAWN_TEXT", PageTextStyle::Body, {556, 228, 997, 0}, true, false},
    {"TEXT_HELP3_FAST_DANGER", PageTextStyle::Caption, {556, 345, 0, 0}, false, true},
    {"TEXT_HELP3_FAST_DANGER_TEXT", PageTextStyle::Body, {556, 430, 997, 0}, true, false},
    {"TEXT_HELP3_FLASH_RESISTANT", PageTextStyle::Caption, {556, 515, 0, 0}, false, true},
    {"TEXT_HELP3_FLASH_RESISTANT_TEXT", PageTextStyle::Body, {556, 600, 997, 0}, true, false},
};

// Indexed by g_helpPage. Spans let the tables differ in length: 14 texts on page 0, 13 on each of
// the other two.
constexpr std::span<const PageText> kPageTexts[kHelpPageCount] = {kPage0Texts, kPage1Texts, kPage2Texts};

struct TextLook {
    const CBitmapFont* font;
    Color colour;
    int32_t size;
};

// Body leaves the switch for the last return, so every path returns a look and a value outside the
// enumeration is drawn as body text.
TextLook lookOf(PageTextStyle style)
{
    switch (style) {
    case PageTextStyle::Headline: return {g_pFontBold60, kColourBrown, 41};
    case PageTextStyle::Caption: return {g_pFontBold35, kColourBlack, 24};
    case PageTextStyle::Body: break;
    }
    return {g_pFont24, kColourBlack, 24};
}

void drawPageText(const PageText& text)
{
    const TextLook look = lookOf(text.style);
    // A copy, so that adding the colon does not alter the stored language text.
    std::string words = CLanguageTexts::instance()->getText(text.key);
    if (text.colon) words += ":";
    drawPlainText(look.font, words, text.box, look.colour, kTextTopLeft, look.size, text.wrap);
}

Color arrowColour(HelpArrow arrow)
{
    return g_helpArrowState == arrow ? kColourWhite : kIdleArrow;
}

// The picture fills the whole screen and so must come first, with arrows, texts and highlight over
// it. It is taken from the same texture slot for every page, so that slot has to hold the picture
// belonging to g_helpPage.
void drawIllustratedPage()
{
    drawPicture(g_texHelpPicture, {0, 0, kScreenWidth, kScreenHeight}, {0, 0});
    // The first page shows only the next arrow, the last only the previous one, and those between
    // show both.
    if (g_helpPage < kHelpPageCount - 1)
        drawPicture(g_texMG, {214, 540, 274, 600}, {600, 670}, arrowColour(kHelpArrowNext));
    if (g_helpPage > 0) drawPicture(g_texMG, {214, 606, 274, 664}, {400, 670}, arrowColour(kHelpArrowPrevious));
    // Guards the table lookup: with a page number out of range the picture is drawn without texts.
    if (g_helpPage >= 0 && g_helpPage < kHelpPageCount) {
        for (const PageText& text : kPageTexts[g_helpPage]) drawPageText(text);
    }
    // The page picture covers the backdrop's back highlight.
    if (g_hoverId == kBackHoverId) drawPicture(g_texMG, {565, 149, 609, 188}, {959, 679});
}

// The two looks of one tab. Both are drawn from the top edge of the screen, so the taller one
// reaches further down.
struct TabPiece {
    float x;
    Rect shortSource; // not the current tab
    Rect tallSource;  // the current tab
};

// Indexed by tab number, so the rows must keep the order of the kHelpTab constants. Short pieces
// are 118 pixels high and tall ones 145, which makes the current tab hang 27 pixels lower.
constexpr TabPiece kTabPieces[kHelpTabCount] = {
    {545, {207, 149, 325, 267}, {207, 267, 325, 412}},
    {670, {325, 149, 443, 267}, {325, 267, 443, 412}},
    {795, {443, 149, 561, 267}, {443, 267, 561, 412}},
    {922, {456, 416, 515, 534}, {515, 416, 575, 561}},
};

void drawTab(int32_t tab)
{
    const TabPiece& piece = kTabPieces[tab];
    drawPicture(g_texMG, g_helpSubPage == tab ? piece.tallSource : piece.shortSource, {piece.x, 0});
}

} // namespace

// Each tab's content is drawn just before its own piece, so that piece and the later ones lie over
// it, while earlier pieces lie under it. The illustrated page covers the whole screen and
// therefore has to come before all four pieces; content drawn further down must stay clear of the
// pieces already there.
void drawHelpScreen()
{
    if (g_helpSubPage == kHelpTabPages) drawIllustratedPage();
    drawTab(kHelpTabPages);
    if (g_helpSubPage == kHelpTabKestranes) drawKestraneEncyclopedia();
    drawTab(kHelpTabKestranes);
    if (g_helpSubPage == kHelpTabEnemies) drawEnemyEncyclopedia();
    drawTab(kHelpTabEnemies);
    if (g_helpSubPage == kHelpTabCredits) drawCreditsPage();
    drawTab(kHelpTabCredits);
}
