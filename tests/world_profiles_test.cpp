/*
 * Checks loading, emptying and creating the three player profiles, which live partly in the ini
 * file and partly in globals. Tests write ini keys or set globals, call one of the profile
 * functions and compare both sides afterwards. Slots are numbered from 1 in calls and key names
 * but from 0 in the global arrays. Reads of a key use a default that differs from the expected
 * value where the test must prove that the key was really written.
 */
#include "world/profiles.h"

#include "platform/ini.h"
#include "platform/language_texts.h"
#include "platform/sys/files.h"
#include "tests/harness/temp_folder.h"
#include "world/game_state.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class Profiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The user folder is placed inside the fixture's own temporary folder, so that profile
        // files do not land in a real player's folder.
        g_userFolder = dir.path() + "\\Tesk Kestranes ENG\\";
        ASSERT_TRUE(sysCreateFolder(g_userFolder));
        mainResetGlobals();
        // Brings the slot arrays to a known state after the general reset: unused, no progress,
        // and -1 for each level status.
        for (int s = 0; s < kProfileSlots; ++s) {
            g_profileUsed[s] = 0;
            g_profileProgress[s].fill(0);
            g_profileLevelStatus[s].fill(-1);
        }
    }
    void TearDown() override { g_userFolder.clear(); }

    // Turns the slot number from 1 to 3 into the array index.
    static std::string name(int slot) { return g_profileNames[slot - 1]; }

    TempFolder dir;
};

TEST_F(Profiles, LoadReadsTheSlotsKeysAndSelectsIt)
{
    // The slot number sits at different places in the keys: at the end in LVPR2 and Star5_2, but
    // before the index in shop2_0 and NTRP2_3.
    iniWriteString("PrName2", "Ada");
    iniWriteInt("LVPR2", 7);
    iniWriteInt("OLD2", 1);
    iniWriteInt("StarKomplett2", 12);
    iniWriteInt("Star5_2", 3);
    iniWriteInt("Star60_2", 2);
    iniWriteInt("shop2_0", 4);
    iniWriteInt("shop2_21", 9);
    iniWriteInt("TuTZ2", 112);
    iniWriteInt("MTuTZ2", 3);
    iniWriteInt("GSt2", 1);
    iniWriteInt("NTRP2_3", 2);
    iniWriteInt("ETE2", 10);
    iniWriteInt("shop2_10", 1);
    iniWriteInt("shop2_15", 901);
    iniWriteInt("Star5_1", 1); // another slot's keys stay unread
    // Leftovers from an earlier profile: none of these three values may survive the load.
    g_profileProgress[1][400] = 5;
    g_resumeDialogOpen = 1;
    g_abilityUnlocked[1] = 1;

    profileLoad(2);
    EXPECT_EQ(name(2), "Ada");
    EXPECT_EQ(g_currentProfile, 2);
    EXPECT_EQ(g_saveSlot, 2);
    // Loading also writes the chosen slot back to the ini file, under both keys.
    EXPECT_EQ(iniReadInt("APR", 0), 2);
    EXPECT_EQ(iniReadInt("PR", 0), 2);
    EXPECT_EQ(g_profileLevelReached[1], 7);
    EXPECT_EQ(g_savedGameFlag, 1);
    EXPECT_EQ(g_resumeDialogOpen, 0);
    EXPECT_EQ(g_starComplete[1], 12);
    EXPECT_EQ(g_profileLevelStatus[1][5], 3);
    EXPECT_EQ(g_profileLevelStatus[1][60], 2);
    // Levels 1 and up have keys; the entries on either side of the range tested here, 0 and 61,
    // keep their -1.
    EXPECT_EQ(g_profileLevelStatus[1][0], -1);
    EXPECT_EQ(g_profileLevelStatus[1][61], -1);
    EXPECT_EQ(g_profileProgress[1][0], 4);
    EXPECT_EQ(g_profileProgress[1][21], 9);
    EXPECT_EQ(g_profileProgress[1][400], 0);
    EXPECT_EQ(g_tutorialStep, 112);
    EXPECT_EQ(g_tutorialMState, 3);
    EXPECT_EQ(g_storySeen[1], 1);
    // Trophy keys count from 1 and the array from 0, so key 3 lands in entry 2.
    EXPECT_EQ(g_trophyGrade[2], 2);
    EXPECT_EQ(g_hintId, 10);
    EXPECT_EQ(g_abilityUnlocked[0], 1);
    EXPECT_EQ(g_abilityUnlocked[1], 0);
    EXPECT_EQ(g_abilityUnlocked[2], 1);
}

