/*
 * Polls the cursor and turns hovers and clicks into changes of the shared menu globals, for the
 * main menu's button and for the help screen behind it. A click that is accepted takes
 * g_clickLatch, so that one press works one control although several are tested in a row. Opening
 * the screen sets the tab, page and grid page that later calls read and change.
 */
#include "game/help_input.h"

#include "game/menu_actions.h"
#include "platform/sound.h"
#include "platform/sound_ids.h"
#include "platform/texture_slots.h"
#include "platform/textures.h"
#include "world/game_state.h"

namespace {

constexpr ScreenRect kHelpButton{565, 780, 470, 680};
constexpr int32_t kHelpButtonId = 3;

constexpr ScreenRect kLexiconArrow{250, 307, 650, 706};
constexpr ScreenRect kNextPageArrow{600, 660, 670, 726};
constexpr ScreenRect kPreviousPageArrow{400, 460, 670, 726};

constexpr ScreenRect kTabs[kHelpTabCount] = {
    {548, 656, 8, 250}, {673, 783, 8, 250}, {799, 907, 8, 250}, {924, 977, 8, 250}};

struct Span {
    int32_t from, to;
};
constexpr Span kIconColumns[kLexiconColumns] = {{90, 185}, {222, 320}, {358, 456}};
constexpr Span kIconRows[kLexiconCells / kLexiconColumns] = {{190, 300}, {330, 440}, {475, 580}};

constexpr const char* kHelpPictures[kHelpPageCount] = {"hilfe1.png", "hilfe2.png", "hilfe3.png"};

bool mainMenuTakesButtons()
{
    return g_menuScreen == 0 && g_nameDialogState != 2 && g_resumeDialogOpen == 0;
}

// Page `page` (0..2) and its picture.
void showHelpPage(int32_t page)
{
    if (page < 0 || page >= kHelpPageCount) return;
    g_helpPage = page;
    pngLoadFileTex(&g_texHelpPicture, kHelpPictures[page], true, false);
}

void openHelpScreen()
{
    soundPlay(kSoundMenuPick);
    g_menuScreen = kHelpScreen;
    // The HELP button and the next-page arrow overlap at x 600..660, y 670..680, so without the
    // latch a press still held could turn the page at once.
    g_clickLatch = 1;
    g_helpSubPage = kHelpTabPages;
    g_lexiconGridPage = 0;
    menuStartTrack("musik\\hilfe.mp3");
    menuShowBackground("UM-HG.png");
    showHelpPage(0);
}

// A click on a help-screen control; it takes the latch.
bool clickedOn(const ScreenRect& box)
{
    if (!cursorIn(box) || !menuFreeClick()) return false;
    g_clickLatch = 1;
    return true;
}

void lexiconArrowInput()
{
    g_lexiconArrowState = cursorIn(kLexiconArrow) ? 1 : 0;
    if (!clickedOn(kLexiconArrow)) return;
    g_lexiconSelection = kLexiconNoSelection;
    g_lexiconGridPage = g_lexiconGridPage == 0 ? 1 : 0;
}

void pageArrowsInput()
{
    g_helpArrowState = kHelpArrowNone;
    if (g_helpSubPage != kHelpTabPages) return;
    if (cursorIn(kNextPageArrow)) g_helpArrowState = kHelpArrowNext;
    // The click test comes first, so on the last page a click still takes the latch but loads
    // nothing.
    if (clickedOn(kNextPageArrow) && g_helpPage < kHelpPageCount - 1) showHelpPage(g_helpPage + 1);
    if (g_helpPage <= 0) return;
    if (cursorIn(kPreviousPageArrow)) g_helpArrowState = kHelpArrowPrevious;
    if (clickedOn(kPreviousPageArrow)) showHelpPage(g_helpPage - 1);
}

void tabsInput()
{
    for (int32_t tab = 0; tab < kHelpTabCount; ++tab) {
        if (!clickedOn(kTabs[tab])) continue;
        // Both encyclopedias share this bare index, so an index kept across tabs would select an
        // entry in the other one.
        g_lexiconSelection = kLexiconNoSelection;
        soundPlay(kSoundMenuTab);
        g_helpSubPage = tab;
    }
}

// The index of the span holding `v`, or -1.
template <size_t N>
int32_t spanAt(const Span (&spans)[N], int32_t v)
{
    for (size_t i = 0; i < N; ++i) {
        if (v >= spans[i].from && v <= spans[i].to) return static_cast<int32_t>(i);
    }
    return -1;
}

void iconsInput()
{
    if (g_helpSubPage != kHelpTabKestranes && g_helpSubPage != kHelpTabEnemies) return;
    const int32_t column = spanAt(kIconColumns, g_mouseX);
    const int32_t row = spanAt(kIconRows, g_mouseY);
    // In the gap between two cells spanAt gives -1, and the click is left untaken.
    if (column < 0 || row < 0 || !menuFreeClick()) return;
    g_clickLatch = 1;
    soundPlay(kSoundMenuPick);
    // A click at (250, 500) is column 1, row 2; on grid page 1 that gives 3 * 2 + 1 + 9 = 16,
    // within a range of 0..17.
    g_lexiconSelection = kLexiconColumns * row + column + kLexiconCells * g_lexiconGridPage;
}

} // namespace

void helpButtonInput()
{
    const bool onButton = mainMenuTakesButtons() && cursorIn(kHelpButton);
    if (onButton) g_hoverId = kHelpButtonId;
    menuHoverSound(onButton, kHelpButtonId, kSoundHelpHover, HoverReset::Resets);
    if (onButton && menuFreeClick()) openHelpScreen();
}

void helpScreenInput()
{
    if (g_menuScreen != kHelpScreen) return;
    lexiconArrowInput();
    pageArrowsInput();
    tabsInput();
    iconsInput();
}
