// The level snapshot on any bytes: a whole headless game resumes the saved level from it
// and plays a few frames.
#include "fuzz/fuzz_support.h"
#include "platform/ini.h"
#include "platform/sys/files.h"
#include "world/game_state.h"
#include "world/level_start.h"
#include "world/profiles.h"
#include "world/snapshot.h"

#include <cstdlib>

namespace {

FuzzGame* g_game = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    g_game = new FuzzGame();
    if (!g_game->started()) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    g_saveSlot = g_currentProfile = 1;
    if (!sysWriteFileReplacing(snapshotPath(1), data, size)) std::abort();
    // A byte past the snapshot picks the saved level, as the settings would.
    const int level = size > kSnapshotBytes ? data[kSnapshotBytes] % 20 : 3;
    iniWriteInt(profileKey("SLVPR%d", 1).c_str(), level);
    iniWriteInt(profileSavedLevelKey(1).c_str(), 1);
    g_game->startLevel(level, kStartResume);
    if (!g_game->play(100)) std::abort();
    return 0;
}
