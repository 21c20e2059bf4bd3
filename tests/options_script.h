// Script lines for the options' controls, and the reports of their settings a run prints.
#pragma once
#include "tests/script_runner_fixture.h"

#include <iterator>
#include <sstream>
#include <string>
#include <vector>

// A player who keeps music at 70, sound on, the system cursor and a window.
inline void keepUsualOptions(PlayerFolder& player)
{
    player.set("MusicVolume", 70);
    player.set("PlayMusic", 1);
    player.set("PlaySound", 1);
    player.set("UseSysMouse", 1);
    player.set("Fullscreen", 0);
}

// Clicks on the options' controls, on the screen and in the panel over a level.
inline const std::string kOptionsButton = "click 65 65\n";
inline const std::string kFullScreen = "click 935 115\n";
inline const std::string kMusic = "click 170 420\n";
inline const std::string kVolumeDown = "click 318 419\n";
inline const std::string kVolumeUp = "click 857 419\n";
inline const std::string kSound = "click 170 266\n";
inline const std::string kSystemCursor = "click 425 586\n";
inline const std::string kGameCursor = "click 625 586\n";
inline const std::string kPanelBack = "click 979 700\n";

inline const char* const kOptionKeys[] = {"Fullscreen", "PlayMusic", "PlaySound", "UseSysMouse", "MusicVolume"};

// A state line, then the five option keys of the settings file, one a line.
inline const std::string kOptionsReport = "state\nsettings Fullscreen\nsettings PlayMusic\nsettings PlaySound\n"
                                          "settings UseSysMouse\nsettings MusicVolume\n";

struct OptionsReport {
    std::string state;
    std::vector<int> keys; // in the order of kOptionKeys
    int key(const std::string& name) const
    {
        for (size_t i = 0; i < std::size(kOptionKeys); ++i)
            if (name == kOptionKeys[i]) return keys.at(i);
        return -9999;
    }
};

// The reports of a run, in order.
inline std::vector<OptionsReport> optionsReportsOf(const std::string& out)
{
    std::vector<OptionsReport> reports;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("{\"inGame\"", 0) == 0) {
            reports.push_back({line, {}});
        } else if (!reports.empty() && reports.back().keys.size() < std::size(kOptionKeys)) {
            reports.back().keys.push_back(std::stoi(line));
        }
    }
    return reports;
}
