/*
 * Lays out mock menu screens of 1024 by 768 from atlas cuts at fixed positions, to judge the
 * layout without running the game. Each writer paints a background, puts sprites and captions over
 * it and saves the canvas, so later calls cover earlier ones. Small helpers draw what the screens
 * share: the backdrop, brown captions, strip digits and the row of tabs. writeMenuPreviews runs
 * all the writers and joins their results, so one failed save makes the whole result false but
 * stops nothing.
 */
#include "tools/pack/preview.h"

#include <array>
#include <string>
#include <vector>

namespace preview {

namespace {

// Cuts the top left 1024 by 768 px and draws them unscaled at the origin, so whatever was painted
// before shows only where the picture is transparent.
void fullScreen(cairo_t* cr, PictureShelf& shelf, const std::string& picture)
{
    sprite(cr, shelf, picture, 0, 0, 1024, 768, 0, 0);
}

// A caption as the game's fonts would draw it, for judging the layout.
void caption(cairo_t* cr, const char* text, double x, double top, double size, double r, double g, double b)
{
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    // The size is a line height: the font gets 80 percent of it and the baseline lies 75 percent
    // below the top. Size 35 at top 703 gives a font of 28 and a baseline at 729.25.
    cairo_set_font_size(cr, size * 0.8);
    cairo_set_source_rgb(cr, r, g, b);
    // cairo places text by its baseline, while callers pass the top, as they do for sprites.
    cairo_move_to(cr, x, top + size * 0.75);
    cairo_show_text(cr, text);
}

// Saves one canvas twice. The second picture is the first with more drawn on it, so whatever
// belongs only to the lit state must come after the first save.
bool writeMainMenu(PictureShelf& shelf, const std::string& dir)
{
    bool ok = true;
    art::Canvas screen(1024, 768);
    cairo_t* cr = screen.cr();
    menuBackdrop(cr, shelf, "m1_eng.png");
    sprite(cr, shelf, "mm.png", 0, 650, 150, 700, 116, 149);
    // The three cuts lie side by side in the atlas but all go to the same spot, one over the
    // other. The last is cut from x 300 to 450.
    for (int layer = 0; layer < 3; ++layer)
        sprite(cr, shelf, "mm.png", 150.0 * layer, 619, 150.0 * layer + 150, 650, 286, 464, 0.7);
    ok = save(screen, dir + "/screen_main_menu.png") && ok;
    // From here on the lit pieces cover their places in the plain menu that is already saved.
    sprite(cr, shelf, "mm.png", 500, 5, 574, 79, 938, 9);
    sprite(cr, shelf, "mm.png", 0, 545, 250, 620, 654, 288);
    sprite(cr, shelf, "mm.png", 0, 0, 250, 300, 57, 341);
    sprite(cr, shelf, "mm.png", 275, 300, 550, 545, 549, 452);
    sprite(cr, shelf, "mm.png", 0, 300, 275, 545, 278, 483);
    sprite(cr, shelf, "mm.png", 250, 0, 500, 300, 779, 347);
    caption(cr, "Trophies", 340, 703, 35, 1, 1, 1);
    caption(cr, "Profile", 85, 638, 35, 1, 1, 1);
    caption(cr, "Help", 670, 696, 35, 1, 1, 1);
    caption(cr, "Shop", 860, 639, 35, 1, 1, 1);
    ok = save(screen, dir + "/screen_main_menu_lit.png") && ok;
    return ok;
}

// Red, green and blue from 0 to 1, as cairo takes them.
constexpr double kBrown[] = {0.26, 0.11, 0.02};

void brownCaption(cairo_t* cr, const char* text, double x, double top, double size)
{
    caption(cr, text, x, top, size, kBrown[0], kBrown[1], kBrown[2]);
}

// Digits of the strip style that cuts 39-px cells from the row at y 59 of the menu atlas.
void stripDigits(cairo_t* cr, PictureShelf& shelf, const std::string& picture, const std::string& digits, double x,
                 double y, double scale, double advance)
{
    // The advance isn't derived from the scale, so callers must match the two: at 0.5 a cell is
    // 19.5 px wide and an advance of 20 sets the digits edge to edge. A smaller advance lets the
    // cells overlap.
    for (char c : digits) {
        // The slash sits in column 19, so "0/2" cuts columns 0, 19 and 2. Any other character is
        // taken for a digit.
        const double column = c == '/' ? 19 : c - '0';
        sprite(cr, shelf, picture, 39 * column, 59, 39 * column + 39, 118, x, y, 1.0, scale);
        x += advance;
    }
}

// Each block has a canvas of its own, so no screen shows traces of the one before and blocks can
// be changed or reordered on their own.
bool writeSubScreens(PictureShelf& shelf, const std::string& dir)
{
    bool ok = true;
    {
        art::Canvas screen(1024, 768);
        cairo_t* cr = screen.cr();
        menuBackdrop(cr, shelf, "UM-HG.png");
        brownCaption(cr, "Options", 90, 65, 59);
        sprite(cr, shelf, "MG.png", 12, 437, 111, 529, 78, 223);
        sprite(cr, shelf, "MG.png", 212, 471, 267, 526, 185, 237, 0.75);
        // Overlaps the box drawn just before it and so has to follow it. The second row at y 383
        // repeats the pair.
        sprite(cr, shelf, "MG.png", 0, 534, 92, 596, 185, 231, 1.0, 0.75);
        sprite(cr, shelf, "MG.png", 123, 335, 200, 426, 78, 376);
        sprite(cr, shelf, "MG.png", 212, 471, 267, 526, 185, 390, 0.75);
        sprite(cr, shelf, "MG.png", 0, 534, 92, 596, 185, 383, 1.0, 0.75);
        sprite(cr, shelf, "MG.png", 211, 605, 275, 663, 285, 390, 0.8);
        sprite(cr, shelf, "MG.png", 211, 540, 275, 600, 825, 390);
        sprite(cr, shelf, "MG.png", 560, 631, 1017, 680, 355, 395);
        // Lies on the 457 px strip drawn before it, with its centre at 604, a little right of the
        // strip's middle.
        sprite(cr, shelf, "MG.png", 525, 625, 555, 690, 589, 388);
        sprite(cr, shelf, "MG.png", 212, 471, 267, 526, 430, 557, 0.75);
        sprite(cr, shelf, "MG.png", 212, 471, 267, 526, 630, 557, 0.75);
        sprite(cr, shelf, "MG.png", 565, 149, 609, 188, 959, 679);
        ok = save(screen, dir + "/screen_options.png") && ok;
    }
    {
        art::Canvas screen(1024, 768);
        cairo_t* cr = screen.cr();
        menuBackdrop(cr, shelf, "UM-HG.png");
        // The cut is 456 px wide, so it ends exactly at the right edge of the screen.
        sprite(cr, shelf, "MG.png", 568, 690, 1024, 767, 568, 39);
        caption(cr, "Stars", 665, 62, 29, 1, 1, 1);
        sprite(cr, shelf, "IG.png", 103, 244, 138, 277, 810, 55, 1.0, 1.2);
        // Twelve items fill four rows of three: item 7 is column 1, row 2 and lands at (230, 465).
        for (int item = 0; item < 12; ++item) {
            const int c = item % 3;
            const int r = item / 3;
            sprite(cr, shelf, "IG.png", 142, 250, 247, 344, 80 + 150 * c, 105 + 180 * r);
            // The numbers don't follow the even 180 px step of the pictures: their rows are 180,
            // 190 and 183 px apart, hence a table. It has four entries, one for each row.
            const double rows[] = {155, 335, 525, 708};
            stripDigits(cr, shelf, "MG_eng.png", "0/2", 105 + 150 * c, rows[r], 0.5, 20);
        }
        // The same 3 px high strip serves as both dividing lines.
        sprite(cr, shelf, "MG.png", 290, 122, 705, 125, 550, 231);
        sprite(cr, shelf, "MG.png", 290, 122, 705, 125, 550, 468);
        sprite(cr, shelf, "MG.png", 0, 674, 95, 768, 800, 372, 1.0, 0.95);
        sprite(cr, shelf, "MG_eng.png", 0, 603, 207, 674, 655, 490, 1.0, 0.95);
        brownCaption(cr, "Gold blessing 1", 550, 200, 29);
        stripDigits(cr, shelf, "MG.png", "25", 890, 407, 1.1, 33);
        ok = save(screen, dir + "/screen_shop.png") && ok;
    }
    {
        art::Canvas screen(1024, 768);
        cairo_t* cr = screen.cr();
        fullScreen(cr, shelf, "MapK.png");
        sprite(cr, shelf, "IG_eng.png", 0, 410, 89, 500, 75, 610);
        sprite(cr, shelf, "IG_eng.png", 0, 345, 315, 374, 210, 62);
        // Level numbers count from 1, five to a row: level 8 gets column 3 of the second row, at
        // (320, 310).
        for (int i = 1; i <= 20; ++i) {
            const double x0 = 110 * ((i - 1) % 5 + 1) - 10;
            const double y0 = 210 + 100 * ((i - 1) / 5);
            sprite(cr, shelf, "IG.png", 0, 244, 103, 344, x0, y0);
            // Levels 13 to 20 keep the bare field, so the map shows both states.
            if (i > 12) continue;
            // One digit starts further right than two, which keeps either near the middle of the
            // 103 px field.
            stripDigits(cr, shelf, "MG.png", std::to_string(i), x0 + (i < 10 ? 39 : 25), y0 + 15, 0.75, 20);
            // The rules below mix the ratings: level 7 gets all three marks, level 8 the first
            // two, level 9 the first and third, and level 12 just this one.
            sprite(cr, shelf, "IG.png", 102, 244, 138, 277, x0 - 1, y0 + 48);
            if (i % 3 != 0) sprite(cr, shelf, "IG.png", 102, 244, 138, 277, x0 + 34, y0 + 62);
            if (i % 2 != 0) sprite(cr, shelf, "IG.png", 102, 244, 138, 277, x0 + 67, y0 + 48);
        }
        // Drawn after the loop because it overlaps the fields of levels 8 and 9.
        sprite(cr, shelf, "IG.png", 270, 418, 361, 493, 400, 330, 1.0, 0.6);
        ok = save(screen, dir + "/screen_level_map.png") && ok;
    }
    {
        art::Canvas screen(1024, 768);
        cairo_t* cr = screen.cr();
        fullScreen(cr, shelf, "MapK.png");
        // The area is the full screen at 0.4, rounded to 410 by 307. cairo_fill also clears the
        // path, so the rectangle doesn't linger in later drawing.
        cairo_rectangle(cr, 150, 200, 410, 307);
        cairo_set_source_rgb(cr, 0.42, 0.68, 0.30);
        cairo_fill(cr);
        sprite(cr, shelf, "MG.png", 210, 470, 270, 528, 220, 513);
        sprite(cr, shelf, "MG.png", 210, 470, 270, 528, 430, 513);
        brownCaption(cr, "Casual", 200, 575, 23);
        brownCaption(cr, "Normal", 430, 575, 23);
        // Covers the right one of the two equal boxes, so "Normal" appears as the chosen mode.
        sprite(cr, shelf, "MG.png", 0, 530, 96, 598, 425, 513);
        sprite(cr, shelf, "IG.png", 0, 507, 89, 599, 75, 610);
        brownCaption(cr, "Start", 330, 645, 44);
        sprite(cr, shelf, "IG.png", 177, 498, 267, 585, 490, 626);
        sprite(cr, shelf, "IG.png", 0, 374, 300, 404, 220, 62);
        brownCaption(cr, "Level 3", 380, 165, 29);
        sprite(cr, shelf, "IG.png", 0, 603, 70, 673, 18, 688);
        ok = save(screen, dir + "/screen_briefing.png") && ok;
    }
    {
        art::Canvas screen(1024, 768);
        cairo_t* cr = screen.cr();
        fullScreen(cr, shelf, "MapK.png");
        sprite(cr, shelf, "mm.png", 594, 31, 1016, 390, 301, 134);
        brownCaption(cr, "Menu", 460, 164, 35);
        // Cuts of the icons, matched by index with the texts below; both lists need an entry for
        // each of the four rows.
        const double rowIcons[][4] = {{456, 410, 527, 495}, {0, 0, 71, 85}, {281, 410, 352, 495}, {367, 410, 444, 495}};
        const char* rows[] = {"Continue", "Options", "Restart", "Main menu"};
        // Rows are 70 px apart and an icon is 85 * 0.8 = 68 px high, so they just fit. Row 2 has
        // its icon at y 334 and its text at 354.
        for (int r = 0; r < 4; ++r) {
            sprite(cr, shelf, "IG.png", rowIcons[r][0], rowIcons[r][1], rowIcons[r][2], rowIcons[r][3], 331,
                   194 + 70 * r, 1.0, 0.8);
            brownCaption(cr, rows[r], 401, 194 + 70 * r + 20, 26);
        }
        ok = save(screen, dir + "/screen_pause.png") && ok;
    }
    {
        art::Canvas screen(1024, 768);
        cairo_t* cr = screen.cr();
        fullScreen(cr, shelf, "MapK.png");
        // The panel spans (322, 167) to (708, 597), and the texts, numbers and buttons below are
        // placed by hand inside it. Moving it means moving them too.
        sprite(cr, shelf, "levcompl.png", 0, 0, 386, 430, 322, 167);
        brownCaption(cr, "Level", 374, 232, 32);
        stripDigits(cr, shelf, "MG.png", "7", 485, 232, 0.55, 18);
        brownCaption(cr, "finished!", 374, 268, 25);
        brownCaption(cr, "Enemies defeated", 374, 355, 25);
        stripDigits(cr, shelf, "MG.png", "231", 615, 355, 0.43, 15);
        brownCaption(cr, "Kestranes", 374, 445, 25);
        stripDigits(cr, shelf, "MG.png", "15/15", 585, 445, 0.43, 15);
        sprite(cr, shelf, "IG.png", 103, 245, 137, 276, 557, 179);
        sprite(cr, shelf, "IG.png", 103, 245, 137, 276, 601, 214);
        // Cut 33 px lower than the two before, so the third mark shows its other look.
        sprite(cr, shelf, "IG.png", 103, 278, 137, 309, 647, 247);
        sprite(cr, shelf, "IG.png", 445, 410, 540, 495, 588, 492);
        sprite(cr, shelf, "IG.png", 367, 507, 443, 595, 482, 492);
        sprite(cr, shelf, "IG.png", 270, 410, 365, 495, 355, 492);
        sprite(cr, shelf, "IG_eng.png", 548, 413, 904, 539, 345, 55);
        ok = save(screen, dir + "/screen_level_end.png") && ok;
    }
    return ok;
}

// Draws the four tabs at the top edge, with the current one cut from the tall table and the rest
// from the short one. An index outside 0 to 3 leaves them all short.
void helpTabRow(cairo_t* cr, PictureShelf& shelf, const std::string& atlas, int current)
{
    // Both tables and the x positions share the tab's index. The fourth tab comes from another
    // part of the atlas and is only about half as wide as the others.
    const double shortTabs[][4] = {
        {207, 149, 325, 267}, {325, 149, 443, 267}, {443, 149, 561, 267}, {456, 416, 515, 534}};
    const double tallTabs[][4] = {
        {207, 267, 325, 412}, {325, 267, 443, 412}, {443, 267, 561, 412}, {515, 416, 575, 561}};
    const double xs[] = {545, 670, 795, 922};
    for (int tab = 0; tab < 4; ++tab) {
        const auto& r = tab == current ? tallTabs[tab] : shortTabs[tab];
        sprite(cr, shelf, atlas, r[0], r[1], r[2], r[3], xs[tab], 0);
    }
}

// Writes the three help pages from two parallel tables, then the monster screen, which has its own
// layout.
bool writeHelpScreens(PictureShelf& shelf, const std::string& dir)
{
    bool ok = true;
    // Each row holds the background, the title and up to six captions. Empty strings fill the
    // unused places, since the loop reads all six.
    const char* pages[][8] = {
        {"hilfe1.png", "The playfield", "Special abilities", "Important:", "Stars", "Coins", "Round", "Lives"},
        {"hilfe2.png", "Building", "Place a Kestrane:", "Kinds of ground:", "Upgrade menu:", "", "", ""},
        {"hilfe3.png", "Dangerous monsters",
         "Especially strong:", "Flying danger:", "Piggy bank:", "Respawn:", "Fast danger:", "Flash resistant:"},
    };
    // Must keep the order of the captions above. The {0, 0} entries belong to empty captions and
    // are never drawn.
    const double positions[][6][2] = {
        {{52, 198}, {46, 600}, {452, 142}, {560, 142}, {680, 142}, {775, 142}},
        {{158, 142}, {158, 323}, {635, 142}, {0, 0}, {0, 0}, {0, 0}},
        {{31, 142}, {31, 345}, {31, 545}, {556, 142}, {556, 345}, {556, 515}},
    };
    for (int page = 0; page < 3; ++page) {
        art::Canvas screen(1024, 768);
        cairo_t* cr = screen.cr();
        fullScreen(cr, shelf, pages[page][0]);
        helpTabRow(cr, shelf, "MG_eng.png", 0);
        brownCaption(cr, pages[page][1], 34, 70, 41);
        for (int i = 0; i < 6; ++i)
            if (*pages[page][2 + i])
                caption(cr, pages[page][2 + i], positions[page][i][0], positions[page][i][1], 24, 0, 0, 0);
        // The first page gets only this picture, the last only the one below, and the middle page
        // both.
        if (page < 2) sprite(cr, shelf, "MG.png", 214, 540, 274, 600, 600, 670, 0.75);
        if (page > 0) sprite(cr, shelf, "MG.png", 214, 606, 274, 664, 400, 670, 0.75);
        // Pages count from 0 here but from 1 in the file names.
        ok = save(screen, dir + "/screen_help" + std::to_string(page + 1) + ".png") && ok;
    }
    art::Canvas screen(1024, 768);
    cairo_t* cr = screen.cr();
    menuBackdrop(cr, shelf, "UM-HG.png");
    caption(cr, "Monsters", 75, 65, 59, kBrown[0], kBrown[1], kBrown[2]);
    // Each strip starts 100 px below the top of its row of monsters. The monsters are 117 px high
    // and drawn later, so they stand over it.
    for (double y : {279, 419, 559}) sprite(cr, shelf, "IG.png", 252, 250, 643, 292, 83, y);
    for (int n = 0; n < 9; ++n) {
        const int type = n + 1;
        // The atlas holds eight monsters of 121 by 117 px in a row, starting at y 351. Type 9
        // wraps to the second row, at (0, 468), and is drawn at (75, 459).
        const double l = 121.0 * ((type - 1) % 8);
        const double t = 351 + 117.0 * ((type - 1) / 8);
        sprite(cr, shelf, "FiBi.png", l, t, l + 121, t + 117, 75 + 135 * (n % 3), 179 + 140 * (n / 3));
    }
    // The cut of type 4 in the grid, shown again twice on the right, the second time larger.
    sprite(cr, shelf, "FiBi.png", 363, 351, 484, 468, 535, 290);
    sprite(cr, shelf, "FiBi.png", 363, 351, 484, 468, 535, 535, 1.0, 1.2);
    sprite(cr, shelf, "MG.png", 214, 540, 274, 600, 250, 650, 0.4);
    // Index 2 raises the third tab, whereas the help pages raise the first.
    helpTabRow(cr, shelf, "MG_eng.png", 2);
    ok = save(screen, dir + "/screen_enemy_encyclopedia.png") && ok;
    return ok;
}

// Shows both hint cards side by side over a help page. The cards go down first, as their texts and
// figures lie on top.
bool writeHintCards(PictureShelf& shelf, const std::string& dir)
{
    bool ok = true;
    art::Canvas screen(1024, 768);
    cairo_t* cr = screen.cr();
    fullScreen(cr, shelf, "hilfe2.png");
    sprite(cr, shelf, "newenemy.png", 0, 0, 249, 344, 250, 120);
    sprite(cr, shelf, "newkestrane.png", 0, 0, 249, 344, 540, 120);
    // This piece and the next reach over the outer upper corners of the cards, so they must follow
    // them.
    sprite(cr, shelf, "Shop.png", 0, 625, 120, 750, 235, 100);
    sprite(cr, shelf, "Shop.png", 0, 500, 120, 625, 715, 100);
    caption(cr, "New monster", 325, 157, 17, kBrown[0], kBrown[1], kBrown[2]);
    caption(cr, "Who attacks it", 575, 157, 17, kBrown[0], kBrown[1], kBrown[2]);
    sprite(cr, shelf, "FiBi.png", 363, 351, 484, 468, 320, 195, 1.0, 1.2);
    caption(cr, "Flies over the road.", 320, 340, 17, kBrown[0], kBrown[1], kBrown[2]);
    // Each row is a cut followed by its screen position. Scaled by 0.8, a figure is about 97 px
    // wide but the upper three stand 70 px apart, so each covers part of the one before.
    const double kestranes[][6] = {{0, 0, 121, 121, 545, 190},
                                   {121, 0, 242, 121, 615, 190},
                                   {242, 0, 363, 121, 685, 190},
                                   {484, 0, 606, 121, 615, 270}};
    for (const auto& k : kestranes) sprite(cr, shelf, "FiBi.png", k[0], k[1], k[2], k[3], k[4], k[5], 1.0, 0.8);
    // The two marks lie over the second and fourth figures and so come after the loop.
    sprite(cr, shelf, "MG.png", 288, 449, 368, 539, 640, 205, 1.0, 0.8);
    sprite(cr, shelf, "MG.png", 288, 449, 368, 539, 640, 285, 1.0, 0.8);
    ok = save(screen, dir + "/screen_hint_cards.png") && ok;
    return ok;
}

// Shows two used slots and a free one, so that both states can be judged in one picture.
bool writeProfiles(PictureShelf& shelf, const std::string& dir)
{
    bool ok = true;
    art::Canvas screen(1024, 768);
    cairo_t* cr = screen.cr();
    menuBackdrop(cr, shelf, "UM-HG.png");
    brownCaption(cr, "Profiles", 90, 65, 59);
    // The slots aren't evenly spaced (135 px, then 139), so each element has its own table of y
    // positions, indexed by slot.
    const double createY[] = {145, 280, 419};
    const double deleteY[] = {150, 290, 430};
    const double nameY[] = {166, 304, 445};
    const double iconY[] = {171, 309, 450};
    const double scoreY[] = {230, 368, 509};
    const bool used[] = {true, true, false};
    for (int slot = 0; slot < 3; ++slot) {
        // The two buttons take opposite values: on a used slot the first gets 0.63 and the second
        // 1.0, on a free slot the other way round.
        sprite(cr, shelf, "MG_eng.png", 290, 662, 389, 759, 671, createY[slot], used[slot] ? 0.63 : 1.0);
        sprite(cr, shelf, "MG_eng.png", 406, 662, 494, 765, 837, deleteY[slot], used[slot] ? 1.0 : 0.63);
        caption(cr, used[slot] ? "ANNA" : "free", 220, nameY[slot], 59, kBrown[0], kBrown[1], kBrown[2]);
        // A free slot has neither icon nor score.
        if (!used[slot]) continue;
        sprite(cr, shelf, "MG.png", 210, 469, 267, 527, 105, iconY[slot]);
        stripDigits(cr, shelf, "MG.png", "1250", 395, scoreY[slot], 0.5, 18);
        if (slot == 0) sprite(cr, shelf, "MG.png", 105, 537, 155, 594, 850, 180);
    }
    // Lies exactly over the first button of the free slot, showing its other look, and so must
    // come after the loop.
    sprite(cr, shelf, "MG_eng.png", 290, 548, 389, 661, 671, 419);
    // Covers the icon of the first slot, marking that profile.
    sprite(cr, shelf, "MG.png", 0, 534, 92, 596, 94, 160);
    ok = save(screen, dir + "/screen_profiles.png") && ok;
    return ok;
}

bool writeTrophies(PictureShelf& shelf, const std::string& dir)
{
    bool ok = true;
    art::Canvas screen(1024, 768);
    cairo_t* cr = screen.cr();
    menuBackdrop(cr, shelf, "UM-HG.png");
    brownCaption(cr, "Trophies", 50, 55, 59);
    struct Trophy {
        // Screen positions of the frame and title, the picture's cut in the atlas, then the screen
        // positions of picture and medal. The rows below are filled by position, so this order
        // must hold.
        double frameX, frameY, titleX, titleY, l, t, r, b, picX, picY, medalX, medalY;
    };
    const Trophy trophies[] = {
        {144, 134, 75, 308, 915, 327, 1024, 436, 191, 166, 214, 259},
        {100, 372, 125, 560, 915, 218, 1024, 327, 147, 404, 170, 497},
        {415, 250, 480, 430, 915, 0, 1024, 109, 462, 282, 485, 375},
        {653, 458, 720, 640, 915, 654, 1024, 763, 700, 490, 723, 583},
        {543, 39, 760, 120, 915, 545, 1024, 654, 590, 71, 613, 164},
        {722, 216, 775, 395, 915, 436, 1024, 545, 769, 248, 792, 341},
        {345, 514, 435, 690, 740, 4, 853, 115, 391, 545, 415, 639},
        {322, 22, 360, 200, 915, 109, 1024, 218, 369, 54, 392, 148},
    };
    // All frames go down before any content, because some overlap: the last one reaches into the
    // first and would otherwise cover part of it.
    for (const Trophy& t : trophies) sprite(cr, shelf, "IG.png", 714, 590, 915, 768, t.frameX, t.frameY);
    for (int n = 0; n < 8; ++n) {
        const Trophy& t = trophies[n];
        // The fourth trophy keeps an empty frame, so that one not yet won can be seen too.
        if (n == 3) continue;
        brownCaption(cr, "Master builder", t.titleX, t.titleY, 23);
        sprite(cr, shelf, "IG.png", t.l, t.t, t.r, t.b, t.picX, t.picY);
        // Three medals of 56 px lie side by side in the atlas, taken in turn: trophy 5 cuts from x
        // 855 to 911.
        const double medal = 743 + 56 * (n % 3);
        sprite(cr, shelf, "IG.png", medal, 545, medal + 56, 589, t.medalX, t.medalY);
    }
    ok = save(screen, dir + "/screen_trophies.png") && ok;
    return ok;
}

bool writeStories(PictureShelf& shelf, const std::string& dir)
{
    bool ok = true;
    struct Story {
        const char* picture;
        // Left, top, right and bottom of each panel. A vector, because the stories have four,
        // three and one.
        std::vector<std::array<double, 4>> panels;
    };
    const Story stories[] = {
        {"intro.png", {{72, 51, 365, 361}, {408, 54, 701, 362}, {746, 53, 940, 364}, {71, 362, 955, 634}}},
        {"bossende1.png", {{55, 50, 952, 272}, {53, 307, 274, 632}, {306, 307, 955, 632}}},
        {"bossende2.png", {{52, 52, 906, 637}}},
    };
    for (const Story& story : stories) {
        art::Canvas screen(1024, 768);
        cairo_t* cr = screen.cr();
        fullScreen(cr, shelf, "UM-HG.png");
        for (size_t i = 0; i < story.panels.size(); ++i) {
            const auto& p = story.panels[i];
            // A panel is drawn at the place it has in its own picture, so the cut gives the
            // position as well. The last panel gets 0.3 instead of 1.0; in a story with a single
            // panel that is the only one.
            sprite(cr, shelf, story.picture, p[0], p[1], p[2], p[3], p[0], p[1],
                   i + 1 == story.panels.size() ? 0.3 : 1.0);
        }
        caption(cr, "Deep in the green valley the Kestranes lived in peace.", 70, 654, 24, 0, 0, 0);
        // The picture's name already ends in ".png", which gives "screen_story_intro.png".
        ok = save(screen, dir + "/screen_story_" + story.picture) && ok;
    }
    return ok;
}

} // namespace

// Stacks the sky and two pieces of the menu atlas under the given background, which comes last and
// must have transparent parts for them to show. It sits outside the unnamed namespace, so other
// files can call it as well.
void menuBackdrop(cairo_t* cr, PictureShelf& shelf, const std::string& background)
{
    sprite(cr, shelf, "m1_sky.png", 0, 0, 1024, 453, 0, 0);
    sprite(cr, shelf, "mm.png", 680, 500, 1024, 650, 60, 40);
    sprite(cr, shelf, "mm.png", 750, 650, 1024, 768, 420, 150);
    fullScreen(cr, shelf, background);
}

bool writeMenuPreviews(PictureShelf& shelf, const std::string& dir)
{
    bool ok = writeMainMenu(shelf, dir);
    // The writer is called before ok is looked at, so a failure doesn't keep the later screens
    // from being written.
    ok = writeSubScreens(shelf, dir) && ok;
    ok = writeHelpScreens(shelf, dir) && ok;
    ok = writeHintCards(shelf, dir) && ok;
    ok = writeProfiles(shelf, dir) && ok;
    ok = writeTrophies(shelf, dir) && ok;
    return writeStories(shelf, dir) && ok;
}

} // namespace preview
