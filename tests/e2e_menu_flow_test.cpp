// The menus played whole through the headless script runner: from a first run through every
// main-menu screen and back, the options in the menus and over a level in one run, and the
// resume dialog's way back to the menu.
#include "tests/harness/temp_folder.h"
#include "tests/options_script.h"
#include "tests/script_runner_fixture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Button centres a player clicks.
const std::string kBack = "click 979 700\n";
const std::string kQuit = "click 975 46\n";
const std::string kPlay = "click 785 315\n";
const std::string kNameOk = "click 714 285\n";
const std::string kResumeClose = "click 692 451\n";
const std::string kStart = "click 537 665\n";
const std::string kLevelMenu = "click 51 721\n";
const std::string kPauseContinue = "click 500 229\n";
const std::string kPauseOptions = "click 511 299\n";
const std::string kPauseSaveAndQuit = "click 500 440\n";
// Enter pressed and let go.
const std::string kEnter = "key 28 down\nwait 32\nkey 28 up\nwait 32\n";

// A main-menu button, the screen it opens and the track that screen plays.
struct MenuRow {
    const char* name;
    const char* click;
    int screen;
    const char* track;
};

// The options keep the menu's track; every other screen starts its own.
const MenuRow kMenuRows[] = {
    {"OPTIONS", "click 65 65\n", 99, "Intro.mp3"}, {"PROFILES", "click 150 500\n", 2, "Profil.mp3"},
    {"HELP", "click 670 575\n", 3, "hilfe.mp3"},   {"TROPHIES", "click 408 589\n", 5, "trophy.mp3"},
    {"SHOP", "click 905 500\n", 4, "shop.mp3"},
};

TEST(EndToEndMenuFlow, AFirstRunNamesItsPlayerVisitsEveryScreenAndBackAndPlaysTheTutorialsStory)
{
    // Each screen is entered with the volume one step lower, so every BACK has a new value to write.
    std::string script = "wait 500\nstate\ntype anna\n" + kEnter + "state\nsettings PrName1\n";
    for (const MenuRow& row : kMenuRows)
        script +=
            kOptionsButton + kVolumeDown + kBack + row.click + "state\n" + kBack + "state\nsettings MusicVolume\n";
    // PLAY; the story's page button; the briefing's menu button; PLAY again.
    script += kPlay + "state\nclick 975 700\nwait 100\nstate\n" + kLevelMenu + "state\nsettings GSt1\n" + kPlay +
              "state\nquit\n";
    TempFolder appData;
    const RunResult run = runScript(script, appData.path(), KESTRANES_TEST_DATA, 7, "--record-audio");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> states = stateLines(run.out);
    const std::vector<std::string> written = settingsAnswers(run.out);
    ASSERT_EQ(states.size(), 6 + 2 * std::size(kMenuRows)) << run.out << run.err;
    ASSERT_EQ(written.size(), 2 + std::size(kMenuRows)) << run.out;

    EXPECT_EQ(stateField(states[0], "nameDialogState"), 2);
    EXPECT_EQ(stateText(states[0], "music"), "Intro.mp3");
    EXPECT_EQ(stateField(states[1], "nameDialogState"), 0);
    EXPECT_EQ(stateField(states[1], "menuScreen"), 0);
    EXPECT_EQ(written[0], "ANNA");

    int volume = 100;
    for (size_t i = 0; i < std::size(kMenuRows); ++i) {
        const MenuRow& row = kMenuRows[i];
        const std::string &opened = states[2 + 2 * i], &back = states[3 + 2 * i];
        volume -= 10;
        EXPECT_EQ(stateField(opened, "menuScreen"), row.screen) << row.name << ": " << opened;
        EXPECT_EQ(stateText(opened, "music"), row.track) << row.name;
        EXPECT_EQ(stateField(back, "menuScreen"), 0) << row.name << ": " << back;
        EXPECT_EQ(stateText(back, "music"), "Intro.mp3") << row.name;
        // From the options BACK keeps the running track; from every other screen it starts it again.
        const int loadsByBack = stateField(back, "musicLoads") - stateField(opened, "musicLoads");
        EXPECT_EQ(loadsByBack, row.screen == 99 ? 0 : 1) << row.name;
        EXPECT_EQ(written[1 + i], std::to_string(volume)) << row.name << ": BACK writes the volume";
    }

    // A new profile's PLAY starts the tutorial level under the opening story, with a level track.
    const std::string* level = &states[states.size() - 4];
    const std::string &played = level[0], &storyClosed = level[1], &left = level[2], &again = level[3];
    EXPECT_EQ(stateField(played, "inGame"), 1) << played;
    EXPECT_EQ(stateField(played, "level"), -1);
    EXPECT_EQ(stateField(played, "storyMode"), 2);
    EXPECT_EQ(stateField(played, "tutorialStep"), 90);
    EXPECT_EQ(stateField(played, "briefingOpen"), 1);
    EXPECT_EQ(stateField(played, "resumeDialogOpen"), 0);
    EXPECT_EQ(stateText(played, "music").rfind("ingame", 0), 0u) << played;
    // The story's page button closes it for good; the briefing's menu button leads back.
    EXPECT_EQ(stateField(storyClosed, "storyMode"), 0);
    EXPECT_EQ(stateField(storyClosed, "inGame"), 1);
    EXPECT_EQ(stateField(left, "inGame"), 0);
    EXPECT_EQ(stateField(left, "menuScreen"), 0);
    EXPECT_EQ(stateText(left, "music"), "Intro.mp3");
    EXPECT_EQ(written.back(), "1") << "the opening story was seen";
    EXPECT_EQ(stateField(again, "level"), -1);
    EXPECT_EQ(stateField(again, "storyMode"), 0);
}

