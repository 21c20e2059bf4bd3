// The tutorial's steps as a player clicks them through the script runner, and the checks of the
// tutorial state and saved keys printed along the way.
#pragma once
#include "tests/first_run_steps.h"
#include "tests/script_runner_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace tutorial_script {

struct Checkpoint {
    std::map<std::string, int> numbers; // the state line's top-level numbers
    std::vector<int> enemyTypes;
    int savedStep = -9999;
    int savedHint = -9999;
    int savedSecondValue = -9999;
    int operator[](const std::string& key) const
    {
        const auto at = numbers.find(key);
        return at == numbers.end() ? -9999 : at->second;
    }
    bool hasEnemy(int type) const
    {
        for (int t : enemyTypes)
            if (t == type) return true;
        return false;
    }
};

// Reads `"key":number` pairs up to the unit list, and the type of every enemy in play.
inline Checkpoint parseState(const std::string& line)
{
    Checkpoint c;
    const size_t lists = line.find("\"units\":[");
    for (size_t at = line.find('"'); at < lists; at = line.find('"', at)) {
        const size_t close = line.find('"', at + 1);
        if (close == std::string::npos || line[close + 1] != ':') break;
        c.numbers[line.substr(at + 1, close - at - 1)] = std::atoi(line.c_str() + close + 2);
        at = line.find(',', close);
        if (at == std::string::npos) break;
    }
    for (size_t at = line.find("\"type\":", line.find("\"enemies\":[")); at != std::string::npos;
         at = line.find("\"type\":", at + 1))
        c.enemyTypes.push_back(std::atoi(line.c_str() + at + 7));
    return c;
}

// Each state line with the three settings lines printed after it.
inline std::vector<Checkpoint> checkpoints(const std::string& out)
{
    std::vector<Checkpoint> all;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("{\"inGame\"", 0) != 0) continue;
        Checkpoint c = parseState(line);
        std::string step, hint, second;
        if (std::getline(in, step) && std::getline(in, hint) && std::getline(in, second)) {
            c.savedStep = std::atoi(step.c_str());
            c.savedHint = std::atoi(hint.c_str());
            c.savedSecondValue = std::atoi(second.c_str());
        }
        all.push_back(c);
    }
    return all;
}

constexpr int kRunning = 0;
constexpr int kHalted = 1;
constexpr int kAnyPhase = -1; // the briefing runs nothing whatever the phase

// The tutorial's state at a checkpoint and the keys saved by then.
struct Expected {
    const char* what;
    int step, active, hintId, hintOpen, phase;
    int savedStep, savedHint;
    int newEnemy = 0; // the type whose first wave opened the hint, in play
    int round = 0;    // that wave
};

inline void expectCheckpoints(const std::vector<Checkpoint>& got, const std::vector<Expected>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        const Checkpoint& c = got[i];
        const Expected& e = want[i];
        SCOPED_TRACE(e.what);
        EXPECT_EQ(c["tutorialStep"], e.step);
        EXPECT_EQ(c["tutorialActive"], e.active);
        EXPECT_EQ(c["hintId"], e.hintId);
        EXPECT_EQ(c["hintOpen"], e.hintOpen);
        if (e.phase != kAnyPhase) {
            EXPECT_EQ(c["phase"], e.phase);
        }
        EXPECT_EQ(c.savedStep, e.savedStep);
        EXPECT_EQ(c.savedHint, e.savedHint);
        EXPECT_EQ(c.savedSecondValue, 0) << "the second tutorial value is carried, never changed";
        if (e.newEnemy == 0) continue;
        EXPECT_TRUE(c.hasEnemy(e.newEnemy));
        EXPECT_EQ(c["round"], e.round);
    }
}

// The first campaign level from its briefing with its three hints, the first one pictured in
// `shots` while open and closed.
inline std::string firstLevelHints(const std::string& shots)
{
    std::string script = kCheckpoint + kStartButton + kCheckpoint;
    for (auto [column, row] : {std::pair{2, 2}, {11, 2}, {11, 4}, {5, 4}, {5, 6}, {3, 4}, {7, 2}, {7, 4}})
        script += "place 1 " + std::to_string(column) + " " + std::to_string(row) + "\n";
    return script + kPauseButton + kCheckpoint + waitMs(90000) + kCheckpoint + "screenshot " + shots + "/open.png\n" +
           kPauseButton + "screenshot " + shots + "/closed.png\n" + kCheckpoint + waitMs(95000) + kCheckpoint +
           kPauseButton + kCheckpoint + waitMs(100000) + kCheckpoint + kPauseButton + kCheckpoint;
}

// The checkpoints of firstLessons() and tutorialLevelHints() after START, the level left running
// at the tutorial's end.
inline std::vector<Expected> tutorialLevelSteps()
{
    return {
        {"START", 100, 1, 0, 0, kHalted, 100, 0},
        {"hint 1", 101, 1, 1, 1, kRunning, 101, 1},
        {"pause locked", 102, 1, 1, 1, kHalted, 102, 1},
        {"crossbow", 103, 1, 2, 0, kHalted, 103, 2},
        {"placed", 104, 1, 2, 0, kRunning, 104, 2},
        {"skeletons: hint 2", 104, 1, 2, 1, kHalted, 104, 2, 8, 1},
        {"hint 2 closed, unsaved", 104, 0, 3, 0, kRunning, 104, 2},
        {"ghosts: hint 3", 104, 1, 3, 1, kHalted, 104, 2, 4, 2},
        {"hint 3 closed", 104, 0, 4, 0, kRunning, 104, 2},
        {"after the third wave", 105, 1, 4, 0, kRunning, 105, 4},
        {"the unit's panel", 106, 1, 4, 0, kRunning, 106, 4},
        {"the panel left", 107, 0, 4, 0, kRunning, 107, 4},
        {"slimes: hint 4", 107, 1, 4, 1, kHalted, 107, 4, 2, 4},
        {"hint 4 closed", 108, 0, 5, 0, kRunning, 108, 4},
        {"bats: hint 5", 108, 1, 5, 1, kHalted, 108, 4, 14, 5},
        {"the tutorial's end", 110, 0, 5, 0, kRunning, 110, 5},
    };
}

// The checkpoints of firstLevelHints().
inline std::vector<Expected> firstLevelSteps()
{
    return {
        {"level 0's briefing", 111, 0, 10, 0, kAnyPhase, 110, 5},
        {"START: halted", 111, 0, 10, 0, kHalted, 110, 5},
        {"running", 111, 0, 10, 0, kRunning, 110, 5},
        {"boars: hint 10", 111, 1, 10, 1, kHalted, 110, 5, 3, 3},
        {"hint 10 closed", 112, 0, 11, 0, kRunning, 112, 10},
        {"turtles: hint 11", 112, 1, 11, 1, kHalted, 112, 10, 5, 5},
        {"hint 11 closed", 113, 0, 12, 0, kRunning, 113, 11},
        {"the thief: hint 12", 113, 1, 12, 1, kHalted, 113, 11, 12, 7},
        {"the lessons done", 120, 0, 13, 0, kRunning, 120, 12},
    };
}

inline std::vector<Expected> joined(std::vector<Expected> first, const std::vector<Expected>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

} // namespace tutorial_script