TEST_F(Profiles, MissingKeysGiveTheDefaults)
{
    // No key has been written, so everything read comes from the defaults, including the
    // placeholder text for the name.
    profileLoad(3);
    EXPECT_EQ(g_profileLevelReached[2], -1);
    EXPECT_EQ(g_savedGameFlag, 0);
    EXPECT_EQ(g_starComplete[2], 0);
    EXPECT_EQ(g_profileLevelStatus[2][1], -1);
    EXPECT_EQ(g_tutorialStep, 0);
    EXPECT_EQ(name(3), CLanguageTexts::instance()->getText("TEXT_EMPTY"));
}

TEST_F(Profiles, StoredIndicesOutOfRangeReadAsZero)
{
    struct Case {
        const char* key;
        int32_t stored;
        // Points at the global that the load fills, so one loop can check values held in different
        // arrays.
        int32_t* read;
        int32_t expected;
    };
    // The limit depends on the entry: shop1_1 accepts 4 while shop1_2 turns 3 into 0, and shop1_12
    // takes 9000. Pairs such as 13 and 14 for ETE1 sit on both sides of a limit.
    const Case cases[] = {
        {"shop1_0", 5, &g_profileProgress[0][0], 0},
        {"shop1_1", 4, &g_profileProgress[0][1], 4},
        {"shop1_2", 3, &g_profileProgress[0][2], 0},
        {"shop1_9", 2, &g_profileProgress[0][9], 2},
        {"shop1_4", -1, &g_profileProgress[0][4], 0},
        {"shop1_10", 7, &g_profileProgress[0][10], 0},
        {"shop1_12", 9000, &g_profileProgress[0][12], 9000},
        {"NTRP1_1", 4, &g_trophyGrade[0], 0},
        {"NTRP1_7", 3, &g_trophyGrade[6], 3},
        {"ETE1", 14, &g_hintId, 0},
        {"ETE1", 13, &g_hintId, 13},
    };
    // The level reached is handled differently: it is pulled to the nearest end of -1 to 20
    // instead of dropping to 0, so 21 reads as 20 and -5 as -1.
    struct Clamp {
        int32_t stored, read;
    };
    for (Clamp c : {Clamp{-5, -1}, Clamp{20, 20}, Clamp{21, 20}, Clamp{7, 7}}) {
        iniWriteInt("LVPR1", c.stored);
        profileLoad(1);
        EXPECT_EQ(g_profileLevelReached[0], c.read) << c.stored;
    }
    for (const Case& c : cases) {
        iniWriteInt(c.key, c.stored);
        profileLoad(1);
        EXPECT_EQ(*c.read, c.expected) << c.key << " = " << c.stored;
    }
}

TEST_F(Profiles, SlotsOutsideOneToThreeAreIgnored)
{
    for (int n : {0, 4, -1}) {
        profileLoad(n);
        profileReset(n, false);
        profileCreate(n);
        profileSaveTutorialFlags(n);
    }
    EXPECT_EQ(g_currentProfile, 0);
    EXPECT_EQ(g_nameDialogState, 0);
    // An ignored call must not write anything either, so the ini file is never created.
    EXPECT_FALSE(sysFileExists(iniFilePath()));
}

TEST_F(Profiles, DeleteNeedsTwoPressesAndOtherSlotsDisarm)
{
    g_profileUsed[0] = g_profileUsed[1] = g_profileUsed[2] = 1;
    iniWriteString("PrName3", "Kim");
    iniWriteInt("HiSc3", 500);
    profileLoad(3);
    // The first press only arms the delete button, shown by an idle value of 0, and leaves the
    // profile as it was.
    profileReset(3, false);
    EXPECT_EQ(g_profileDeleteIdle[2], 0);
    EXPECT_EQ(name(3), "Kim");
    // Slot 2's first press disarms slot 3.
    profileReset(2, false);
    EXPECT_EQ(g_profileDeleteIdle[1], 0);
    EXPECT_EQ(g_profileDeleteIdle[2], 1);
    // Slot 3 was disarmed by the press on slot 2, so it takes two presses again: one to arm it and
    // one to empty it.
    profileReset(3, false);
    profileReset(3, false);
    EXPECT_EQ(g_profileUsed[2], 0);
    EXPECT_EQ(iniReadInt("PRO3", 1), 0);
    EXPECT_EQ(iniReadInt("HiSc3", 1), 0);
    EXPECT_EQ(iniReadInt("LVPR3", 0), -1);
    EXPECT_EQ(iniReadInt("Star33_3", 0), -1);
    // The name is not blank but a placeholder padded with 22 spaces.
    EXPECT_EQ(name(3), "Empty" + std::string(22, ' '));
    // Emptying slot 2 or 3 loads profile 1.
    EXPECT_EQ(g_currentProfile, 1);
    EXPECT_EQ(g_saveSlot, 1);
}

