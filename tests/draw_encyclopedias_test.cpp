// The help screen's two encyclopedias, as recorded draws: the page frame, the grid with its
// placeholders on both grid pages, and each kind of entry's details.
#include "draw/frame.h"
#include "tests/help_drawing_fixture.h"
#include "world/level_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

// Each test puts the encyclopedia's global state in place, records one frame and compares it draw
// by draw with an expected list. The expected lists are joined from small helpers in paint order,
// because the comparison goes by position. page() selects the tab and cuts the backdrop and the
// tab row off the recorded frame, so index 0 is the page's heading. Details come last on a page,
// so the selection tests compare from the end of the list and check the total count besides.
constexpr Color kBrown = 0xFF421C06u;

class EncyclopediaDrawing : public HelpDrawingTest {
protected:
    // The tables and selection are globals that outlive a test, so each test starts here with the
    // base entries available, the other entries locked, the first grid page, no selection and an
    // unlit arrow.
    void SetUp() override
    {
        HelpDrawingTest::SetUp();
        // Entries 0 to 2 depend on this table, entries 3 to 6 on g_weaponUnlocked[entry - 3] and
        // entries 7 to 9 on g_abilityUnlocked[entry - 7].
        std::fill(std::begin(g_weaponUnlockedBase), std::end(g_weaponUnlockedBase), 1);
        std::fill(std::begin(g_weaponUnlocked), std::end(g_weaponUnlocked), 0);
        std::fill(std::begin(g_abilityUnlocked), std::end(g_abilityUnlocked), 0);
        std::fill(std::begin(g_enemySeen), std::end(g_enemySeen), 0);
        g_lexiconGridPage = 0;
        g_lexiconSelection = -1;
        g_lexiconArrowState = 0;
    }

    // The headings and labels differ between the languages, and each entry's texts carry its
    // number, so a text taken from the wrong language or the wrong entry spells something else.
    std::vector<TextRow> texts() const override
    {
        std::vector<TextRow> rows = {
            {"TEXT_DEFENSE", "Abwehr", "Defence"},   {"TEXT_ENEMIES", "Monster", "Monsters"},
            {"TEXT_SPECIAL", "Extra", "Special"},    {"TEXT_BASIC", "Basis", "Basic"},
            {"TEXT_UPGRADES", "Ausbau", "Upgrades"}, {"TEXT_ATTACK", "Angriff", "Attack"},
            {"TEXT_COSTS", "Preis", "Cost"},         {"TEXT_INFORMATION", "Akte", "File"},
        };
        for (int k = 0; k < 10; ++k) {
            const std::string n = std::to_string(k);
            rows.push_back({"TEXT_HELP_WEAPON" + n + "_TITLE", "Waffe " + n, "Weapon " + n});
            rows.push_back({"TEXT_HELP_WEAPON" + n + "_DESC", "Sie schiesst " + n, "It shoots " + n});
            rows.push_back({"TEXT_HELP_WEAPON" + n + "_SPECIAL", "Kann " + n, "Can " + n});
        }
        // Keys count enemies from 0, while g_enemySeen is indexed by type from 1. Entry 8 gets
        // rows as well, although its page must not draw them.
        for (int i = 0; i < 18; ++i) {
            const std::string n = std::to_string(i);
            rows.push_back({"TEXT_HELP_ENEMY" + n + "_TITLE", "Feind " + n, "Foe " + n});
            rows.push_back({"TEXT_HELP_ENEMY" + n + "_DESC", "Er laeuft " + n, "It walks " + n});
            rows.push_back({"TEXT_HELP_ENEMY" + n + "_SPECIAL", "Trick " + n, "Trick " + n});
        }
        return rows;
    }

