// Random input over every screen: the script runner plays fixed seeds of random mouse moves,
// clicks, buttons, keys and time steps in the menus and in started levels. No run may crash or
// report a sanitizer fault, and the settings file the game wrote stays readable by the next run.
#include "tests/case_names.h"
#include "tests/script_runner_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <set>
#include <sstream>
#include <string>

namespace {

constexpr int kRunsPerSeed = 4;
constexpr int kInputsPerRun = 1000;
constexpr int kInputsPerState = 100;

// Keys a player reaches for, then any key code at all.
constexpr std::array<int, 14> kCommonKeys = {1, 28, 57, 14, 15, 200, 203, 205, 208, 59, 60, 2, 16, 44};

std::string randomInput(std::mt19937& random)
{
    std::uniform_int_distribution<int> kind(0, 99);
    std::uniform_int_distribution<int> x(-20, 1043);
    std::uniform_int_distribution<int> y(-20, 787);
    std::ostringstream line;
    const int k = kind(random);
    if (k < 40) {
        line << "move " << x(random) << " " << y(random);
    } else if (k < 60) {
        line << "click " << x(random) << " " << y(random);
    } else if (k < 70) {
        line << (random() % 2 ? "press " : "release ") << (random() % 3 ? "left" : "right");
    } else if (k < 85) {
        const bool common = random() % 2 != 0;
        const int code = common ? kCommonKeys[random() % kCommonKeys.size()] : 1 + static_cast<int>(random() % 255);
        line << "key " << code << (random() % 2 ? " down" : " up");
    } else {
        line << "wait " << 1 + random() % 200;
    }
    return line.str();
}

// One run: start-up, in a level for odd runs, then the inputs with a state line after each hundred.
std::string randomScript(std::mt19937& random, int run)
{
    std::ostringstream script;
    script << "wait 300\n";
    if (run % 2 == 1) script << "level " << static_cast<int>(random() % 21) - 1 << "\n";
    for (int i = 1; i <= kInputsPerRun; ++i) {
        script << randomInput(random) << "\n";
        if (i % kInputsPerState == 0) script << "state\n";
    }
    script << "quit\n";
    return script.str();
}

// The settings file as the game keeps it: "[Brv]" first, then key=value lines.
void expectReadableSettings(const std::string& appData)
{
    const std::string text = readFile(appData + "/Tesk Kestranes ENG/pack_v2.ini");
    ASSERT_FALSE(text.empty());
    std::istringstream lines(text);
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(line.substr(0, 5), "[Brv]");
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        const size_t equals = line.find('=');
        EXPECT_TRUE(equals != std::string::npos && equals > 0) << "a damaged settings line: " << line;
    }
}

// The screen a state line was printed on: its "inGame", "menuScreen" and "phase".
std::string screenOf(const std::string& state)
{
    return state.substr(0, state.find(",\"level\""));
}

bool sanitizerReport(const std::string& err)
{
    for (const char* mark : {"runtime error", "AddressSanitizer", "LeakSanitizer", "UndefinedBehaviorSanitizer"}) {
        if (err.find(mark) != std::string::npos) return true;
    }
    return false;
}

class RandomInput : public ::testing::TestWithParam<uint32_t> {};

TEST_P(RandomInput, NoScreenCrashesAndTheSettingsStayReadable)
{
    PlayerFolder player;
    std::mt19937 random(GetParam());
    int inputsRun = 0;
    std::set<std::string> screens;
    for (int run = 0; run < kRunsPerSeed && !HasFailure(); ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const RunResult result = runScript(randomScript(random, run), player.path(), KESTRANES_TEST_DATA,
                                           static_cast<int>(GetParam()) + run);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_FALSE(sanitizerReport(result.err)) << result.err;
        // A run the inputs ended early (the quit button) stops at its last state line.
        const std::vector<std::string> states = stateLines(result.out);
        inputsRun += static_cast<int>(states.size()) * kInputsPerState;
        for (const std::string& state : states) screens.insert(screenOf(state));
        expectReadableSettings(player.path());
    }
    std::printf("seed %u: %d random inputs run, on %zu screens and phases\n", GetParam(), inputsRun, screens.size());
    for (const std::string& screen : screens) std::printf("  %s}\n", screen.c_str());
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomInput, ::testing::Values(11u, 22u, 33u),
                         [](const ::testing::TestParamInfo<uint32_t>& seed) {
                             return "Seed" + caseNumber(static_cast<int>(seed.param));
                         });

} // namespace