TEST_F(Profiles, EmptyingSlotOneKeepsItAndOpensTheNameEntry)
{
    g_profileUsed[0] = 1;
    iniWriteInt("LVPR1", 9);
    // Slot 1 uses the saved-game key without a number, unlike OLD2 for slot 2.
    iniWriteInt("OLD", 1);
    iniWriteInt("StarKomplett1", 30);
    iniWriteInt("shop1_3", 2);
    g_hintId = 21;
    profileLoad(2);
    profileLoad(1);
    // Loading a profile replaces the hint id, so it is set again just before the presses.
    g_hintId = 21;
    profileReset(1, false);
    profileReset(1, false);
    // Unlike slots 2 and 3, slot 1 stays in use and selected after it is emptied, and the name
    // dialog opens for a new name.
    EXPECT_EQ(g_profileUsed[0], 1);
    EXPECT_EQ(g_currentProfile, 1);
    EXPECT_EQ(g_saveSlot, 1);
    EXPECT_EQ(g_nameDialogState, 2);
    EXPECT_EQ(g_profileLevelReached[0], -1);
    EXPECT_EQ(g_starComplete[0], 0);
    EXPECT_EQ(g_savedGameFlag, 0);
    EXPECT_EQ(g_currentLevel, -1);
    EXPECT_EQ(g_profileProgress[0][3], 0);
    EXPECT_EQ(iniReadInt("OLD", 1), 0);
    EXPECT_EQ(iniReadInt("shop1_3", 1), 0);
    // The hint id is written out with its current value, while the tutorial step goes back to 0.
    EXPECT_EQ(iniReadInt("ETE1", 0), 21);
    EXPECT_EQ(iniReadInt("TuTZ1", 5), 0);
}

TEST_F(Profiles, CreatePreparesTheSlotForANewPlayer)
{
    iniWriteInt("GSt2", 1);
    iniWriteInt("TuTZ2", 130);
    // Text left over from an earlier entry, which must be gone when the name dialog opens.
    std::snprintf(g_nameInput, sizeof g_nameInput, "%s", "OLDNAME");
    profileCreate(2);
    EXPECT_EQ(g_currentProfile, 2);
    EXPECT_EQ(g_storySeen[1], 0);
    EXPECT_EQ(iniReadInt("GSt2", 1), 0);
    EXPECT_EQ(iniReadInt("TuTZ2", 1), 0);
    EXPECT_EQ(g_tutorialStep, 0);
    EXPECT_EQ(g_nameDialogState, 2);
    EXPECT_EQ(g_profileUsed[1], 1);
    EXPECT_EQ(g_nameInput[0], '\0');
    // The key is written when the name is committed.
    EXPECT_EQ(iniReadInt("PRO2", 0), 0);
}

TEST_F(Profiles, CreateEmptiesASlotThatWasEmptiedBefore)
{
    // An emptied slot is out of use with its delete button still armed.
    iniWriteInt("HiSc2", 70);
    iniWriteInt("LVPR2", 4);
    // With the button already armed, a single profileCreate call has to clear the old level and
    // high score.
    g_profileDeleteIdle[1] = 0;
    profileCreate(2);
    EXPECT_EQ(g_profileLevelReached[1], -1);
    EXPECT_EQ(iniReadInt("HiSc2", 1), 0);
}

TEST_F(Profiles, TutorialFlagsAreWrittenForTheSlot)
{
    g_tutorialStep = 121;
    g_tutorialMState = 4;
    g_hintId = 11;
    profileSaveTutorialFlags(3);
    EXPECT_EQ(iniReadInt("TuTZ3", 0), 121);
    EXPECT_EQ(iniReadInt("MTuTZ3", 0), 4);
    EXPECT_EQ(iniReadInt("ETE3", 0), 11);
    // Only the given slot's keys are written; slot 1 still yields the default.
    EXPECT_EQ(iniReadInt("TuTZ1", 0), 0);
}

} // namespace