    // Callers that do not wrap leave the box's right and bottom at 0 and give just the starting
    // corner; wrapped texts also give a right edge.
    Draws words(const std::string& text, const Rect& box, int32_t size, bool wrap)
    {
        return HelpDrawingTest::text(bold60, text, box, kBrown, 0, size, wrap);
    }
    // Both grid pages put their arrow in the same place and differ in the picture. Unlit, it is
    // the same picture at alpha 0x60.
    Draws arrow(int gridPage, bool lit)
    {
        const Rect source = gridPage == 0 ? Rect{214, 540, 274, 600} : Rect{214, 606, 274, 664};
        return sprite(g_texMG, source, {250, 650}, lit ? 0xFFFFFFFFu : 0x60FFFFFFu);
    }
    // Heading, shelves and arrow.
    Draws pageFrame(const char* heading, int gridPage, bool lit)
    {
        // The shelves are 140 apart, the same step as the grid's rows. A picture in the first row
        // spans y 179 to 296 and so overlaps the shelf at 279, which is why the shelves must come
        // before the grid.
        const Rect shelf{252, 250, 643, 292};
        return joined({words(textOf(heading), {75, 65, 0, 0}, 59, false), sprite(g_texIG, shelf, {83, 279}),
                       sprite(g_texIG, shelf, {83, 419}), sprite(g_texIG, shelf, {83, 559}), arrow(gridPage, lit)});
    }
    // The grid's cells: a picture where one is given, else the placeholder.
    Draws grid(const std::vector<std::optional<Rect>>& cells)
    {
        // `cells` must hold nine elements, row by row. Cell 5 is column 2, row 1: its picture goes
        // to (345, 319), or its placeholder to (390, 360). Either way a cell adds one draw, which
        // the tests count on when they add 9.
        Draws all;
        for (int n = 0; n < 9; ++n) {
            const float c = static_cast<float>(n % 3), r = static_cast<float>(n / 3);
            all = joined({all, cells[n] ? sprite(g_texFiBi, *cells[n], {75 + 135 * c, 179 + 140 * r})
                                        : sprite(g_texMG, {104, 536, 156, 596}, {120 + 135 * c, 220 + 140 * r})});
        }
        return all;
    }
    // Label and content are one wrapped string, so the content follows the colon directly. Callers
    // pass "-" for an entry without a special, or a line break and then the text.
    Draws special(const std::string& rest)
    {
        return words(textOf("TEXT_SPECIAL") + ": " + rest, {700, 610, 910, 0}, 20, true);
    }
    Draws titleAndDescription(const std::string& prefix, int entry)
    {
        const std::string n = std::to_string(entry);
        return joined({words(textOf((prefix + n + "_TITLE").c_str()), {550, 200, 0, 0}, 29, false),
                       words(textOf((prefix + n + "_DESC").c_str()), {550, 420, 980, 0}, 20, true)});
    }
    // The same cell is drawn twice, at its own size and below that enlarged to 1.2 times.
    Draws pictures(const Rect& cell)
    {
        return joined({sprite(g_texFiBi, cell, {535, 290}), scaledSprite(g_texFiBi, cell, {535, 535}, {1.2f, 1.2f})});
    }
    Draws label(const char* key, const Rect& box) { return words(textOf(key) + ":", box, 20, false); }

    // The draws of the page between the tabs before it and the tabs after it.
    Draws page(int tab)
    {
        g_helpSubPage = tab;
        const Draws& draws = frame();
        // Tabs left of the current one are drawn before the content, the current one and those
        // right of it after. For tab 1 that removes one draw in front and three behind; for tab 2,
        // two and two.
        const size_t before = kBackdropDraws + static_cast<size_t>(tab);
        const size_t after = static_cast<size_t>(4 - tab);
        // The result is a copy, so it stays valid while a later call records another frame.
        return Draws(draws.begin() + static_cast<long>(before), draws.end() - static_cast<long>(after));
    }
};

Rect cell(int left, int top)
{
    return {left, top, left + 121, top + 117};
}

TEST_F(EncyclopediaDrawing, WithoutASelectionTheKestranesPageShowsItsFrameAndTheAvailableEntries)
{
    // These set entries 3 and 5; entries 0 to 2 are available through the base table without any
    // setting here.
    g_weaponUnlocked[0] = 1;
    g_weaponUnlocked[2] = 1;
    g_weaponUnlocked[3] = 2; // available only when exactly 1
    g_abilityUnlocked[1] = 1;
    for (int language : {0, 1}) {
        CLanguageTexts::instance()->setLanguage(language);
        // Built anew for each language, since the heading's letters are part of the list.
        const Draws expected = joined({pageFrame("TEXT_DEFENSE", 0, false),
                                       grid({cell(0, 0), cell(121, 0), cell(242, 0), cell(363, 0), std::nullopt,
                                             cell(605, 0), std::nullopt, std::nullopt, cell(0, 117)})});
        const Draws drawn = page(1);
        // expectDraws accepts further draws after the expected ones, so the size is what rules out
        // extra ones.
        EXPECT_EQ(drawn.size(), expected.size());
        expectDraws(drawn, 0, expected);
    }
}

