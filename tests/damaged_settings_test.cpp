// The settings file as the game writes it, damaged: reading never changes the file, a text read
// stays inside its buffer, and a write stores its key while every other key keeps its value.
#include "platform/ini.h"
#include "platform/sys/files.h"
#include "tests/damaged_files.h"
#include "tests/harness/temp_folder.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Position in this list matters: readEverything puts the integers first and in this order, so an
// index here is also the index into its result.
const char* const kIntegerKeys[] = {"L", "PlaySound", "MusicVolume", "APR", "OLD1", "SLVPR1", "LVPR2", "shop1_20"};
const char* const kTextKeys[] = {"NAME1", "MusicFile"};

class DamagedSettings : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder is set before the first ini call, and the slash is added because it goes in
        // front of a bare file name.
        g_userFolder = folder.path() + "/";
        // Starting at -3 and adding 7 before each write stores 4, 11, 18 and so on up to 53. All
        // eight values differ, so a value read under the wrong key shows, and none equals the -77
        // that stands for a missing key.
        int value = -3;
        for (const char* key : kIntegerKeys) ASSERT_TRUE(iniWriteInt(key, value += 7));
        ASSERT_TRUE(iniWriteString("NAME1", "Kestrel Keeper"));
        ASSERT_TRUE(iniWriteString("MusicFile", "musik\\Intro.mp3"));
        // The undamaged bytes are kept as the source for all damage, so one round's damage never
        // adds to another's.
        ASSERT_TRUE(sysReadFile(iniFilePath(), written));
    }
    void TearDown() override { g_userFolder.clear(); }

    std::vector<uint8_t> stored() const
    {
        std::vector<uint8_t> bytes;
        sysReadFile(iniFilePath(), bytes);
        return bytes;
    }

    // Every key as the game reads it now: integers, and texts cut to a small buffer whose
    // guard bytes behind it must stay untouched.
    static std::vector<std::string> readEverything(const std::string& what)
    {
        std::vector<std::string> values;
        for (const char* key : kIntegerKeys) values.push_back(std::to_string(iniReadInt(key, -77)));
        for (const char* key : kTextKeys) {
            // The reader is told of 16 bytes; the other 8 are the guard. Undamaged, "Kestrel
            // Keeper" needs 15 bytes with its terminator and the music path exactly 16, so a
            // longer text has to be cut.
            char buffer[16 + 8];
            std::memset(buffer, '#', sizeof buffer);
            iniReadString(key, buffer, "none", 16);
            EXPECT_NE(std::memchr(buffer, 0, 16), nullptr) << what << ": " << key << " unterminated";
            EXPECT_EQ(std::string(buffer + 16, 8), std::string(8, '#')) << what << ": " << key << " overran its buffer";
            values.push_back(buffer);
        }
        return values;
    }

    // One round: store the damage, read, compare the file, write one key, read again. A failed
    // ASSERT leaves only this call, so the loops in the test go on to the next round.
    void expectTheContract(const std::vector<uint8_t>& damaged, int round, const std::string& what)
    {
        ASSERT_TRUE(sysWriteFileReplacing(iniFilePath(), damaged.data(), damaged.size()));
        const std::vector<std::string> before = readEverything(what);
        ASSERT_EQ(stored(), damaged) << what << ": reading changed the file";
        // The round number walks through the integer keys: round 10 takes 10 % 8 = 2, MusicVolume,
        // and writes 4252.
        const size_t changed = static_cast<size_t>(round) % std::size(kIntegerKeys);
        ASSERT_TRUE(iniWriteInt(kIntegerKeys[changed], 4242 + round)) << what;
        ASSERT_EQ(iniReadInt(kIntegerKeys[changed], -77), 4242 + round) << what << ": " << kIntegerKeys[changed];
        std::vector<std::string> after = readEverything(what);
        // The written key is expected to differ, so its old value is put back before the lists are
        // compared. Damaged keys need no correct value, just the same one before and after.
        after[changed] = before[changed];
        ASSERT_EQ(after, before) << what << ": writing " << kIntegerKeys[changed] << " changed another key";
    }

    TempFolder folder;
    std::vector<uint8_t> written;
};

TEST_F(DamagedSettings, ReadsLeaveTheFileAndAWriteChangesOnlyItsKey)
{
    Damage damage(0x1A1);
    int round = 0;
    for (size_t length : damage.cutLengths(written.size(), 400))
        expectTheContract(cut(written, length), round++, "cut to " + std::to_string(length));
    for (int i = 0; i < 150; ++i)
        expectTheContract(damage.flipped(written, 1 + static_cast<int>(damage.below(4))), round++,
                          "flips " + std::to_string(i));
    for (int i = 0; i < 150; ++i) expectTheContract(damage.lineDamaged(written), round++, "line " + std::to_string(i));
    for (const char* key : {"L=", "MusicVolume=", "APR=", "OLD1="}) {
        for (int i = 0; i < 12; ++i)
            expectTheContract(damage.numberAfter(written, key), round++, std::string(key) + std::to_string(i));
    }
    // Carriage returns alone, zero bytes and a second section in place of line feeds.
    for (const std::vector<uint8_t>& replacement : {std::vector<uint8_t>{'\r'}, std::vector<uint8_t>{'\0'},
                                                    std::vector<uint8_t>{'\n', '[', 'B', 'R', 'V', ']', '\n'}}) {
        for (int i = 0; i < 20; ++i) {
            std::vector<uint8_t> damaged = written;
            for (size_t at = 0; at < damaged.size(); ++at) {
                // About one line feed in three is replaced. The random number is drawn at line
                // feeds alone, because the first condition ends the test for other bytes.
                if (damaged[at] != '\n' || damage.below(3) != 0) continue;
                damaged.erase(damaged.begin() + static_cast<std::ptrdiff_t>(at));
                damaged.insert(damaged.begin() + static_cast<std::ptrdiff_t>(at), replacement.begin(),
                               replacement.end());
                // Skips what was just inserted. The section text holds line feeds of its own,
                // seven bytes in all: adding 6 here and 1 in the loop lands behind it, so they are
                // not replaced again.
                at += replacement.size() - 1;
            }
            expectTheContract(damaged, round++, "line ends replaced, round " + std::to_string(i));
        }
    }
}

} // namespace
