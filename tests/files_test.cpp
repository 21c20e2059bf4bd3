/*
 * Checks path lookup, the app-data folder, folder creation and whole-file reads and writes against
 * the real file system. Apart from the environment test, each test builds its own TempFolder,
 * calls the sys functions on paths inside it and compares the answer with what is on the disk. Two
 * scoped helpers change state that belongs to the whole process, the environment and the current
 * directory, and put it back in their destructors, so one test's settings do not reach the next.
 */
#include "platform/sys/files.h"

#include "tests/harness/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <thread>
#include <unistd.h>

namespace {

// Sets an environment variable (nullopt: unsets it) and restores it afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : m_name(name)
    {
        // The old value is copied before setenv runs, because the pointer from getenv may not
        // survive a change. A variable that was unset leaves m_old empty, which the destructor
        // tells apart from one set to an empty string.
        if (const char* old = std::getenv(name)) m_old = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the callers pass string
    // literals.
    const char* m_name;
    std::optional<std::string> m_old;
};

// Runs the test body with the current directory in `folder`.
class ScopedCurrentFolder {
public:
    explicit ScopedCurrentFolder(const std::string& folder) : m_old(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }
    ~ScopedCurrentFolder() { std::filesystem::current_path(m_old); }

private:
    std::filesystem::path m_old;
};

} // namespace

TEST(Files, BackslashPathsFindFilesWhateverTheirCapitals)
{
    TempFolder dir;
    dir.write("musik/intro.mp3", "track");
    // Declared after dir and so destroyed before it: the process has left the folder by the time
    // the TempFolder goes.
    ScopedCurrentFolder here(dir.path());
    for (const char* asked : {"musik\\Intro.mp3", "musik\\intro.mp3", "MUSIK\\INTRO.MP3", "musik/Intro.mp3"}) {
        EXPECT_EQ(sysResolvePath(asked), "musik/intro.mp3") << asked;
        EXPECT_TRUE(sysFileExists(asked)) << asked;
    }
}

TEST(Files, AbsolutePathsResolveFromTheRoot)
{
    TempFolder dir;
    dir.write("Branding/Publisher.png", "png");
    EXPECT_EQ(sysResolvePath(dir.path() + "\\branding\\publisher.png"), dir / "Branding/Publisher.png");
}

TEST(Files, MissingComponentsAreKeptAsWritten)
{
    TempFolder dir;
    dir.write("Saves/old.dat", "x");
    // The existing part takes the capitals on disk (saves becomes Saves), the missing rest keeps
    // its own, and backslashes turn into slashes throughout.
    EXPECT_EQ(sysResolvePath(dir.path() + "\\saves\\New Folder\\pack_v2.ini"), dir / "Saves/New Folder/pack_v2.ini");
    EXPECT_EQ(sysResolvePath(dir.path() + "\\Tesk Kestranes ENG\\"), dir / "Tesk Kestranes ENG/");
}

TEST(Files, AppDataFolderFallsBackThroughTheEnvironment)
{
    struct Case {
        std::optional<std::string> appData, xdg;
        std::string expected;
    };
    // The third case shows that an empty APPDATA counts as unset; the last builds the path from
    // HOME.
    for (const Case& c :
         {Case{"/a/appdata", "/x/xdg", "/a/appdata"}, Case{std::nullopt, "/x/xdg", "/x/xdg"},
          Case{"", "/x/xdg", "/x/xdg"}, Case{std::nullopt, std::nullopt, "/home/player/.local/share"}}) {
        ScopedEnv appData("APPDATA", c.appData), xdg("XDG_DATA_HOME", c.xdg), home("HOME", "/home/player");
        EXPECT_EQ(sysAppDataFolder(), c.expected);
        // Expansion replaces just the %APPDATA% part; the backslashes stay as they are.
        EXPECT_EQ(sysExpandAppData("%APPDATA%\\Tesk Kestranes ENG\\"), c.expected + "\\Tesk Kestranes ENG\\");
    }
}

TEST(Files, CreateFolderMakesMissingParents)
{
    TempFolder dir;
    const std::string folder = dir.path() + "\\share\\Tesk Kestranes ENG\\";
    EXPECT_TRUE(sysCreateFolder(folder));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "share/Tesk Kestranes ENG"));
    EXPECT_TRUE(sysCreateFolder(folder)) << "an existing folder is fine";
}

TEST(Files, ReplacingWriteLeavesOnlyTheNewContent)
{
    TempFolder dir;
    // Longer than the new text, so a write over the old bytes without truncation would leave a
    // tail.
    dir.write("pack_v2.ini", "old content that is longer");
    const std::string text = "new";
    ASSERT_TRUE(sysWriteFileReplacing(dir / "pack_v2.ini", text.data(), text.size()));
    EXPECT_EQ(dir.read("pack_v2.ini"), "new");
    // One directory entry means that no temporary file was left beside the target.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
}

// Two threads replace the same file in a tight loop, each with content of its own: every write
// succeeds, every read finds one writer's content whole, and no temporary file stays behind.
TEST(Files, ConcurrentReplacingWritesNeverMixTheirFiles)
{
    TempFolder dir;
    const std::string target = dir / "pack_v2.ini";
    constexpr int kWrites = 200;
    constexpr size_t kSize = 4096;
    std::atomic<int> failedWrites{0};
    std::atomic<int> brokenReads{0};
    // Runs on both threads at once, so failures go into atomic counters that are compared after
    // the joins.
    const auto writer = [&](char fill) {
        const std::string content(kSize, fill);
        for (int i = 0; i < kWrites; ++i) {
            if (!sysWriteFileReplacing(target, content.data(), content.size())) ++failedWrites;
            std::vector<uint8_t> bytes;
            if (!sysReadFile(target, bytes)) continue;
            // A short file or a mixture of 'a' and 'b' fails this test.
            const bool whole = bytes.size() == kSize &&
                               std::all_of(bytes.begin(), bytes.end(), [&](uint8_t b) { return b == bytes.front(); });
            if (!whole) ++brokenReads;
        }
    };
    std::thread first(writer, 'a');
    std::thread second(writer, 'b');
    first.join();
    second.join();
    EXPECT_EQ(failedWrites, 0);
    EXPECT_EQ(brokenReads, 0);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
}

TEST(Files, ReplacingWriteIntoAMissingFolderFails)
{
    TempFolder dir;
    EXPECT_FALSE(sysWriteFileReplacing(dir / "missing/pack_v2.ini", "x", 1));
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

TEST(Files, ReadFileGivesTheWholeFileOrFails)
{
    TempFolder dir;
    std::string big(200000, 'a');
    // The zero byte would cut the content short if it were handled as a C string.
    big[123456] = '\0';
    dir.write("big.bin", big);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(sysReadFile(dir / "big.bin", bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), big);
    EXPECT_FALSE(sysReadFile(dir / "absent.bin", bytes));
    // The vector still held the 200000 bytes of the first read, so the failed read must have
    // emptied it.
    EXPECT_TRUE(bytes.empty());
}
