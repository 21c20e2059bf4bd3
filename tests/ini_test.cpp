/*
 * Runs the settings functions against a real pack_v2.ini in a temporary folder. g_userFolder leads
 * them to the file, and the fixture sets it for each test and clears it afterwards. Some tests lay
 * down raw text and read it through the functions, others write through them and compare the
 * file's exact bytes. The game's keys live in the section [Brv], and integers are stored with
 * kIniIntegerOffset added, so 7 stands in the file as 1007. The last tests cover a missing folder,
 * an unreadable file and two processes writing at once.
 */
#include "platform/ini.h"

#include "platform/sys/files.h"
#include "tests/harness/temp_folder.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Creates the folder but no file, so each test starts without settings.
class IniTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The game's path uses backslashes and ends in one, while the helpers below reach the same
        // file with forward slashes.
        g_userFolder = dir.path() + "\\Tesk Kestranes ENG\\";
        ASSERT_TRUE(sysCreateFolder(g_userFolder));
    }
    void TearDown() override { g_userFolder.clear(); }

    // Replaces the whole file, so nothing from an earlier write remains.
    void writeFile(const std::string& text) { dir.write("Tesk Kestranes ENG/pack_v2.ini", text); }
    std::string fileText() const { return dir.read("Tesk Kestranes ENG/pack_v2.ini"); }
    bool fileExists() const { return std::filesystem::exists(dir / "Tesk Kestranes ENG/pack_v2.ini"); }

    // Reads into a buffer of exactly `size` bytes followed by one '#' as a guard, which changes if
    // the function writes too far. The result ends at the terminator, so `size` has to be at least
    // 1.
    std::string readString(const char* key, const char* defaultText, size_t size)
    {
        std::vector<char> buffer(size + 1, '#');
        iniReadString(key, buffer.data(), defaultText, size);
        EXPECT_EQ(buffer[size], '#') << "wrote past the buffer";
        return buffer.data();
    }

    TempFolder dir;
};

} // namespace

TEST_F(IniTest, MissingFileSectionOrKeyGivesTheDefault)
{
    EXPECT_EQ(iniReadInt("LVPR2", 0), 0);
    EXPECT_EQ(iniReadInt("LVPR2", -1), -1);
    EXPECT_EQ(readString("MusicFile", "musik\\Intro.mp3", 1024), "musik\\Intro.mp3");
    writeFile("[Other]\nLVPR2=1005\n");
    EXPECT_EQ(iniReadInt("LVPR2", -1), -1) << "a key of another section";
    writeFile("[Brv]\nLVPR1=1005\n");
    EXPECT_EQ(iniReadInt("LVPR2", 0), 0);
    // The file holds LVPR1 only; finding LVPR2 would mean that a read had stored its default.
    EXPECT_FALSE(fileExists() && fileText().find("LVPR2") != std::string::npos) << "reads never write";
}

TEST_F(IniTest, IntegersRoundTripThroughTheOffset)
{
    // INT_MAX - 999 is the smallest value whose stored form, 2147483648, no longer fits 32 bits.
    // At the other end, -1000 is stored as 0.
    for (int32_t value : {0, -1, 1, 3, 100, -1000, INT_MAX, INT_MIN, INT_MAX - 999, INT_MIN + 1000}) {
        ASSERT_TRUE(iniWriteInt("HiSc1", value));
        // The default is not among the values, so a failed read cannot pass for a good one.
        EXPECT_EQ(iniReadInt("HiSc1", 12345), value);
    }
    iniWriteInt("StarKomplett1", -1);
    EXPECT_NE(fileText().find("StarKomplett1=" + std::to_string(-1 + kIniIntegerOffset) + "\n"), std::string::npos)
        << fileText();
}

TEST_F(IniTest, FirstWriteCreatesTheFileWithTheSection)
{
    EXPECT_FALSE(fileExists());
    ASSERT_TRUE(iniWriteInt("APR", 1));
    ASSERT_TRUE(iniWriteString("PrName1", "Ada"));
    EXPECT_EQ(fileText(), "[Brv]\nAPR=" + std::to_string(1 + kIniIntegerOffset) + "\nPrName1=Ada\n");
}

TEST_F(IniTest, NamesCompareWithoutRegardToCase)
{
    writeFile("[bRV]\nfullSCREEN=1000\nprname1=Zoe\n");
    // 1000 is stored for 0, and the default is 1, so a 0 shows that section and key were found
    // despite their case.
    EXPECT_EQ(iniReadInt("Fullscreen", 1), 0);
    EXPECT_EQ(readString("PrName1", "", 30), "Zoe");
    ASSERT_TRUE(iniWriteInt("FULLSCREEN", 1));
    EXPECT_EQ(iniReadInt("fullscreen", 0), 1);
    EXPECT_EQ(fileText().find("fullSCREEN"), std::string::npos) << "the key was rewritten, not added";
}

