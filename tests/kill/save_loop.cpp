// The child of the kill test: saves the level and changes settings through the game's own
// writers, round after round, until it is killed. Round n writes n into every progress key
// (the snapshot's own settings), the snapshot with n as its gold and level n % 20, and the
// name "Player n". It starts again with the round the first key on disk names, which may
// have been cut off.
// Usage: kestranes-save-loop <settings folder>
#include "platform/ini.h"
#include "world/game_state.h"
#include "world/level_tables.h"
#include "world/profiles.h"
#include "world/snapshot.h"

#include <algorithm>
#include <cstdio>
#include <string>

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
    for (int32_t round = std::max(iniReadInt(profileProgressKey(1, 0).c_str(), 0), 1);; ++round) {
        g_profileProgress[0].fill(0);
        for (int e = 0; e < kSnapshotProgressEntries; ++e) g_profileProgress[0][e] = round;
        g_money = round;
        g_currentLevel = round % 20;
        gameSaveSnapshot();
        iniWriteString("PrName1", ("Player " + std::to_string(round)).c_str());
    }
}
