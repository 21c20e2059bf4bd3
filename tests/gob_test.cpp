/*
 * Checks the archive reader on archives that gobBuild makes in memory and the fixture writes to a
 * temporary folder, some of them altered first to break a rule of the format. The fixture owns at
 * most one open archive: open() replaces it and TearDown closes it. gobLoadFile finds an entry and
 * leaves the archive positioned on its data for gobRead, while gobReadEntry delivers the whole
 * content in one call. The last tests check the writer's own layout and limits.
 */
#include "platform/gob.h"

#include "tests/harness/temp_folder.h"
#include "tools/pack/gob_writer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

namespace {

std::vector<uint8_t> bytesOf(const std::string& text)
{
    return {text.begin(), text.end()};
}

// Stores the value low byte first, the order the archive header and records use: 0xFFFFFFF0
// becomes F0 FF FF FF. The four bytes must already exist, as nothing is appended.
void putLe32(std::vector<uint8_t>& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// Byte position of a directory record, which holds the data offset at +0, the size at +4 and the
// name at +8. Passing the number of entries gives the first byte after the directory, where the
// data starts.
size_t recordAt(size_t index)
{
    return kGobHeaderSize + kGobEntrySize * index;
}

class GobTest : public ::testing::Test {
protected:
    void TearDown() override { gobClose(archive); }

    // Writes the archive bytes and opens them.
    GobArchive* open(const std::vector<uint8_t>& bytes)
    {
        gobClose(archive);
        archive = gobOpen(dir.write("Kestrane.gob", bytes).c_str());
        return archive;
    }

    // Gives "<missing>" for every refusal, so an entry that exists but is empty reads the same as
    // one that is absent.
    std::string readEntry(const char* name)
    {
        std::vector<uint8_t> bytes;
        return gobReadEntry(archive, name, bytes) ? std::string(bytes.begin(), bytes.end()) : "<missing>";
    }

    TempFolder dir;
    GobArchive* archive = nullptr;
    // The order matters: tests patch records 0 to 2 by index, and "mg.PNG" must come after
    // "MG.png" to show which duplicate wins.
    const std::vector<PackFile> files = {
        {"MG.png", bytesOf("picture")},
        {"sounds\\bal1.wav", bytesOf("RIFF sound")},
        {"level\\lv1u.dat", bytesOf("level one")},
        {"mg.PNG", bytesOf("second of that name")},
        {"empty.txt", {}},
    };
};

} // namespace

TEST_F(GobTest, FindsEntriesWithoutRegardToCaseFirstMatchWinning)
{
    ASSERT_TRUE(open(gobBuild(files)));
    uint32_t size = 0;
    EXPECT_EQ(gobLoadFile(archive, "SOUNDS\\BAL1.WAV", &size), archive);
    EXPECT_EQ(size, 10u);
    EXPECT_EQ(readEntry("Sounds\\Bal1.wav"), "RIFF sound");
    EXPECT_EQ(readEntry("mg.png"), "picture");
    EXPECT_EQ(readEntry("level\\LV1U.dat"), "level one");
}

TEST_F(GobTest, MissingNamesAndBadArgumentsFindNothing)
{
    ASSERT_TRUE(open(gobBuild(files)));
    uint32_t size = 77;
    // The names miss by the slash direction, the folder, a trailing space, the extension, or
    // having no text at all. The cast gives the list a single element type, which a bare nullptr
    // would prevent.
    for (const char* name : {"sounds/bal1.wav", "bal1.wav", "MG.png ", "MG", "", static_cast<const char*>(nullptr)}) {
        EXPECT_EQ(gobLoadFile(archive, name, &size), nullptr) << (name ? name : "null");
    }
    EXPECT_EQ(size, 77u) << "a failed lookup stores no size";
    EXPECT_EQ(gobLoadFile(nullptr, "MG.png", &size), nullptr);
    EXPECT_EQ(gobLoadFile(archive, "MG.png", nullptr), archive) << "the size pointer is optional";
}

TEST_F(GobTest, ASecondLookupTakesThePosition)
{
    ASSERT_TRUE(open(gobBuild(files)));
    // An archive has one read position, so the second lookup moves it off the picture; the nine
    // bytes read are exactly the level's text, without a terminator.
    ASSERT_TRUE(gobLoadFile(archive, "MG.png", nullptr));
    ASSERT_TRUE(gobLoadFile(archive, "level\\lv1u.dat", nullptr));
    char buffer[9];
    ASSERT_EQ(gobRead(archive, buffer, sizeof buffer), sizeof buffer);
    EXPECT_EQ(std::string(buffer, sizeof buffer), "level one");
}

TEST_F(GobTest, ReadEntryRefusesAnEmptyEntry)
{
    ASSERT_TRUE(open(gobBuild(files)));
    uint32_t size = 1;
    EXPECT_TRUE(gobLoadFile(archive, "empty.txt", &size));
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(readEntry("empty.txt"), "<missing>");
}

TEST_F(GobTest, ReadEntryOnTheGlobalArchive)
{
    ASSERT_TRUE(open(gobBuild(files)));
    std::vector<uint8_t> bytes;
    EXPECT_FALSE(gobReadEntry("MG.png", bytes)) << "no archive open yet";
    g_gobArchive = archive;
    EXPECT_TRUE(gobReadEntry("MG.png", bytes));
    EXPECT_EQ(bytes, bytesOf("picture"));
    // TearDown closes the archive through the fixture's pointer and would leave this one dangling.
    g_gobArchive = nullptr;
}

TEST_F(GobTest, OpenRefusesBadHeaders)
{
    const std::vector<uint8_t> good = gobBuild(files);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases = {{"empty file", {}}, {"truncated header", {good.begin(), good.begin() + 7}}};
    Case zeroCount{"count 0", good};
    putLe32(zeroCount.bytes, 4, 0);
    cases.push_back(zeroCount);
    for (uint8_t fourth : {uint8_t{' '}, uint8_t{'!'}}) {
        Case magic{"GOB followed by another byte", good};
        magic.bytes[3] = fourth;
        cases.push_back(magic);
    }
    Case lower{"lower-case magic", good};
    lower.bytes[0] = 'g';
    cases.push_back(lower);
    for (const Case& c : cases) EXPECT_EQ(open(c.bytes), nullptr) << c.what;
    EXPECT_EQ(gobOpen((dir / "absent.gob").c_str()), nullptr);
    EXPECT_EQ(gobOpen(nullptr), nullptr);
}

TEST_F(GobTest, CountLargerThanTheDirectoryStopsAtTheEndOfTheFile)
{
    std::vector<uint8_t> bytes = gobBuild(files);
    // Only five records exist. A sixth would start in the 45 bytes of data and run past the end of
    // the file, so a search for an unknown name has to stop there.
    putLe32(bytes, 4, 0xFFFFFFFFu);
    ASSERT_TRUE(open(bytes));
    EXPECT_EQ(readEntry("empty.txt"), "<missing>");
    EXPECT_EQ(gobLoadFile(archive, "not there", nullptr), nullptr);
    EXPECT_EQ(readEntry("level\\lv1u.dat"), "level one");
}

TEST_F(GobTest, DirectoryCutInsideARecordFindsOnlyTheWholeRecords)
{
    std::vector<uint8_t> bytes = gobBuild(files);
    bytes.resize(recordAt(1) + 100);
    ASSERT_TRUE(open(bytes));
    EXPECT_EQ(gobLoadFile(archive, "sounds\\bal1.wav", nullptr), nullptr);
    EXPECT_EQ(gobLoadFile(archive, "level\\lv1u.dat", nullptr), nullptr);
    EXPECT_EQ(readEntry("MG.png"), "<missing>") << "its data was cut away too";
}

TEST_F(GobTest, EntriesRunningPastTheEndAreMissing)
{
    std::vector<uint8_t> bytes = gobBuild(files);
    // Offset plus 0xFFFFFFF0 wraps to offset minus 16, a position inside the file, so a bounds
    // check done in 32 bits would accept this entry.
    putLe32(bytes, recordAt(0) + 4, 0xFFFFFFF0u);                         // MG.png: size wraps offset + size in 32 bits
    putLe32(bytes, recordAt(1), static_cast<uint32_t>(bytes.size()) - 5); // the sound: 10 bytes from 5 before the end
    putLe32(bytes, recordAt(2), 0xFFFFFFFFu);                             // the level: offset far beyond the file
    ASSERT_TRUE(open(bytes));
    for (const char* name : {"MG.png", "sounds\\bal1.wav", "level\\lv1u.dat"}) {
        EXPECT_EQ(gobLoadFile(archive, name, nullptr), nullptr) << name;
        EXPECT_EQ(readEntry(name), "<missing>") << name;
    }
}

TEST_F(GobTest, EntryEndingExactlyAtTheEndOfTheFileIsFound)
{
    const std::vector<PackFile> one = {{"last.bin", bytesOf("tail")}};
    ASSERT_TRUE(open(gobBuild(one)));
    EXPECT_EQ(readEntry("last.bin"), "tail");
}

TEST_F(GobTest, NameWithoutTerminatorMatchesNothing)
{
    std::vector<uint8_t> bytes = gobBuild(files);
    const size_t name = recordAt(0) + 8;
    std::memset(bytes.data() + name, 'A', kGobNameSize); // 260 letters, no zero byte
    ASSERT_TRUE(open(bytes));
    // The 260-letter name equals the whole field and would match if the comparison did not also
    // ask for a terminator; the other two are a name running past the field and a shorter prefix.
    const std::string full(kGobNameSize, 'A');
    const std::string longer = full + "MG.png";
    for (const std::string& asked : {full, longer, full.substr(0, 259)}) {
        EXPECT_EQ(gobLoadFile(archive, asked.c_str(), nullptr), nullptr) << asked.size();
    }
    EXPECT_EQ(readEntry("sounds\\bal1.wav"), "RIFF sound") << "later records still serve";
}

TEST_F(GobTest, HeaderDamagedAfterOpeningClosesTheArchiveForGood)
{
    ASSERT_TRUE(open(gobBuild(files)));
    std::vector<uint8_t> damaged = gobBuild(files);
    damaged[0] = 'X';
    dir.write("Kestrane.gob", damaged); // same file, rewritten in place
    // The lookup notices the damage although opening succeeded, and from then on the archive
    // refuses lookups even with the good file back.
    EXPECT_EQ(gobLoadFile(archive, "MG.png", nullptr), nullptr);
    dir.write("Kestrane.gob", gobBuild(files));
    EXPECT_EQ(gobLoadFile(archive, "MG.png", nullptr), nullptr) << "a closed archive stays closed";
    gobClose(archive);
    EXPECT_EQ(archive, nullptr);
    gobClose(archive); // closing again does nothing
}

TEST(GobWriter, LaysOutHeaderDirectoryAndData)
{
    const std::vector<uint8_t> bytes = gobBuild({{"a\\b.txt", bytesOf("xyz")}, {"c", bytesOf("12")}});
    ASSERT_EQ(bytes.size(), kGobHeaderSize + 2 * kGobEntrySize + 5);
    EXPECT_EQ(std::memcmp(bytes.data(), "GOB\0\x02\0\0\0", 8), 0);
    const uint8_t* first = bytes.data() + recordAt(0);
    const uint32_t dataStart = static_cast<uint32_t>(recordAt(2));
    EXPECT_EQ(first[0] | first[1] << 8, static_cast<int>(dataStart));
    EXPECT_EQ(first[4], 3);
    EXPECT_STREQ(reinterpret_cast<const char*>(first + 8), "a\\b.txt");
    EXPECT_EQ(std::string(bytes.begin() + dataStart, bytes.end()), "xyz12");
}

// A name needs room for its zero byte within kGobNameSize: 260 letters are refused and 259
// accepted. An empty list is refused too, matching the reader, which rejects a count of 0.
TEST(GobWriter, RefusesWhatTheFormatCannotHold)
{
    EXPECT_THROW(gobBuild({}), std::invalid_argument);
    EXPECT_THROW(gobBuild({{"", bytesOf("x")}}), std::invalid_argument);
    EXPECT_THROW(gobBuild({{std::string(kGobNameSize, 'n'), bytesOf("x")}}), std::invalid_argument);
    EXPECT_NO_THROW(gobBuild({{std::string(kGobNameSize - 1, 'n'), bytesOf("x")}}));
}

TEST(GobWriter, WrittenFileOpensAndServesItsEntries)
{
    TempFolder dir;
    const std::string name = std::string(kGobNameSize - 1, 'n');
    ASSERT_TRUE(gobWriteFile(dir / "out.gob", {{"x.dat", bytesOf("1")}, {name, bytesOf("longest name")}}));
    GobArchive* archive = gobOpen((dir / "out.gob").c_str());
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(gobReadEntry(archive, name.c_str(), bytes));
    EXPECT_EQ(bytes, bytesOf("longest name"));
    gobClose(archive);
    // A folder that does not exist is reported by the return value, not by an exception.
    EXPECT_FALSE(gobWriteFile(dir / "no/such/folder.gob", {{"x.dat", bytesOf("1")}}));
}
