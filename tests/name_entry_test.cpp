// The profile-name editor: letters by their key codes, Backspace, Enter and the OK button, the
// ten-letter limit and the commit with its refusal rules.
#include "game/name_entry.h"
#include "platform/ini.h"
#include "tests/profiles_menu_fixture.h"
#include "world/game_state.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr uint8_t kA = 0x1E, kB = 0x30, kC = 0x2E;

class NameEntry : public ProfilesMenuTest {
protected:
    void SetUp() override
    {
        ProfilesMenuTest::SetUp();
        g_currentProfile = 1;
        g_saveSlot = 1;
        std::memset(g_nameInput, 0, sizeof g_nameInput);
        std::fill(std::begin(g_nameKeyLatches), std::end(g_nameKeyLatches), uint8_t{1});
        g_nameDialogState = 2;
        played();
    }
    static std::string typed() { return g_nameInput; }
    static std::string padded(const std::string& text) { return text + std::string(27 - text.size(), ' '); }
    void typeWord(const std::string& letters)
    {
        for (char c : letters) tap(kLetterCodes[c - 'A']);
    }

    // The DirectInput codes of the keys that type A..Z: those of the letters, but Y on the key
    // of DIK_Z and Z on the key of DIK_Y, as on a German keyboard.
    static constexpr uint8_t kLetterCodes[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                                 0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                                 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x2C, 0x15};
};

TEST_F(NameEntry, EachLetterKeyTypesItsCapitalYAndZAsOnAGermanKeyboard)
{
    for (int letter = 0; letter < 26; ++letter) {
        std::memset(g_nameInput, 0, sizeof g_nameInput);
        tap(kLetterCodes[letter]);
        EXPECT_EQ(typed(), std::string(1, static_cast<char>('A' + letter))) << letter;
    }
    std::memset(g_nameInput, 0, sizeof g_nameInput);
    tap(0x2C); // the key labelled Y on a German keyboard
    tap(0x15); // and the one labelled Z
    EXPECT_EQ(typed(), "YZ");
}

TEST_F(NameEntry, OneLetterPerPressHoweverLongItIsHeld)
{
    keys({kA});
    for (int frame = 0; frame < 20; ++frame) gameNameEntry();
    EXPECT_EQ(typed(), "A");
    EXPECT_EQ(played(), filesOf({201}));
    keys({});
    gameNameEntry();
    tap(kA);
    EXPECT_EQ(typed(), "AA");
}

TEST_F(NameEntry, OverlappingPressesTypeOnlyTheFirstLetter)
{
    keys({kA});
    gameNameEntry();
    keys({kA, kB});
    gameNameEntry();
    keys({kB}); // A let go while B is still held
    gameNameEntry();
    gameNameEntry();
    EXPECT_EQ(typed(), "A");
    keys({});
    gameNameEntry();
    tap(kC);
    EXPECT_EQ(typed(), "AC");
    EXPECT_EQ(played(), filesOf({201, 201}));
}

TEST_F(NameEntry, BackspaceRemovesOneLetterPerPressAndNothingFromAnEmptyName)
{
    typeWord("ABC");
    played();
    keys({kKeyBackspace});
    for (int frame = 0; frame < 5; ++frame) EXPECT_EQ(gameNameEntry(), NameEntryFrame::Ended);
    EXPECT_EQ(typed(), "AB");
    EXPECT_EQ(played(), filesOf({201}));
    keys({});
    gameNameEntry();
    tap(kKeyBackspace);
    tap(kKeyBackspace);
    EXPECT_EQ(typed(), "");
    played();
    keys({kKeyBackspace});
    EXPECT_EQ(gameNameEntry(), NameEntryFrame::Ended);
    EXPECT_EQ(typed(), "");
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(g_nameDialogState, 2);
}

TEST_F(NameEntry, AtTenLettersFurtherLettersAreIgnoredAndTheFrameKeepsItsCap)
{
    typeWord("ABCDEFGHI");
    keys({});
    EXPECT_EQ(gameNameEntry(), NameEntryFrame::Ended); // fewer than ten: the loop does not sleep
    typeWord("JKL");
    EXPECT_EQ(typed(), "ABCDEFGHIJ");
    keys({});
    EXPECT_EQ(gameNameEntry(), NameEntryFrame::Continues);
    keys({kKeyBackspace});
    EXPECT_EQ(gameNameEntry(), NameEntryFrame::Ended);
    EXPECT_EQ(typed(), "ABCDEFGHI");
}

TEST_F(NameEntry, EnterCommitsTheNameIntoTheCurrentProfileAndItsKeys)
{
    g_currentProfile = 2;
    g_profileUsed[1] = 1;
    g_profileDeleteIdle[0] = 0;
    typeWord("BOB");
    keys({kKeyEnter});
    EXPECT_EQ(gameNameEntry(), NameEntryFrame::Ended);
    EXPECT_EQ(g_nameDialogState, 0);
    EXPECT_EQ(name(2), "BOB");
    EXPECT_EQ(name(1), "ADA");
    char stored[32] = {};
    iniReadString("PrName2", stored, "", sizeof stored);
    EXPECT_EQ(std::string(stored), "BOB");
    EXPECT_EQ(iniReadInt("PRO2", 0), 1);
    EXPECT_EQ(g_profileDeleteIdle[0], 1);
    EXPECT_EQ(gameNameEntry(), NameEntryFrame::Continues); // closed: nothing more to do
}

