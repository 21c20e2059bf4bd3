// The options played end to end: the options screen from the main menu, and the options
// panel over a level from its pause menu, each setting changed by clicks and read back from
// the settings file.
#include "tests/options_script.h"
#include "tests/script_runner_fixture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// The slider held at 395 (volume 0) and dragged to 585 (volume 50).
const std::string kSliderDrag = "move 395 419\npress left\nwait 50\nmove 585 419\nwait 50\nrelease left\nwait 50\n";
// In a level: the menu button, then the pause menu's options row.
const std::string kOpenPanel = "click 51 721\nclick 511 299\n";

// The settings folder is local to this call and the caller gets just the RunResult, so a script
// has to print every setting it wants checked before the closing quit. Each call starts again from
// the usual options.
RunResult runOptions(const std::string& script)
{
    PlayerFolder player;
    keepUsualOptions(player);
    return runScript("wait 300\n" + script + "quit\n", player.path());
}

TEST(EndToEndOptions, TheScreenChangesEverySettingByClicksAndWritesEachAtOnce)
{
    // Nothing is reset between the eight reports, so each shows the sum of the clicks so far.
    // kMusic and kSound are toggles: their second click, before the sixth report, turns both back
    // on.
    const RunResult run =
        runOptions(kOptionsButton + kOptionsReport + kFullScreen + kOptionsReport + kMusic + kOptionsReport + kSound +
                   kOptionsReport + kGameCursor + kOptionsReport + kMusic + kSound + kSystemCursor + kOptionsReport +
                   kVolumeDown + kVolumeDown + kVolumeUp + kOptionsReport + kSliderDrag + kOptionsReport);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<OptionsReport> r = optionsReportsOf(run.out);
    // An ASSERT, since the references below index r[0] to r[7] and a shorter vector would be read
    // past its end.
    ASSERT_EQ(r.size(), 8u) << run.out << run.err;
    // The slider goes to 60 and then 50 during the run, yet the stored volume has to stay at 70 in
    // all eight reports. Unlike the switches, the volume is not written at each change.
    for (const OptionsReport& report : r) {
        EXPECT_EQ(stateField(report.state, "inGame"), 0);
        EXPECT_EQ(stateField(report.state, "menuScreen"), 99) << report.state;
        EXPECT_EQ(report.key("MusicVolume"), 70) << "written only when the options are left";
    }
    // The names follow the order of the reports in the script; a report added in the middle shifts
    // each name after it.
    const OptionsReport &opened = r[0], &full = r[1], &silent = r[2], &mute = r[3], &gameCursor = r[4], &back = r[5],
                        &stepped = r[6], &dragged = r[7];
    EXPECT_EQ(stateField(opened.state, "musicVolumeSlider"), 70);
    EXPECT_EQ(stateField(opened.state, "fullscreen"), 0);
    EXPECT_EQ(stateField(full.state, "fullscreen"), 1);
    EXPECT_EQ(full.key("Fullscreen"), 1);
    EXPECT_EQ(stateField(silent.state, "playMusic"), 0);
    EXPECT_EQ(silent.key("PlayMusic"), 0);
    EXPECT_EQ(stateField(mute.state, "playSound"), 0);
    EXPECT_EQ(mute.key("PlaySound"), 0);
    EXPECT_EQ(stateField(gameCursor.state, "useSystemCursor"), 0);
    EXPECT_EQ(gameCursor.key("UseSysMouse"), 0);
    EXPECT_EQ(back.key("PlayMusic"), 1);
    EXPECT_EQ(back.key("PlaySound"), 1);
    EXPECT_EQ(back.key("UseSysMouse"), 1);
    // A volume step is 10: 70 - 10 - 10 + 10 = 60.
    EXPECT_EQ(stateField(stepped.state, "musicVolumeSlider"), 60);
    EXPECT_EQ(stateField(dragged.state, "musicVolumeSlider"), 50);
}

// BACK lights on the options screen as on every other screen, and only while the cursor is on it.
TEST(EndToEndOptions, TheScreensBackLightsUnderTheCursor)
{
    // One state is taken with the cursor on BACK, whose hover id is 33, and one after moving off
    // it, where 0 means that nothing is lit.
    const RunResult run = runOptions(kOptionsButton + "move 979 700\nwait 50\nstate\nmove 600 650\nwait 50\nstate\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> states = stateLines(run.out);
    ASSERT_EQ(states.size(), 2u) << run.out << run.err;
    EXPECT_EQ(stateField(states[0], "menuScreen"), 99);
    EXPECT_EQ(stateField(states[0], "hoverId"), 33);
    EXPECT_EQ(stateField(states[1], "hoverId"), 0);
}

TEST(EndToEndOptions, ThePanelOverALevelChangesTheSettingsAndItsBackReturnsToThePauseMenu)
{
    // The order matters: kMusic comes before the two volume steps, so they meet switched-off music
    // and must leave the slider at 70.
    const RunResult run =
        runOptions("level 0\nwait 500\n" + kOpenPanel + kOptionsReport + kMusic + kSound + kGameCursor + kFullScreen +
                   kVolumeUp + kVolumeUp + kOptionsReport + kPanelBack + kOptionsReport);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<OptionsReport> r = optionsReportsOf(run.out);
    ASSERT_EQ(r.size(), 3u) << run.out << run.err;
    const OptionsReport &opened = r[0], &changed = r[1], &left = r[2];
    EXPECT_EQ(stateField(opened.state, "inGame"), 1);
    EXPECT_EQ(stateField(opened.state, "optionsOpen"), 1);
    // The panel takes the place of the pause menu, so the menu counts as closed while phase 1
    // keeps the level halted.
    EXPECT_EQ(stateField(opened.state, "pauseMenuOpen"), 0);
    EXPECT_EQ(stateField(opened.state, "phase"), 1);
    EXPECT_EQ(changed.key("PlayMusic"), 0);
    EXPECT_EQ(changed.key("PlaySound"), 0);
    EXPECT_EQ(changed.key("UseSysMouse"), 0);
    EXPECT_EQ(changed.key("Fullscreen"), 1);
    EXPECT_EQ(stateField(changed.state, "musicVolumeSlider"), 70) << "the steps are dead while music is off";
    EXPECT_EQ(changed.key("MusicVolume"), 70);
    EXPECT_EQ(stateField(changed.state, "optionsOpen"), 1);
    EXPECT_EQ(stateField(left.state, "optionsOpen"), 0);
    EXPECT_EQ(stateField(left.state, "pauseMenuOpen"), 1);
    EXPECT_EQ(stateField(left.state, "phase"), 1) << "the level stays halted";
    EXPECT_EQ(left.key("MusicVolume"), 70) << "written on leaving, untouched or not";
}

TEST(EndToEndOptions, AVolumeSetOverALevelIsWrittenWhenThePanelIsLeft)
{
    // Music stays on here, unlike in the test before, so both steps count: 70 + 10 + 10 = 90. The
    // first report, with the panel still open, shows the slider ahead of the file; the second,
    // after kPanelBack, shows that they agree.
    const RunResult run = runOptions("level 0\nwait 500\n" + kOpenPanel + kVolumeUp + kVolumeUp + kOptionsReport +
                                     kPanelBack + kOptionsReport);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<OptionsReport> r = optionsReportsOf(run.out);
    ASSERT_EQ(r.size(), 2u) << run.out << run.err;
    EXPECT_EQ(stateField(r[0].state, "musicVolumeSlider"), 90);
    EXPECT_EQ(r[0].key("MusicVolume"), 70);
    EXPECT_EQ(r[1].key("MusicVolume"), 90);
}

} // namespace
