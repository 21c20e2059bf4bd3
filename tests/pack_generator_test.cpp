// The generator as the build runs it: deterministic output, and nothing rewritten when the
// pack is up to date.
#include "tests/harness/temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace {

namespace fs = std::filesystem;

// The parent of this folder also holds the kestranes-pack program that runPack starts.
const fs::path kBuiltData = KESTRANES_TEST_DATA;

int runPack(const std::string& outDir)
{
    // Single quotes keep a path with spaces as one shell argument. KESTRANES_SOURCE_DIR must be a
    // string literal, since it is joined to its neighbours at compile time.
    const std::string command = "'" + (kBuiltData.parent_path() / "kestranes-pack").string() +
                                "' '" KESTRANES_SOURCE_DIR "/content' '" + outDir + "' > /dev/null";
    return std::system(command.c_str());
}

// Every file below `dir` but the build's own stamp, by relative path.
std::map<std::string, fs::path> filesBelow(const fs::path& dir)
{
    // Relative names as keys let two trees with different roots be compared entry by entry.
    std::map<std::string, fs::path> files;
    for (const auto& item : fs::recursive_directory_iterator(dir))
        if (item.is_regular_file() && item.path().filename() != ".pack-stamp")
            files[fs::relative(item.path(), dir).string()] = item.path();
    return files;
}

std::string contentOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

TEST(PackGenerator, AFreshRunGivesTheBuiltPackByteForByteAndASecondRunRewritesNothing)
{
    TempFolder out;
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(runPack(out.path()), 0);
    const double firstRun = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const auto fresh = filesBelow(out.path());
    const auto built = filesBelow(kBuiltData);
    // Equal counts, together with each fresh name being found in the built pack, mean that both
    // folders hold the same set of names.
    ASSERT_EQ(fresh.size(), built.size());
    for (const auto& [name, path] : fresh) {
        ASSERT_TRUE(built.count(name)) << name;
        EXPECT_TRUE(contentOf(path) == contentOf(built.at(name))) << name << " differs between two runs";
    }
    // The times have to be taken before the second run. A file which that run adds has no entry
    // here, so written[name] yields a default time and the comparison fails for it as well.
    std::map<std::string, fs::file_time_type> written;
    for (const auto& [name, path] : fresh) written[name] = fs::last_write_time(path);
    ASSERT_EQ(runPack(out.path()), 0);
    for (const auto& [name, path] : filesBelow(out.path()))
        EXPECT_EQ(fs::last_write_time(path), written[name]) << name << " was written again";
    // The duration is reported with the test result and has no limit to meet.
    RecordProperty("first_run_seconds", std::to_string(firstRun));
}
