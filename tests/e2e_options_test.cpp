// The options played end to end: the options screen from the main menu, and the options
// panel over a level from its pause menu, each setting changed by clicks and read back from
// the settings file.
#include "tests/script_runner_fixture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kOptionsButton = "click 65 65\n";
const std::string kFullScreen = "click 935 115\n";
const std::string kMusic = "click 170 420\n";
const std::string kVolumeDown = "click 318 419\n";
const std::string kVolumeUp = "click 857 419\n";
const std::string kSound = "click 170 266\n";
const std::string kSystemCursor = "click 425 586\n";
const std::string kGameCursor = "click 625 586\n";
const std::string kPanelBack = "click 979 700\n";
// The slider held at 395 (volume 0) and dragged to 585 (volume 50).
const std::string kSliderDrag = "move 395 419\npress left\nwait 50\nmove 585 419\nwait 50\nrelease left\nwait 50\n";
// In a level: the menu button, then the pause menu's options row.
const std::string kOpenPanel = "click 51 721\nclick 511 299\n";

const char* const kKeys[] = {"Fullscreen", "PlayMusic", "PlaySound", "UseSysMouse", "MusicVolume"};

// A state line, then the five option keys of the settings file, one a line.
const std::string kReport = "state\nsettings Fullscreen\nsettings PlayMusic\nsettings PlaySound\n"
                            "settings UseSysMouse\nsettings MusicVolume\n";

struct Report {
    std::string state;
    std::vector<int> keys; // in the order of kKeys
    int key(const std::string& name) const
    {
        for (size_t i = 0; i < std::size(kKeys); ++i)
            if (name == kKeys[i]) return keys.at(i);
        return -9999;
    }
};

// The reports of a run, in order.
std::vector<Report> reportsOf(const std::string& out)
{
    std::vector<Report> reports;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("{\"inGame\"", 0) == 0) {
            reports.push_back({line, {}});
        } else if (!reports.empty() && reports.back().keys.size() < std::size(kKeys)) {
            reports.back().keys.push_back(std::stoi(line));
        }
    }
    return reports;
}

// A player who keeps music at 70, sound on, the system cursor and a window.
RunResult runOptions(const std::string& script)
{
    PlayerFolder player;
    player.set("MusicVolume", 70);
    player.set("PlayMusic", 1);
    player.set("PlaySound", 1);
    player.set("UseSysMouse", 1);
    player.set("Fullscreen", 0);
    return runScript("wait 300\n" + script + "quit\n", player.path());
}

TEST(EndToEndOptions, TheScreenChangesEverySettingByClicksAndWritesEachAtOnce)
{
    const RunResult run = runOptions(kOptionsButton + kReport + kFullScreen + kReport + kMusic + kReport + kSound +
                                     kReport + kGameCursor + kReport + kMusic + kSound + kSystemCursor + kReport +
                                     kVolumeDown + kVolumeDown + kVolumeUp + kReport + kSliderDrag + kReport);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<Report> r = reportsOf(run.out);
    ASSERT_EQ(r.size(), 8u) << run.out << run.err;
    for (const Report& report : r) {
        EXPECT_EQ(stateField(report.state, "inGame"), 0);
        EXPECT_EQ(stateField(report.state, "menuScreen"), 99) << report.state;
        EXPECT_EQ(report.key("MusicVolume"), 70) << "written only when the options are left";
    }
    const Report &opened = r[0], &full = r[1], &silent = r[2], &mute = r[3], &gameCursor = r[4], &back = r[5],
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
    EXPECT_EQ(stateField(stepped.state, "musicVolumeSlider"), 60);
    EXPECT_EQ(stateField(dragged.state, "musicVolumeSlider"), 50);
}

TEST(EndToEndOptions, ThePanelOverALevelChangesTheSettingsAndItsBackReturnsToThePauseMenu)
{
    const RunResult run =
        runOptions("level 0\nwait 500\n" + kOpenPanel + kReport + kMusic + kSound + kGameCursor + kFullScreen +
                   kVolumeUp + kVolumeUp + kReport + kPanelBack + kReport);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<Report> r = reportsOf(run.out);
    ASSERT_EQ(r.size(), 3u) << run.out << run.err;
    const Report &opened = r[0], &changed = r[1], &left = r[2];
    EXPECT_EQ(stateField(opened.state, "inGame"), 1);
    EXPECT_EQ(stateField(opened.state, "optionsOpen"), 1);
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
    const RunResult run =
        runOptions("level 0\nwait 500\n" + kOpenPanel + kVolumeUp + kVolumeUp + kReport + kPanelBack + kReport);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<Report> r = reportsOf(run.out);
    ASSERT_EQ(r.size(), 2u) << run.out << run.err;
    EXPECT_EQ(stateField(r[0].state, "musicVolumeSlider"), 90);
    EXPECT_EQ(r[0].key("MusicVolume"), 70);
    EXPECT_EQ(r[1].key("MusicVolume"), 90);
}

} // namespace
