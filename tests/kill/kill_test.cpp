// Saving survives being killed: a child saves the level and changes settings in a loop and
// is killed (SIGKILL) at random moments. After every kill the settings file reads whole,
// each key holds the value of the round before or of the round that was cut off, the
// snapshot is the old or the new one and reads, and a level marked as saved names the
// snapshot's own level.
#include "platform/ini.h"
#include "platform/sys/files.h"
#include "tests/harness/temp_folder.h"
#include "world/game_state.h"
#include "world/level_tables.h"
#include "world/profiles.h"
#include "world/snapshot.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr int kKills = 250;
// After the child began saving; a whole round of its writes takes about 60 ms.
constexpr int kLongestLifeUs = 80000;
// Enough kills must find the files changed to show that they fell into saving. A loaded machine
// saves less within a life, so the test kills on (up to kMostKills) until enough did.
constexpr int kFewestChanges = kKills / 3;
constexpr int kMostKills = 4 * kKills;
constexpr int32_t kMissing = -1;

// What the files on disk say after a kill.
struct DiskState {
    bool settings = false;
    int32_t progress[kSnapshotProgressEntries]{};
    int32_t nameRound = kMissing;
    bool snapshotFile = false;
    bool snapshotReads = false;
    int32_t snapshotRound = kMissing;
    int32_t savedFlag = kMissing;
    int32_t savedLevel = kMissing;
    bool operator==(const DiskState&) const = default;
};

int32_t nameRound(const char* name)
{
    const std::string text = name;
    const std::string prefix = "Player ";
    if (text.rfind(prefix, 0) != 0) return kMissing;
    return std::stoi(text.substr(prefix.size()));
}

DiskState readDisk()
{
    DiskState disk;
    disk.settings = sysFileExists(iniFilePath());
    for (int e = 0; e < kSnapshotProgressEntries; ++e) {
        disk.progress[e] = iniReadInt(profileProgressKey(1, e).c_str(), 0); // round 0: none yet
    }
    char name[64];
    iniReadString("PrName1", name, "", sizeof name);
    disk.nameRound = nameRound(name);
    disk.savedFlag = iniReadInt(profileSavedLevelKey(1).c_str(), kMissing);
    disk.savedLevel = iniReadInt(profileKey("SLVPR%d", 1).c_str(), kMissing);
    std::vector<uint8_t> bytes;
    disk.snapshotFile = sysReadFile(snapshotPath(1), bytes);
    g_saveSlot = 1;
    disk.snapshotReads = disk.snapshotFile && bytes.size() == kSnapshotBytes && snapshotReadChecked();
    if (disk.snapshotReads) {
        gameLoadSnapshot();
        disk.snapshotRound = g_money;
    }
    return disk;
}

class SaveKills : public ::testing::Test {
protected:
    void SetUp() override
    {
        mainResetGlobals();
        g_userFolder = folder.path() + "/";
    }
    void TearDown() override { g_userFolder.clear(); }

    // Starts the saving child and kills it `lifeUs` after it began saving.
    void runAndKill(int lifeUs) const
    {
        const std::string program = KESTRANES_SAVE_LOOP;
        std::string folderArgument = folder.path();
        char* const argv[] = {const_cast<char*>(program.c_str()), folderArgument.data(), nullptr};
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        pid_t child = 0;
        const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        close(pipeEnds[1]);
        ASSERT_EQ(spawned, 0);
        char first = 0;
        const bool began = read(pipeEnds[0], &first, 1) == 1;
        close(pipeEnds[0]);
        if (began) std::this_thread::sleep_for(std::chrono::microseconds(lifeUs));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(began) << "the saving child did not begin, status " << status;
        // An exit of its own means the child could not save at all.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended by itself, status " << status;
    }

    TempFolder folder;
};

TEST_F(SaveKills, EveryKillLeavesTheOldOrTheNewSettingsAndSnapshot)
{
    std::mt19937 random(20261219);
    std::uniform_int_distribution<int> life(0, kLongestLifeUs);
    DiskState before;
    int survived = 0;
    int changed = 0;
    for (int kill = 0; (kill < kKills || changed < kFewestChanges) && kill < kMostKills && !HasFatalFailure(); ++kill) {
        runAndKill(life(random));
        const DiskState now = readDisk();
        SCOPED_TRACE("kill " + std::to_string(kill));
        // A file once written stays there and whole.
        if (before.settings) {
            ASSERT_TRUE(now.settings);
        }
        if (before.snapshotFile) {
            ASSERT_TRUE(now.snapshotReads);
        }
        if (now.settings) {
            // The keys of one round are written in order: a prefix holds the new round, the rest the old.
            const int32_t newest = now.progress[0];
            const int32_t oldest = now.progress[kSnapshotProgressEntries - 1];
            ASSERT_GE(newest, before.progress[0]);
            ASSERT_TRUE(oldest == newest || oldest == newest - 1) << newest << " " << oldest;
            for (int e = 1; e < kSnapshotProgressEntries; ++e) {
                ASSERT_LE(now.progress[e], now.progress[e - 1]);
                ASSERT_GE(now.progress[e], oldest);
            }
            // The snapshot and the name follow the keys within their round.
            if (now.snapshotReads) {
                ASSERT_TRUE(now.snapshotRound == oldest || now.snapshotRound == oldest - 1);
            }
            if (now.nameRound != kMissing) {
                ASSERT_TRUE(now.nameRound == oldest || now.nameRound == oldest - 1);
            }
        }
        // A level marked as saved resumes from a snapshot of that very level.
        if (now.savedFlag == 1) {
            ASSERT_TRUE(now.snapshotReads);
            ASSERT_EQ(now.savedLevel, now.snapshotRound % 20) << "snapshot of round " << now.snapshotRound;
        }
        changed += now == before ? 0 : 1;
        before = now;
        ++survived;
    }
    std::printf("kills survived: %d, %d of them after files changed, last round on disk %d\n", survived, changed,
                before.progress[0]);
    EXPECT_GE(changed, kFewestChanges);
}

} // namespace