TEST_F(EncyclopediaDrawing, TheSecondGridPageHoldsTheThirdAbilityAndPlaceholders)
{
    g_lexiconGridPage = 1;
    g_lexiconArrowState = 1;
    // Nine empty optionals make a grid of placeholders, the state before the third ability is
    // unlocked.
    std::vector<std::optional<Rect>> cells(9);
    expectDraws(page(1), 0, joined({pageFrame("TEXT_DEFENSE", 1, true), grid(cells)}));
    g_abilityUnlocked[2] = 1;
    // The second grid page starts at entry 9, so that entry fills cell 0. Its picture is in column
    // 1, row 1 of the sheet.
    cells[0] = cell(121, 117);
    expectDraws(page(1), 0, joined({pageFrame("TEXT_DEFENSE", 1, true), grid(cells)}));
}

// What differs between the entries. The figures are strings because "-" stands where an entry has
// no upgrades.
struct KestraneCase {
    int entry;
    const char* upgrades;
    const char* attack;
    const char* cost;
    // Source of an additional picture beside the main one, for the entries that have it.
    std::optional<Rect> second;
    bool special;
};

TEST_F(EncyclopediaDrawing, ASelectedKestraneShowsItsTextsPicturesUpgradesAttackAndCost)
{
    std::fill(std::begin(g_weaponUnlocked), std::end(g_weaponUnlocked), 1);
    std::fill(std::begin(g_abilityUnlocked), std::end(g_abilityUnlocked), 1);
    const KestraneCase cases[] = {
        {0, "3", "6", "10", std::nullopt, true},     {1, "3", "10", "15", Rect{605, 234, 726, 351}, true},
        {2, "3", "0", "18", std::nullopt, false},    {3, "3", "8", "25", Rect{726, 234, 968, 351}, true},
        {4, "3", "1", "30", std::nullopt, false},    {5, "3", "15", "40", std::nullopt, false},
        {6, "3", "40", "80", std::nullopt, true},    {7, "-", "0", "66", std::nullopt, true},
        {8, "-", "100", "222", std::nullopt, false}, {9, "-", "20", "88", std::nullopt, false},
    };
    for (const KestraneCase& c : cases) {
        g_lexiconSelection = c.entry;
        g_lexiconGridPage = c.entry / 9;
        const std::string n = std::to_string(c.entry);
        // The sheet holds eight pictures to a row: entry 7 is at (847, 0), entry 8 at (0, 117).
        const Rect picture = cell(121 * (c.entry % 8), 117 * (c.entry / 8));
        const Draws second = c.second ? sprite(g_texFiBi, *c.second, {690, 290}) : Draws{};
        // The order is the paint order. The second picture, at (690, 290), comes after the
        // upgrades figure at (740, 310) and therefore lies over it.
        const Draws details =
            joined({titleAndDescription("TEXT_HELP_WEAPON", c.entry),
                    special(c.special ? "\n" + textOf(("TEXT_HELP_WEAPON" + n + "_SPECIAL").c_str()) : "-"),
                    digits(740, 310, c.upgrades, 1.35, 12), second, pictures(picture),
                    label("TEXT_BASIC", {550, 260, 0, 0}), label("TEXT_UPGRADES", {720, 260, 0, 0}),
                    label("TEXT_ATTACK", {700, 555, 0, 0}), digits(840, 555, c.attack, 0.35, 12),
                    label("TEXT_COSTS", {700, 580, 0, 0}), digits(840, 580, c.cost, 0.35, 12)});
        const Draws drawn = page(1);
        SCOPED_TRACE("entry " + n);
        // Stops here if the page is too short, because the unsigned subtraction below would wrap
        // round to a huge index.
        ASSERT_GE(drawn.size(), details.size());
        // The frame has equally many draws for either grid page and arrow state, so these
        // arguments also serve for entry 9.
        EXPECT_EQ(drawn.size(), pageFrame("TEXT_DEFENSE", 0, false).size() + 9 + details.size());
        expectDraws(drawn, drawn.size() - details.size(), details);
    }
}

