// A small archive of real pack entries, damaged: every lookup returns, an entry read is always
// the data its record points at inside the file, and damage elsewhere leaves an entry readable.
#include "platform/gob.h"
#include "tests/damaged_files.h"
#include "tests/harness/temp_folder.h"
#include "tools/pack/gob_writer.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

const char* const kEntries[] = {"level\\lv1u.dat", "DejaVuSansMono.fnt", "sounds\\bal1.wav", "font2.png",
                                "alleSprachenTexte.dif"};
constexpr size_t kEntryCount = std::size(kEntries);

// Record i starts behind the header and i records, so recordAt(i + 1) is also the end of record i
// and recordAt(kEntryCount) the end of the directory.
size_t recordAt(size_t i)
{
    return kGobHeaderSize + i * kGobEntrySize;
}

// Builds the undamaged archive anew for each test; the tests damage copies of it and judge the
// results against files, the data that was packed. A record holds the offset at byte 0, the size
// at 4 and the name from 8.
class DamagedArchive : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : kEntries) files.push_back({name, packEntry(name)});
        archive = gobBuild(files);
    }

    // What each entry reads as from the damaged archive, read through the game's reader.
    std::vector<std::optional<std::vector<uint8_t>>> readAll(const std::vector<uint8_t>& damaged)
    {
        const std::string path = folder.write("Kestrane.gob", damaged);
        GobArchive* opened = gobOpen(path.c_str());
        std::vector<std::optional<std::vector<uint8_t>>> read(kEntryCount);
        // If the archive cannot be opened, every entry stays without a value, which counts as
        // unreadable.
        for (size_t i = 0; opened && i < kEntryCount; ++i) {
            std::vector<uint8_t> bytes;
            if (gobReadEntry(opened, kEntries[i], bytes)) read[i] = bytes;
        }
        gobClose(opened);
        return read;
    }

    // An entry that was read is the data some record of the damaged file points at.
    static void expectDataOfTheFile(const std::vector<uint8_t>& damaged, const std::vector<uint8_t>& bytes,
                                    const std::string& what)
    {
        // An ASSERT here leaves only this helper, not the test that calls it. The search accepts
        // any stretch of the file, because a changed record may point at another entry's bytes or
        // at part of them.
        ASSERT_LE(bytes.size(), damaged.size()) << what;
        ASSERT_FALSE(bytes.empty()) << what;
        ASSERT_NE(std::search(damaged.begin(), damaged.end(), bytes.begin(), bytes.end()), damaged.end()) << what;
    }

    std::vector<PackFile> files;
    std::vector<uint8_t> archive;
    TempFolder folder;
};

TEST_F(DamagedArchive, ACutArchiveServesExactlyTheEntriesStillWhole)
{
    Damage damage(0x60B);
    for (size_t length : damage.cutLengths(archive.size(), 700)) {
        const std::vector<uint8_t> damaged = cut(archive, length);
        const auto read = readAll(damaged);
        for (size_t i = 0; i < kEntryCount; ++i) {
            // Summed in 64 bits from the undamaged archive, as the cut one may lack the record.
            const uint64_t end = uint64_t{le32At(archive, recordAt(i))} + le32At(archive, recordAt(i) + 4);
            // An entry counts as whole when the cut leaves both its complete record and its last
            // data byte.
            const bool whole = length >= recordAt(i + 1) && end <= length;
            ASSERT_EQ(read[i].has_value(), whole) << kEntries[i] << " in an archive cut to " << length;
            if (whole) {
                ASSERT_EQ(*read[i], files[i].data) << kEntries[i] << " cut to " << length;
            }
        }
    }
}

TEST_F(DamagedArchive, HostileOffsetsAndSizesOnlyLoseTheirOwnEntry)
{
    for (size_t i = 0; i < kEntryCount; ++i) {
        for (size_t field : {size_t{0}, size_t{4}}) {
            for (uint32_t value : hostileWords(archive.size())) {
                std::vector<uint8_t> damaged = archive;
                putLe(damaged, recordAt(i) + field, value, 4);
                const std::string what =
                    std::string(kEntries[i]) + (field ? " size " : " offset ") + std::to_string(value);
                const auto read = readAll(damaged);
                for (size_t j = 0; j < kEntryCount; ++j) {
                    if (j != i) {
                        ASSERT_EQ(read[j], files[j].data) << what << ", reading " << kEntries[j];
                    }
                }
                // The damaged entry may be refused or read as other bytes; it fails only if those
                // bytes are empty or not found in the file.
                if (read[i]) expectDataOfTheFile(damaged, *read[i], what);
            }
        }
    }
}