TEST_F(NameEntry, EnterHeldWhenTheDialogOpensCommitsAtOnceButOnlyOncePerPress)
{
    keys({kKeyEnter});
    gameNameEntry();
    EXPECT_EQ(g_nameDialogState, 0);
    g_nameDialogState = 2; // opened again while Enter is still held
    for (int frame = 0; frame < 3; ++frame) gameNameEntry();
    EXPECT_EQ(g_nameDialogState, 2) << "Enter is armed again only by a frame with it up";
    keys({kA});
    gameNameEntry();
    keys({kKeyEnter});
    gameNameEntry();
    EXPECT_EQ(g_nameDialogState, 0);
    EXPECT_EQ(name(1), "A");
}

TEST_F(NameEntry, TheOkButtonCommitsInTheSameFrame)
{
    typeWord("EVE");
    g_nameCommit = 1;
    EXPECT_EQ(gameNameEntry(), NameEntryFrame::Ended);
    EXPECT_EQ(g_nameCommit, 0);
    EXPECT_EQ(g_nameDialogState, 0);
    EXPECT_EQ(name(1), "EVE");
}

TEST_F(NameEntry, RefusedNamesBecomeTheSlotsDefaultName)
{
    struct Case {
        const char* input;
        const char* other; // slot 3's name
        bool refused;
    };
    const Case cases[] = {
        {"", "ZED", true},
        {"          ", "ZED", true}, // ten blanks
        {"ANNA", "ANNA", true},
        {"ANNA", "ANNAS", false},             // shorter than ten letters: only an exact match is refused
        {"ANNABELLEX", "ANNABELLEXYZ", true}, // the first ten characters decide
        {"ANNABELLEX", "ANNABELLEY", false},
        {"ADA", "ZED", true}, // slot 1's own name, from slot 2
    };
    for (const Case& c : cases) {
        g_currentProfile = 2;
        setName(2, "OLD NAME");
        setName(3, c.other);
        std::memset(g_nameInput, 0, sizeof g_nameInput);
        std::memcpy(g_nameInput, c.input, std::strlen(c.input));
        g_nameDialogState = 2;
        g_nameCommit = 1;
        gameNameEntry();
        const std::string expected = c.refused ? std::string(g_defaultProfileNames[1], 27) : c.input;
        EXPECT_EQ(name(2), expected) << c.input << " / " << c.other;
        // The settings file keeps no trailing blanks.
        char stored[32] = {};
        iniReadString("PrName2", stored, "", sizeof stored);
        EXPECT_EQ(std::string(stored), c.refused ? "Player 2" : c.input) << c.input;
    }
}

TEST_F(NameEntry, ACommittedNameEndsAtItsTwentySeventhByte)
{
    // A longer default text, and bytes 27..30 of the slot left over from an earlier name.
    std::snprintf(g_defaultProfileNames[0], kNameBytes, "%s", "A very long default player name");
    std::memset(g_profileNames[0], 'X', kNameBytes - 1);
    g_nameCommit = 1;
    gameNameEntry();
    EXPECT_EQ(name(1), std::string("A very long default player name").substr(0, 27));
    std::memset(g_profileNames[0], 'X', kNameBytes - 1);
    g_nameDialogState = 2;
    typeWord("KAI");
    g_nameCommit = 1;
    gameNameEntry();
    EXPECT_EQ(name(1), "KAI");
    EXPECT_EQ(g_profileNames[0][27], '\0');
}

TEST_F(NameEntry, WithNoCurrentProfileTheCommitMakesSlotOneCurrent)
{
    g_currentProfile = 0;
    g_saveSlot = 0;
    g_profileUsed[0] = 0;
    typeWord("IDA");
    g_nameCommit = 1;
    gameNameEntry();
    EXPECT_EQ(g_currentProfile, 1);
    EXPECT_EQ(g_saveSlot, 1);
    EXPECT_EQ(g_profileUsed[0], 1);
    for (const char* key : {"PRO1", "PR", "APR"}) EXPECT_EQ(iniReadInt(key, 0), 1) << key;
    EXPECT_EQ(name(1), "IDA");
}

TEST_F(NameEntry, NothingIsTypedWhileTheDialogIsClosed)
{
    g_nameDialogState = 0;
    keys({kA});
    EXPECT_EQ(gameNameEntry(), NameEntryFrame::Continues);
    keys({kKeyEnter});
    gameNameEntry();
    EXPECT_EQ(typed(), "");
    EXPECT_EQ(name(1), "ADA");
    EXPECT_TRUE(played().empty());
}

} // namespace