// QUIT ends the program with exit code 0 from the main menu, even under the first run's name
// dialog; nothing after the click runs.
TEST(EndToEndMenuFlow, QuitEndsTheProgramUnderTheNameDialogAndAfterIt)
{
    for (const std::string& before : {std::string(), "type eva\n" + kNameOk}) {
        TempFolder appData;
        const RunResult run =
            runScript("wait 500\n" + before + "state\n" + kQuit + "wait 500\nstate\n", appData.path());
        EXPECT_EQ(run.exitCode, 0) << before << run.err;
        EXPECT_EQ(stateLines(run.out).size(), 1u) << before << run.out;
        EXPECT_TRUE(run.err.empty()) << run.err;
    }
}

TEST(EndToEndMenuFlow, TheOptionsChangeEverySettingInTheMenusAndOverALevelInOneRun)
{
    PlayerFolder player;
    keepUsualOptions(player);
    const std::string inMenus = kOptionsButton + kFullScreen + kMusic + kSound + kGameCursor + kOptionsReport + kMusic +
                                kVolumeDown + kVolumeDown + kOptionsReport + kBack + kOptionsReport;
    const std::string overLevel = kPlay + kStart + "wait 300\n" + kLevelMenu + kPauseOptions + kFullScreen + kSound +
                                  kSystemCursor + kVolumeUp + kOptionsReport + kBack + kOptionsReport + kPauseContinue +
                                  "wait 300\n" + kOptionsReport;
    const RunResult run = runScript("wait 300\n" + inMenus + overLevel + "quit\n", player.path(), KESTRANES_TEST_DATA,
                                    7, "--record-audio");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<OptionsReport> r = optionsReportsOf(run.out);
    ASSERT_EQ(r.size(), 6u) << run.out << run.err;
    for (const OptionsReport& report : r) ASSERT_EQ(report.keys.size(), 5u) << run.out;

    // On the options screen: each switch written at once, the volume only on leaving.
    EXPECT_EQ(stateField(r[0].state, "menuScreen"), 99);
    EXPECT_EQ(r[0].keys, (std::vector<int>{1, 0, 0, 0, 70}));
    EXPECT_EQ(stateField(r[1].state, "musicVolumeSlider"), 50);
    EXPECT_EQ(r[1].keys, (std::vector<int>{1, 1, 0, 0, 70}));
    EXPECT_EQ(stateField(r[2].state, "menuScreen"), 0);
    EXPECT_EQ(r[2].keys, (std::vector<int>{1, 1, 0, 0, 50}));
    EXPECT_EQ(stateText(r[2].state, "music"), "Intro.mp3");

    // Over the level, from its pause menu: the same rule, and BACK returns to the pause menu.
    EXPECT_EQ(stateField(r[3].state, "inGame"), 1);
    EXPECT_EQ(stateField(r[3].state, "optionsOpen"), 1);
    EXPECT_EQ(stateField(r[3].state, "musicVolumeSlider"), 60);
    EXPECT_EQ(r[3].keys, (std::vector<int>{0, 1, 1, 1, 50}));
    EXPECT_EQ(stateField(r[4].state, "optionsOpen"), 0);
    EXPECT_EQ(stateField(r[4].state, "pauseMenuOpen"), 1);
    EXPECT_EQ(stateField(r[4].state, "menuScreen"), 0) << "BACK over a level is the panel's, not the menu's";
    EXPECT_EQ(r[4].keys, (std::vector<int>{0, 1, 1, 1, 60}));
    EXPECT_EQ(stateField(r[4].state, "gameSpeed"), 1) << "the panel's BACK lies over the speed button";
    // Continue: the level runs on with the settings as left.
    EXPECT_EQ(stateField(r[5].state, "inGame"), 1);
    EXPECT_EQ(stateField(r[5].state, "pauseMenuOpen"), 0);
    EXPECT_EQ(stateField(r[5].state, "phase"), 0) << r[5].state;
    EXPECT_EQ(r[5].keys, (std::vector<int>{0, 1, 1, 1, 60}));
    EXPECT_NE(stateText(r[5].state, "music"), "") << "music runs again";
}