TEST_F(DamagedArchive, ACountOtherThanTheDirectorysServesTheRecordsItCovers)
{
    // Counts above the five records, such as 268 or 0xFFFFFFFF, must still serve all five; a count
    // of 3 serves the entries 0 to 2.
    for (uint32_t count : {0u, 1u, 3u, 0x7FFFFFFFu, 0xFFFFFFFFu, 268u, 1000000u}) {
        std::vector<uint8_t> damaged = archive;
        putLe(damaged, 4, count, 4);
        const auto read = readAll(damaged);
        for (size_t i = 0; i < kEntryCount; ++i) {
            if (i < count) {
                ASSERT_EQ(read[i], files[i].data) << kEntries[i] << " with count " << count;
            } else {
                ASSERT_FALSE(read[i]) << kEntries[i] << " with count " << count;
            }
        }
    }
}

TEST_F(DamagedArchive, NamesWithoutTheirZeroOrDoubledRecordsStayWithinTheFile)
{
    for (size_t i = 0; i < kEntryCount; ++i) {
        std::vector<uint8_t> damaged = archive;
        // Fills the whole name field, leaving no zero to end it. Only this name may be lost; the
        // records around it must still be found.
        std::fill_n(damaged.begin() + static_cast<std::ptrdiff_t>(recordAt(i) + 8), kGobNameSize, 'A');
        const auto read = readAll(damaged);
        for (size_t j = 0; j < kEntryCount; ++j)
            ASSERT_EQ(read[j].has_value(), j != i) << "name " << i << " unterminated";
    }
    // A record copied over the next one: the name is found at its first record, the other is gone.
    for (size_t i = 0; i + 1 < kEntryCount; ++i) {
        std::vector<uint8_t> damaged = archive;
        // Takes record i from the intact archive, so the name of entry i + 1 no longer stands in
        // the directory.
        std::copy_n(archive.begin() + static_cast<std::ptrdiff_t>(recordAt(i)), kGobEntrySize,
                    damaged.begin() + static_cast<std::ptrdiff_t>(recordAt(i + 1)));
        const auto read = readAll(damaged);
        ASSERT_EQ(read[i], files[i].data) << "record " << i << " doubled";
        ASSERT_FALSE(read[i + 1]) << "record " << i << " doubled";
    }
}

TEST_F(DamagedArchive, FlippedDirectoryBytesReadOnlyDataOfTheFile)
{
    Damage damage(0xF11B);
    const size_t directoryEnd = recordAt(kEntryCount);
    for (int round = 0; round < 400; ++round) {
        // The range given for the flips is the header and the records, so the entry data itself
        // stays as packed.
        const std::vector<uint8_t> damaged =
            damage.flipped(archive, 1 + static_cast<int>(damage.below(3)), 0, directoryEnd);
        const auto read = readAll(damaged);
        for (size_t i = 0; i < kEntryCount; ++i) {
            // With the header and its own record unchanged, an entry must read as packed, whatever
            // happened to the other records.
            const bool untouched = std::equal(damaged.begin(), damaged.begin() + kGobHeaderSize, archive.begin()) &&
                                   std::equal(damaged.begin() + static_cast<std::ptrdiff_t>(recordAt(i)),
                                              damaged.begin() + static_cast<std::ptrdiff_t>(recordAt(i + 1)),
                                              archive.begin() + static_cast<std::ptrdiff_t>(recordAt(i)));
            if (untouched) {
                ASSERT_EQ(read[i], files[i].data) << kEntries[i] << ", round " << round;
            }
            // A changed record may still be readable; it is then held only to the weaker rule that
            // its bytes occur in the file.
            if (read[i])
                expectDataOfTheFile(damaged, *read[i], std::string(kEntries[i]) + ", round " + std::to_string(round));
        }
    }
}

} // namespace