TEST_F(IniTest, WriteKeepsEveryOtherLine)
{
    const std::string before = "; player settings\n[Brv]\nA=1001\n\nshop1_0=1002\n\n[Other]\nA=5\n\x01\x02 garbage\n";
    writeFile(before);
    ASSERT_TRUE(iniWriteInt("a", 7));
    // The line takes the caller's spelling of the key, and A in [Other] keeps its 5 although the
    // name matches.
    EXPECT_EQ(fileText(), "; player settings\n[Brv]\na=1007\n\nshop1_0=1002\n\n[Other]\nA=5\n\x01\x02 garbage\n");
    ASSERT_TRUE(iniWriteInt("GSt1", 1));
    // The new key goes before the blank line that separates the sections, not after it.
    EXPECT_EQ(fileText(),
              "; player settings\n[Brv]\na=1007\n\nshop1_0=1002\nGSt1=1001\n\n[Other]\nA=5\n\x01\x02 garbage\n")
        << "a new key joins the end of its section";
    EXPECT_EQ(iniReadInt("GSt1", 0), 1);
    EXPECT_EQ(iniReadInt("shop1_0", 0), 2);
}

TEST_F(IniTest, WindowsLineEndsAndBlanksAroundValuesAreTolerated)
{
    writeFile("[Brv]\r\nPlayMusic = 1000 \r\nPrName2=  Bo Li  \r\n");
    EXPECT_EQ(iniReadInt("PlayMusic", 1), 0);
    EXPECT_EQ(readString("PrName2", "", 30), "Bo Li");
    ASSERT_TRUE(iniWriteInt("PlayMusic", 1));
    ASSERT_TRUE(iniWriteInt("PlaySound", 0));
    // The rewritten line loses the blanks around its value but keeps its \r\n, and the added line
    // gets \r\n too. The untouched PrName2 line keeps its blanks.
    EXPECT_EQ(fileText(), "[Brv]\r\nPlayMusic=1001\r\nPrName2=  Bo Li  \r\nPlaySound=1000\r\n");
}

TEST_F(IniTest, NullKeysReadDefaultsAndWriteNothing)
{
    EXPECT_EQ(iniReadInt(nullptr, 42), 42);
    EXPECT_FALSE(iniWriteInt(nullptr, 1));
    EXPECT_FALSE(iniWriteString(nullptr, "x"));
    EXPECT_FALSE(fileExists());
    EXPECT_EQ(readString(nullptr, "Intro.wmv", 1024), "Intro.wmv");
    // Six bytes hold five characters and the terminator.
    EXPECT_EQ(readString(nullptr, "Intro.wmv", 6), "Intro") << "cut and terminated";
}

TEST_F(IniTest, LongTextsAreCutToTheBuffer)
{
    const std::string forty(40, 'n');
    ASSERT_TRUE(iniWriteString("PrName1", forty.c_str()));
    EXPECT_EQ(readString("PrName1", "", 30), forty.substr(0, 29));
    // With one byte there is room for the terminator only.
    EXPECT_EQ(readString("PrName1", "", 1), "");
    EXPECT_EQ(readString("Missing", forty.c_str(), 30), forty.substr(0, 29));
}

TEST_F(IniTest, TextsStopAtTheirFirstLineBreak)
{
    ASSERT_TRUE(iniWriteString("PrName1", "Ada\n[Brv]\nAPR=1003"));
    EXPECT_EQ(readString("PrName1", "", 30), "Ada");
    // Had the text's later lines reached the file, APR would read as 3.
    EXPECT_EQ(iniReadInt("APR", 1), 1) << "no key was smuggled in";
}

TEST_F(IniTest, DamagedValuesReadAsTheDefault)
{
    struct Case {
        std::string stored;
        int32_t expected;
    };
    // Values without digits or outside the int32 range after the offset is taken off give the
    // default 5. Leading digits are enough: 1003xyz reads as 3. The limits are widened to 64 bits
    // before 1 is added or subtracted.
    for (const Case& c :
         {Case{"abc", 5}, Case{"", 5}, Case{"-", 5}, Case{"99999999999999999999999", 5},
          Case{"-99999999999999999999999", 5}, Case{std::to_string(int64_t{INT_MAX} + 1 + kIniIntegerOffset), 5},
          Case{std::to_string(int64_t{INT_MIN} - 1 + kIniIntegerOffset), 5}, Case{"1003xyz", 3}, Case{"+1001", 1}}) {
        writeFile("[Brv]\nMoveSpeed=" + c.stored + "\n");
        EXPECT_EQ(iniReadInt("MoveSpeed", 5), c.expected) << c.stored;
    }
}

