// The child of the kill test: saves the level and changes settings through the game's own
// writers, round after round, until it is killed. Round n writes n into every progress key
// (the snapshot's own settings), the snapshot with n as its gold and level n % 20, and the
// name "Player n". It goes on after the last round on disk, or repeats that round when it was
// cut off before its name.
// Usage: kestranes-save-loop <settings folder>   (prints "saving" when it begins)
#include "platform/ini.h"
#include "world/game_state.h"
#include "world/level_tables.h"
#include "world/profiles.h"
#include "world/snapshot.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

std::string roundName(int32_t round)
{
    return "Player " + std::to_string(round);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: kestranes-save-loop <settings folder>\n");
        return 2;
    }
    mainResetGlobals();
    g_userFolder = std::string(argv[1]) + "/";
    g_saveSlot = g_currentProfile = 1;
    g_waveIndex = 1;
    // The parent starts its clock on this line.
    std::puts("saving");
    std::fflush(stdout);
    const int32_t last = iniReadInt(profileProgressKey(1, 0).c_str(), 0);
    char name[64];
    iniReadString("PrName1", name, "", sizeof name);
    const bool lastFinished = roundName(last) == name;
    for (int32_t round = lastFinished ? last + 1 : std::max(last, 1);; ++round) {
        g_profileProgress[0].fill(0);
        for (int e = 0; e < kSnapshotProgressEntries; ++e) g_profileProgress[0][e] = round;
        g_money = round;
        g_currentLevel = round % 20;
        gameSaveSnapshot();
        iniWriteString("PrName1", roundName(round).c_str());
    }
}