TEST(EndToEndMenuFlow, TheResumeDialogsCloseReturnsToTheMenuAndWritesTheVolume)
{
    PlayerFolder player;
    player.set("LVPR1", 3);
    player.set("MusicVolume", 70);
    const std::string script = "wait 300\n" + kPlay + kStart + "wait 2000\n" + kLevelMenu + kPauseSaveAndQuit +
                               kOptionsButton + kVolumeDown + kBack + "settings MusicVolume\n" + kPlay + "state\n" +
                               "click 65 65\nclick 65 65\n" + kVolumeDown + "state\n" + kResumeClose +
                               "state\nsettings MusicVolume\n" + kPlay + "state\nquit\n";
    const RunResult run = runScript(script, player.path(), KESTRANES_TEST_DATA, 7, "--record-audio");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> states = stateLines(run.out);
    ASSERT_EQ(states.size(), 4u) << run.out << run.err;
    EXPECT_EQ(settingsAnswers(run.out), (std::vector<std::string>{"60", "60"}));
    const std::string &asked = states[0], &underDialog = states[1], &closed = states[2], &again = states[3];
    EXPECT_EQ(stateField(asked, "resumeDialogOpen"), 1);
    // Under the dialog the options button takes no click.
    EXPECT_EQ(stateField(underDialog, "menuScreen"), 0);
    EXPECT_EQ(stateField(underDialog, "resumeDialogOpen"), 1);
    EXPECT_EQ(stateField(closed, "resumeDialogOpen"), 0);
    EXPECT_EQ(stateField(closed, "inGame"), 0);
    EXPECT_EQ(stateField(closed, "menuScreen"), 0);
    EXPECT_EQ(stateText(closed, "music"), "Intro.mp3");
    EXPECT_EQ(stateField(closed, "musicLoads") - stateField(underDialog, "musicLoads"), 1) << "Intro starts again";
    // The save is still there: PLAY asks again.
    EXPECT_EQ(stateField(again, "resumeDialogOpen"), 1);
    EXPECT_EQ(stateField(again, "inGame"), 0);
}

// The main menu's buttons: their centres and the ids they light.
struct MainMenuButton {
    const char* name;
    int x, y, hoverId;
};
const MainMenuButton kMainMenuButtons[] = {
    {"QUIT", 975, 46, 1},  {"OPTIONS", 65, 65, 2999}, {"PLAY", 785, 315, 6}, {"PROFILES", 150, 500, 2},
    {"HELP", 670, 575, 3}, {"TROPHIES", 408, 589, 5}, {"SHOP", 905, 500, 4},
};