TEST_F(IniTest, GarbageLinesAndHugeValuesDoNotHideOtherKeys)
{
    const std::string huge(1 << 20, 'v');
    writeFile(std::string("\xff\xfe\x00garbage\n[\n[Brv\n=1005\n[Brv]\nno equals sign\n", 30) + "VideoFile=" + huge +
              "\n]]]\nL=1000\n");
    // L stands behind the broken lines and a value of one megabyte, and must still be found.
    EXPECT_EQ(iniReadInt("L", 1), 0);
    EXPECT_EQ(readString("VideoFile", "Intro.wmv", 1024), huge.substr(0, 1023));
    ASSERT_TRUE(iniWriteInt("L", 1));
    EXPECT_EQ(iniReadInt("L", 0), 1);
    // The write to L has kept the long value; eight bytes take seven of its characters.
    EXPECT_EQ(readString("VideoFile", "", 8), "vvvvvvv");
}

TEST_F(IniTest, DeletedFileReadsDefaultsAndIsRecreatedByTheNextWrite)
{
    iniWriteInt("APR", 2);
    iniWriteInt("PRO2", 1);
    std::filesystem::remove(dir / "Tesk Kestranes ENG/pack_v2.ini");
    // Gives the default 1, not the 2 written before: values come from the file, not from memory.
    EXPECT_EQ(iniReadInt("APR", 1), 1);
    iniWriteInt("PRO3", 1);
    EXPECT_EQ(fileText(), "[Brv]\nPRO3=1001\n");
}

TEST_F(IniTest, WriteWithoutTheFolderFailsQuietly)
{
    g_userFolder = dir.path() + "\\gone\\";
    // The write reports failure and does not create the folder itself.
    EXPECT_FALSE(iniWriteInt("APR", 1));
    EXPECT_FALSE(std::filesystem::exists(dir / "gone"));
    EXPECT_EQ(iniReadInt("APR", 1), 1);
}

TEST_F(IniTest, AFileThatCannotBeReadIsNotReplacedByAWrite)
{
    // Reading a process's own memory from address 0 fails with an I/O error, for root as
    // well: the settings file stands for one on a failing disk.
    const std::filesystem::path path = dir / "Tesk Kestranes ENG/pack_v2.ini";
    std::filesystem::create_symlink("/proc/self/mem", path);
    std::vector<uint8_t> bytes;
    // Makes sure that the link really is unreadable here; otherwise the checks below would prove
    // nothing.
    ASSERT_FALSE(sysReadFile(path.string(), bytes));
    EXPECT_FALSE(iniWriteInt("L", 0));
    // Still being a link shows that no new file took its place, and no temporary file may be left
    // beside it.
    EXPECT_TRUE(std::filesystem::is_symlink(path));
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));
}

// Two game processes save at once, each its own keys in a loop: the profiles of the file stay
// whole, whatever one writer's rename does to the other's.
TEST_F(IniTest, TwoProcessesWritingAtOnceKeepEveryKey)
{
    constexpr int kProfileKeys = 40;
    constexpr int kWrites = 150;
    // Saved before the fork, so both processes start from a file that holds all the profile keys.
    for (int k = 0; k < kProfileKeys; ++k) ASSERT_TRUE(iniWriteInt(("LVPR" + std::to_string(k)).c_str(), k));
    const auto writeLoop = [&](const char* key) {
        int broken = 0;
        for (int i = 0; i < kWrites; ++i) {
            iniWriteInt(key, i);
            // The default -1 shows a key that has vanished, so each read that finds anything but 7
            // counts as broken.
            if (iniReadInt("LVPR7", -1) != 7) ++broken;
        }
        return broken;
    };
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // _exit ends the child without running destructors, which would remove the temporary folder
    // under the parent, and without going on in the test runner. The exit status carries the
    // child's verdict.
    if (child == 0) _exit(writeLoop("MusicVolume") == 0 ? 0 : 1);
    EXPECT_EQ(writeLoop("PlaySound"), 0) << "the file lost its profiles while the other process wrote";
    int status = 0;
    // Waiting first means that the child has finished writing when the final reads below run.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other process saw the file lose its profiles";
    for (int k = 0; k < kProfileKeys; ++k) EXPECT_EQ(iniReadInt(("LVPR" + std::to_string(k)).c_str(), -1), k) << k;
    // Any value from 0 to 149 passes, not just the last one written; -1 would mean that the key is
    // gone.
    EXPECT_GE(iniReadInt("MusicVolume", -1), 0);
    EXPECT_GE(iniReadInt("PlaySound", -1), 0);
}
