// The help screen's input: the main menu's HELP button, and on the help screen the tabs, the
// page arrows and the encyclopedia icons.
#pragma once
#include <cstdint>

constexpr int32_t kHelpScreen = 3; // g_menuScreen of the help screen

// The help screen's tabs (g_helpSubPage).
enum HelpTab : int32_t { kHelpTabPages = 0, kHelpTabKestranes = 1, kHelpTabEnemies = 2, kHelpTabCredits = 3 };
constexpr int32_t kHelpTabCount = 4;
constexpr int32_t kHelpPageCount = 3; // illustrated pages, g_helpPage 0..2

// g_helpArrowState while the cursor is on a page arrow.
enum HelpArrow : int32_t { kHelpArrowNone = 0, kHelpArrowNext = 1, kHelpArrowPrevious = 2 };

// The encyclopedias' grid: 3 x 3 cells a page, two pages; g_lexiconSelection is an entry or none.
constexpr int32_t kLexiconColumns = 3;
constexpr int32_t kLexiconCells = 9;
constexpr int32_t kLexiconNoSelection = -1;

// The main menu's HELP button: its hover sound, and a click opens the help screen on its
// first page with its own track and background.
void helpButtonInput();
// The help screen's tabs, page arrows and encyclopedia icons.
void helpScreenInput();
