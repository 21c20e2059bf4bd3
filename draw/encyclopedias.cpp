/*
 * Draws the two encyclopedia tabs with one shared page routine and a table of entries for each.
 * Both public functions take the same path: drawLexiconPage draws the heading, shelves, arrow and
 * grid through a Lexicon's function pointers, shownSelection decides whether the selected entry
 * may show its details, and the tab's own details function then draws them. The code only reads
 * the shared state: the grid page, the selection, the arrow state and the unlocked and seen flags.
 * An entry's number links everything about it, as it picks the table row, the picture cell and the
 * number inside the text keys.
 */
#include "draw/encyclopedias.h"

#include "draw/idioms.h"
#include "game/help_input.h"
#include "platform/language_texts.h"
#include "platform/texture_slots.h"
#include "world/game_state.h"
#include "world/level_tables.h"

#include <cstdio>
#include <string>

namespace {

// White at alpha 0x60, about 38 percent opaque.
constexpr Color kFadedArrow = 0x60FFFFFFu;
constexpr int32_t kCellWidth = 121;
constexpr int32_t kCellHeight = 117;
constexpr int32_t kCellsPerRow = 8; // of "FiBi.png"
// Three rows of 117 pixels lie above: the ten Kestrane cells use rows 0 and 1, and their second
// pictures are cut from row 2 (y 234 to 351).
constexpr int32_t kEnemyRowsTop = 351;
// Must match the rows written in kKestraneEntries: a row left without values would have a null
// flag pointer, which kestraneShown dereferences.
constexpr int32_t kKestraneCount = 10;
constexpr int32_t kEnemyCount = kEnemyTypes;

// The `index`th 121 x 117 cell of "FiBi.png" counted row by row from (0, top).
Rect pictureCell(int32_t index, int32_t top)
{
    // Entry 9 from top 0 is column 1 of row 1, so {121, 117, 242, 234}; entry 17 from top 351 is
    // column 1 of row 2, so {121, 585, 242, 702}.
    const int32_t left = kCellWidth * (index % kCellsPerRow);
    const int32_t y = top + kCellHeight * (index / kCellsPerRow);
    return {left, y, left + kCellWidth, y + kCellHeight};
}

const std::string& textOf(const char* key)
{
    return CLanguageTexts::instance()->getText(key);
}

// The number goes in without padding: "TEXT_HELP_WEAPON", 3 and "_TITLE" give
// "TEXT_HELP_WEAPON3_TITLE".
std::string entryKey(const char* prefix, int32_t entry, const char* suffix)
{
    return prefix + std::to_string(entry) + suffix;
}

// Every word of both pages: brown, top left, in the bold font.
void drawWords(const std::string& text, const Rect& box, int32_t size, bool wrap)
{
    drawPlainText(g_pFontBold60, text, box, kColourBrown, kTextTopLeft, size, wrap);
}

// The colon is added here, not kept in the language text. Labels do not wrap, so their boxes leave
// the right edge at 0.
void drawLabel(const char* key, const Rect& box)
{
    drawWords(textOf(key) + ":", box, 20, false);
}

// The special line: its label, then "-" on the same line or the special text from the next.
void drawSpecialTrait(const char* specialKey)
{
    std::string text = textOf("TEXT_SPECIAL") + ": ";
    // Both arms must be std::string for the conditional to compile, hence the explicit conversion
    // of "-".
    text += specialKey ? "\n" + textOf(specialKey) : std::string("-");
    drawWords(text, {700, 610, 910, 0}, 20, true);
}

void drawTitleAndDescription(const char* prefix, int32_t entry)
{
    // The temporary key lives until the end of the statement, so its c_str() stays valid through
    // the lookup.
    drawWords(textOf(entryKey(prefix, entry, "_TITLE").c_str()), {550, 200, 0, 0}, 29, false);
    drawWords(textOf(entryKey(prefix, entry, "_DESC").c_str()), {550, 420, 980, 0}, 20, true);
}

// The same cell twice, one above the other: at its own size, then enlarged to about 145 x 140.
void drawEntryPictures(const Rect& picture)
{
    drawPicture(g_texFiBi, picture, {535, 290});
    drawPictureScaled(g_texFiBi, picture, {535, 535}, {1.2f, 1.2f});
}

// What the two encyclopedias show of their entries.
struct Lexicon {
    const char* heading;
    int32_t entries;
    // Called only after the entry was found to be within 0..entries - 1, so implementations index
    // their tables unchecked.
    bool (*shown)(int32_t entry);
    Rect (*picture)(int32_t entry);
};

// Heading, shelves, page arrow and the grid page's nine cells.
void drawLexiconPage(const Lexicon& lexicon)
{
    drawWords(textOf(lexicon.heading), {75, 65, 0, 0}, 59, false);
    for (float y : {279.0f, 419.0f, 559.0f}) drawPicture(g_texIG, {252, 250, 643, 292}, {83, y});
    // The first grid page shows the picture the help pages use for their next arrow, any other
    // page the one for their previous arrow.
    const Rect arrow = g_lexiconGridPage == 0 ? Rect{214, 540, 274, 600} : Rect{214, 606, 274, 664};
    drawPicture(g_texMG, arrow, {250, 650}, g_lexiconArrowState == 1 ? kColourWhite : kFadedArrow);
    for (int32_t cell = 0; cell < kLexiconCells; ++cell) {
        const auto column = static_cast<float>(cell % kLexiconColumns);
        const auto row = static_cast<float>(cell / kLexiconColumns);
        // On grid page 1, cell 4 is entry 9 + 4 = 13, in column 1 of row 1. Of the ten Kestranes
        // only entry 9 falls on that page, so its other eight cells get the placeholder.
        const int32_t entry = kLexiconCells * g_lexiconGridPage + cell;
        // The range tests must come before shown(), which reads a table at this index.
        if (entry >= 0 && entry < lexicon.entries && lexicon.shown(entry)) {
            drawPicture(g_texFiBi, lexicon.picture(entry), {75 + 135 * column, 179 + 140 * row});
        } else {
            drawPicture(g_texMG, {104, 536, 156, 596}, {120 + 135 * column, 220 + 140 * row});
        }
    }
}

// The selected entry when it has details to show, else -1.
int32_t shownSelection(const Lexicon& lexicon)
{
    // The selection is shared by both encyclopedias, so it is tested against the one being drawn:
    // 12 is past the ten Kestranes and shows no details there. An entry that is locked or unseen
    // gives none either.
    const int32_t entry = g_lexiconSelection;
    return entry >= 0 && entry < lexicon.entries && lexicon.shown(entry) ? entry : kLexiconNoSelection;
}

// ---- The Kestranes ----

struct KestraneEntry {
    // A pointer, so that each draw reads the flag's present value although the table itself is
    // constant.
    const int32_t* unlocked; // the flag that makes the entry available when exactly 1
    // Text rather than a number, because the abilities show "-".
    const char* upgrades;
    int32_t attack;
    int32_t cost;
    const char* special; // null: "-"
    Rect secondPicture;  // empty: none
};

// The row order is fixed by the picture cells and by the numbers in the text keys, so a row cannot
// move alone. The flags come from three arrays in turn: three base types, four further types and
// three abilities.
const KestraneEntry kKestraneEntries[kKestraneCount] = {
    {&g_weaponUnlockedBase[0], "3", 6, 10, "TEXT_HELP_WEAPON0_SPECIAL", {}},
    {&g_weaponUnlockedBase[1], "3", 10, 15, "TEXT_HELP_WEAPON1_SPECIAL", {605, 234, 726, 351}},
    {&g_weaponUnlockedBase[2], "3", 0, 18, nullptr, {}},
    {&g_weaponUnlocked[0], "3", 8, 25, "TEXT_HELP_WEAPON3_SPECIAL", {726, 234, 968, 351}},
    {&g_weaponUnlocked[1], "3", 1, 30, nullptr, {}},
    {&g_weaponUnlocked[2], "3", 15, 40, nullptr, {}},
    {&g_weaponUnlocked[3], "3", 40, 80, "TEXT_HELP_WEAPON6_SPECIAL", {}},
    {&g_abilityUnlocked[0], "-", 0, 66, "TEXT_HELP_WEAPON7_SPECIAL", {}},
    {&g_abilityUnlocked[1], "-", 100, 222, nullptr, {}},
    {&g_abilityUnlocked[2], "-", 20, 88, nullptr, {}},
};

bool kestraneShown(int32_t entry)
{
    return *kKestraneEntries[entry].unlocked == 1;
}

Rect kestranePicture(int32_t entry)
{
    return pictureCell(entry, 0);
}

constexpr Lexicon kKestranes{"TEXT_DEFENSE", kKestraneCount, kestraneShown, kestranePicture};

// The 16-character buffer holds any int32_t, whose longest form has 11 characters and a
// terminator.
void drawFigure(int32_t value, int32_t y)
{
    char figure[16];
    std::snprintf(figure, sizeof figure, "%i", value);
    drawDigitText(840, y, figure, 11, 0.35, 0.35, 12);
}

// The entry must come from shownSelection, as it indexes the table without a check.
void drawKestraneDetails(int32_t entry)
{
    const KestraneEntry& details = kKestraneEntries[entry];
    drawTitleAndDescription("TEXT_HELP_WEAPON", entry);
    drawSpecialTrait(details.special);
    drawDigitText(740, 310, details.upgrades, 11, 1.35, 1.35, 12);
    const Rect& second = details.secondPicture;
    // An empty rectangle has right equal to left and is skipped; entry 1 has 726 > 605 and is
    // drawn.
    if (second.right > second.left) drawPicture(g_texFiBi, second, {690, 290});
    drawEntryPictures(kestranePicture(entry));
    drawLabel("TEXT_BASIC", {550, 260, 0, 0});
    drawLabel("TEXT_UPGRADES", {720, 260, 0, 0});
    drawLabel("TEXT_ATTACK", {700, 555, 0, 0});
    drawFigure(details.attack, 555);
    drawLabel("TEXT_COSTS", {700, 580, 0, 0});
    drawFigure(details.cost, 580);
}

// ---- The enemies ----

// The special text of each enemy entry; null: "-".
constexpr const char* kEnemySpecials[kEnemyCount] = {
    nullptr,
    nullptr,
    nullptr,
    "TEXT_HELP_ENEMY3_SPECIAL",
    nullptr,
    "TEXT_HELP_ENEMY5_SPECIAL",
    "TEXT_HELP_ENEMY6_SPECIAL",
    "TEXT_HELP_ENEMY7_SPECIAL",
    nullptr, // entry 8 has no texts at all
    "TEXT_HELP_ENEMY9_SPECIAL",
    "TEXT_HELP_ENEMY10_SPECIAL",
    "TEXT_HELP_ENEMY11_SPECIAL",
    nullptr,
    "TEXT_HELP_ENEMY13_SPECIAL",
    "TEXT_HELP_ENEMY14_SPECIAL",
    "TEXT_HELP_ENEMY15_SPECIAL",
    nullptr,
    "TEXT_HELP_ENEMY17_SPECIAL",
};
// Its title, description and special line are skipped, so no key is looked up for it; the pictures
// and the information label still appear.
constexpr int32_t kUntextedEnemy = 8;

// Entry i is enemy type i + 1.
bool enemyShown(int32_t entry)
{
    // The flags are indexed by enemy type, so entry 0 reads element 1.
    return g_enemySeen[entry + 1] == 1;
}

Rect enemyPicture(int32_t entry)
{
    return pictureCell(entry, kEnemyRowsTop);
}

constexpr Lexicon kEnemies{"TEXT_ENEMIES", kEnemyCount, enemyShown, enemyPicture};

void drawEnemyDetails(int32_t entry)
{
    if (entry != kUntextedEnemy) {
        drawTitleAndDescription("TEXT_HELP_ENEMY", entry);
        drawSpecialTrait(kEnemySpecials[entry]);
    }
    drawEntryPictures(enemyPicture(entry));
    drawLabel("TEXT_INFORMATION", {550, 260, 0, 0});
}

} // namespace

void drawKestraneEncyclopedia()
{
    drawLexiconPage(kKestranes);
    const int32_t entry = shownSelection(kKestranes);
    if (entry != kLexiconNoSelection) drawKestraneDetails(entry);
}

void drawEnemyEncyclopedia()
{
    drawLexiconPage(kEnemies);
    const int32_t entry = shownSelection(kEnemies);
    if (entry != kLexiconNoSelection) drawEnemyDetails(entry);
}