TEST(EndToEndMenuFlow, OnEveryScreenTheMainMenusButtonsNeitherLightNorAct)
{
    PlayerFolder player;
    std::string script = "wait 300\n";
    for (const MenuRow& row : kMenuRows) {
        script += row.click;
        for (const MainMenuButton& b : kMainMenuButtons)
            script += "move " + std::to_string(b.x) + " " + std::to_string(b.y) + "\nwait 32\nstate\n";
        script += kBack;
    }
    const RunResult run = runScript(script + "quit\n", player.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> states = stateLines(run.out);
    ASSERT_EQ(states.size(), std::size(kMenuRows) * std::size(kMainMenuButtons)) << run.out << run.err;
    for (size_t i = 0; i < states.size(); ++i) {
        const MenuRow& row = kMenuRows[i / std::size(kMainMenuButtons)];
        const MainMenuButton& b = kMainMenuButtons[i % std::size(kMainMenuButtons)];
        EXPECT_EQ(stateField(states[i], "menuScreen"), row.screen) << row.name << ", over " << b.name;
        EXPECT_NE(stateField(states[i], "hoverId"), b.hoverId) << row.name << ", over " << b.name;
    }
}

// The press that opens a screen or closes a dialog is spent: a control of the next screen under
// the same point waits for a fresh press.
TEST(EndToEndMenuFlow, TheClickThatChangesTheScreenDoesNotReachTheControlUnderItOnTheNext)
{
    PlayerFolder player;
    player.set("PRO2", 1);
    player.set("StarKomplett1", 50);
    // HELP over the next-page arrow; PROFILES over slot 2's name; SHOP over the buy button with
    // an item chosen on the visit before; each state taken on the opened screen.
    const std::string script = "wait 300\nclick 630 675\nstate\n" + kBack + "click 150 360\nstate\n" + kBack +
                               "click 905 500\nclick 130 90\n" + kBack + "click 840 520\nstate\n" +
                               "click 840 520\nstate\n" + kBack + "quit\n";
    const RunResult run = runScript(script, player.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> states = stateLines(run.out);
    ASSERT_EQ(states.size(), 4u) << run.out << run.err;
    EXPECT_EQ(stateField(states[0], "menuScreen"), 3);
    EXPECT_EQ(stateField(states[0], "helpPage"), 0) << "the page did not turn";
    EXPECT_EQ(stateField(states[1], "menuScreen"), 2);
    EXPECT_EQ(stateField(states[1], "currentProfile"), 1) << "slot 2 was not chosen";
    EXPECT_EQ(stateField(states[2], "menuScreen"), 4);
    EXPECT_EQ(stateField(states[2], "stars"), 50) << "nothing was bought: " << states[2];
    // A fresh press there buys: the control lay under the point.
    EXPECT_LT(stateField(states[3], "stars"), 50) << states[3];
}

TEST(EndToEndMenuFlow, TheNameDialogsOkDoesNotPressPlayUnderIt)
{
    TempFolder appData;
    const RunResult run =
        runScript("wait 500\ntype eva\nclick 720 300\nwait 100\nstate\nsettings PrName1\nquit\n", appData.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> states = stateLines(run.out);
    ASSERT_EQ(states.size(), 1u) << run.out << run.err;
    EXPECT_EQ(stateField(states[0], "nameDialogState"), 0);
    EXPECT_EQ(stateField(states[0], "inGame"), 0);
    EXPECT_EQ(stateField(states[0], "menuScreen"), 0);
    EXPECT_EQ(settingsAnswers(run.out), (std::vector<std::string>{"EVA"}));
}

// The name dialog over the profiles screen holds BACK; the keyboard alone (Enter) and the mouse
// alone (OK) each finish it, and BACK then leads to the main menu.
TEST(EndToEndMenuFlow, TheNameDialogOverTheProfilesScreenEndsByEnterOrOkAndBackThenLeadsHome)
{
    for (const std::string& finish : {kEnter, kNameOk}) {
        PlayerFolder player;
        const std::string script = "wait 300\nclick 150 500\nclick 715 335\ntype bo\n" + kBack + "state\n" + finish +
                                   "state\n" + kBack + "state\nsettings PrName2\nquit\n";
        const RunResult run = runScript(script, player.path(), KESTRANES_TEST_DATA, 7, "--record-audio");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const std::vector<std::string> states = stateLines(run.out);
        ASSERT_EQ(states.size(), 3u) << run.out << run.err;
        EXPECT_EQ(stateField(states[0], "nameDialogState"), 2) << finish;
        EXPECT_EQ(stateField(states[0], "menuScreen"), 2) << "BACK waits for the dialog: " << finish;
        EXPECT_EQ(stateField(states[1], "nameDialogState"), 0) << finish;
        EXPECT_EQ(stateField(states[1], "menuScreen"), 2) << finish;
        EXPECT_EQ(stateField(states[2], "menuScreen"), 0) << finish;
        EXPECT_EQ(stateText(states[2], "music"), "Intro.mp3") << finish;
        EXPECT_EQ(settingsAnswers(run.out), (std::vector<std::string>{"BO"})) << finish;
    }
}

// The dialog's OK button lies over slot 2's create button on the profiles screen.
TEST(EndToEndMenuFlow, TheNameDialogsOkOverTheProfilesScreenCreatesNoOtherProfile)
{
    PlayerFolder player;
    const RunResult run = runScript("wait 300\nclick 150 500\nclick 715 474\ntype cy\nclick 714 300\nwait 100\n"
                                    "state\nsettings PrName3\nsettings PRO2\nquit\n",
                                    player.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> states = stateLines(run.out);
    ASSERT_EQ(states.size(), 1u) << run.out << run.err;
    EXPECT_EQ(stateField(states[0], "menuScreen"), 2);
    EXPECT_EQ(stateField(states[0], "nameDialogState"), 0) << states[0];
    EXPECT_EQ(stateField(states[0], "currentProfile"), 3);
    EXPECT_NE(states[0].find("\"profileUsed\":[1,0,1]"), std::string::npos) << states[0];
    EXPECT_EQ(settingsAnswers(run.out), (std::vector<std::string>{"CY", "0"}));
}

} // namespace