TEST_F(EncyclopediaDrawing, UnavailableAndMissingEntriesShowNoDetails)
{
    const size_t bare = page(1).size();
    // Entries 3 and 7 are locked, 10 and 17 lie past the last entry, and -1 means no selection.
    for (int selection : {3, 7, 10, 17, -1}) {
        g_lexiconSelection = selection;
        g_lexiconGridPage = selection >= 9 ? 1 : 0;
        EXPECT_EQ(page(1).size(), bare) << selection;
    }
    // The counter-check: an available entry does add draws, so equal counts above mean missing
    // details.
    g_lexiconSelection = 2;
    EXPECT_GT(page(1).size(), bare);
}

TEST_F(EncyclopediaDrawing, TheEnemiesPageShowsTheTypesTheLastLevelSends)
{
    // Type t is entry t - 1, so these fill cells 0, 3 and 8 of the first page and, with type 18,
    // cell 8 of the second.
    for (int type : {1, 4, 9, 18}) g_enemySeen[type] = 1;
    g_enemySeen[2] = 2; // shown only when exactly 1
    const std::vector<std::optional<Rect>> first = {cell(0, 351),   std::nullopt, std::nullopt,
                                                    cell(363, 351), std::nullopt, std::nullopt,
                                                    std::nullopt,   std::nullopt, cell(0, 468)};
    expectDraws(page(2), 0, joined({pageFrame("TEXT_ENEMIES", 0, false), grid(first)}));
    g_lexiconGridPage = 1;
    std::vector<std::optional<Rect>> second(9);
    second[8] = cell(121, 585);
    const Draws drawn = page(2);
    EXPECT_EQ(drawn.size(), pageFrame("TEXT_ENEMIES", 1, false).size() + 9);
    expectDraws(drawn, 0, joined({pageFrame("TEXT_ENEMIES", 1, false), grid(second)}));
}

TEST_F(EncyclopediaDrawing, ASelectedEnemyShowsItsTextsPicturesAndInformationLabel)
{
    std::fill(std::begin(g_enemySeen), std::end(g_enemySeen), 1);
    // Entry numbers from 0, not types; the others show "-".
    const int withSpecial[] = {3, 5, 6, 7, 9, 10, 11, 13, 14, 15, 17};
    for (int entry = 0; entry < 18; ++entry) {
        if (entry == 8) continue;
        const std::string n = std::to_string(entry);
        const bool hasSpecial =
            std::find(std::begin(withSpecial), std::end(withSpecial), entry) != std::end(withSpecial);
        // Enemy pictures start at y 351 of the same sheet, eight to a row: entry 12 is at (484,
        // 468).
        const Rect picture = cell(121 * (entry % 8), 351 + 117 * (entry / 8));
        const Draws details =
            joined({titleAndDescription("TEXT_HELP_ENEMY", entry),
                    special(hasSpecial ? "\n" + textOf(("TEXT_HELP_ENEMY" + n + "_SPECIAL").c_str()) : "-"),
                    pictures(picture), label("TEXT_INFORMATION", {550, 260, 0, 0})});
        g_lexiconSelection = entry;
        g_lexiconGridPage = entry / 9;
        const Draws drawn = page(2);
        SCOPED_TRACE("entry " + n);
        EXPECT_EQ(drawn.size(), pageFrame("TEXT_ENEMIES", 0, false).size() + 9 + details.size());
        expectDraws(drawn, drawn.size() - details.size(), details);
    }
}

TEST_F(EncyclopediaDrawing, TheNinthEnemyShowsOnlyItsPicturesAndTheLabel)
{
    g_enemySeen[9] = 1;
    g_lexiconSelection = 8;
    // No title, description or special is expected, even though the text table has rows for entry
    // 8.
    const Draws details = joined({pictures(cell(0, 468)), label("TEXT_INFORMATION", {550, 260, 0, 0})});
    const Draws drawn = page(2);
    EXPECT_EQ(drawn.size(), pageFrame("TEXT_ENEMIES", 0, false).size() + 9 + details.size());
    expectDraws(drawn, drawn.size() - details.size(), details);
}

TEST_F(EncyclopediaDrawing, AnUnseenEnemyShowsNoDetails)
{
    g_enemySeen[5] = 1;
    const size_t bare = page(2).size();
    // Type 5 is entry 4, so both selections are unseen. The second is on the other grid page,
    // where the count without details is the same.
    for (int selection : {3, 12}) {
        g_lexiconSelection = selection;
        g_lexiconGridPage = selection / 9;
        EXPECT_EQ(page(2).size(), bare) << selection;
    }
}

} // namespace
