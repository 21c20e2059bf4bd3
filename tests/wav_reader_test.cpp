/*
 * Builds WAVE files in memory byte by byte and checks what CWaveFile makes of them: the format
 * record, the samples, and the refusal of files whose shape or sizes do not fit. The helpers nest:
 * numbers go into chunks, and chunks go under one RIFF header. Many tests then change a size or a
 * byte of a good file. A reader must be opened before it can read, reads on from where it stopped,
 * and starts again after a rewind. The last test opens sounds through the global archive.
 */
#include "platform/wav_reader.h"

#include "platform/gob.h"
#include "tests/harness/temp_folder.h"
#include "tools/pack/gob_writer.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<uint8_t>;

// Lowest byte first, as RIFF wants it: 22050 is 0x5622 and becomes 22 56 00 00 in four bytes.
void appendLe(Bytes& out, uint32_t value, int size)
{
    for (int i = 0; i < size; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// The stated size is separate from the data, so a test can make the header claim more than the
// chunk holds.
Bytes chunk(const char* id, const Bytes& data, uint32_t statedSize)
{
    Bytes out(id, id + 4);
    appendLe(out, statedSize, 4);
    out.insert(out.end(), data.begin(), data.end());
    // Chunks start at even offsets; the pad byte is not part of the stated size.
    if (data.size() % 2) out.push_back(0);
    return out;
}

Bytes chunk(const char* id, const Bytes& data)
{
    return chunk(id, data, static_cast<uint32_t>(data.size()));
}

// A "fmt " chunk: the PCM record, then for other tags the extra count and bytes.
Bytes fmtChunk(uint16_t tag, const Bytes& extra = {}, uint32_t recordSize = 16)
{
    Bytes record;
    appendLe(record, tag, 2);
    appendLe(record, 2, 2);     // channels
    appendLe(record, 22050, 4); // samples per second
    appendLe(record, 88200, 4); // bytes per second
    appendLe(record, 4, 2);     // block align
    appendLe(record, 16, 2);    // bits per sample
    // Leaves the usual 16 bytes as they are; with 14 it cuts off the bits per sample.
    record.resize(recordSize);
    if (tag != 1) {
        appendLe(record, static_cast<uint32_t>(extra.size()), 2);
        record.insert(record.end(), extra.begin(), extra.end());
    }
    return chunk("fmt ", record);
}

Bytes riff(const std::vector<Bytes>& chunks, const char* form = "WAVE")
{
    Bytes body(form, form + 4);
    for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
    Bytes out = {'R', 'I', 'F', 'F'};
    // The RIFF size covers the form type and the chunks but not the 8 bytes of id and size.
    appendLe(out, static_cast<uint32_t>(body.size()), 4);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

const Bytes kSamples = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

Bytes readAll(CWaveFile& wave, uint32_t count)
{
    // Four spare bytes of 0xEE, a value not among the samples, so the byte after the reported end
    // reveals a read that wrote too much.
    Bytes buffer(count + 4, 0xEE);
    uint32_t got = 12345;
    EXPECT_TRUE(wave.read(buffer.data(), count, &got));
    EXPECT_EQ(buffer[got], 0xEE) << "wrote past what it reported";
    buffer.resize(got);
    return buffer;
}

} // namespace

TEST(WavReader, ReadsPcmFormatAndSamples)
{
    CWaveFile wave;
    ASSERT_TRUE(wave.openBytes(riff({fmtChunk(1), chunk("data", kSamples)})));
    const WaveFormat* format = wave.format();
    ASSERT_TRUE(format);
    EXPECT_EQ(format->formatTag, 1);
    EXPECT_EQ(format->channels, 2);
    EXPECT_EQ(format->samplesPerSecond, 22050u);
    EXPECT_EQ(format->averageBytesPerSecond, 88200u);
    EXPECT_EQ(format->blockAlign, 4);
    EXPECT_EQ(format->bitsPerSample, 16);
    EXPECT_EQ(format->extraSize, 0);
    EXPECT_EQ(wave.getSize(), kSamples.size());
    EXPECT_EQ(readAll(wave, 5), Bytes(kSamples.begin(), kSamples.begin() + 5));
    // 5 of 12 bytes are gone, so a request for 100 gives the remaining 7. The next one succeeds
    // with 0 bytes: the end of the data is no failure.
    EXPECT_EQ(readAll(wave, 100), Bytes(kSamples.begin() + 5, kSamples.end())) << "only what the chunk holds";
    EXPECT_TRUE(readAll(wave, 100).empty());
    ASSERT_TRUE(wave.rewind());
    EXPECT_EQ(readAll(wave, 100), kSamples);
}

TEST(WavReader, FindsChunksInAnyOrderAndSkipsOthers)
{
    // If the pad byte were not skipped, the next chunk header would be read one byte too early.
    const Bytes odd = {9, 8, 7}; // padded to even length
    for (const Bytes& file : {riff({chunk("data", kSamples), fmtChunk(1)}),
                              riff({fmtChunk(1), chunk("LIST", odd), chunk("data", kSamples)}),
                              riff({chunk("junk", odd), chunk("data", kSamples), chunk("LIST", {}), fmtChunk(1)})}) {
        CWaveFile wave;
        ASSERT_TRUE(wave.openBytes(file));
        EXPECT_EQ(wave.format()->bitsPerSample, 16);
        EXPECT_EQ(readAll(wave, 100), kSamples);
    }
}

TEST(WavReader, KeepsTheExtraBytesOfOtherFormats)
{
    CWaveFile wave;
    ASSERT_TRUE(wave.openBytes(riff({fmtChunk(2, {0xAA, 0xBB, 0xCC}), chunk("data", kSamples)})));
    EXPECT_EQ(wave.format()->formatTag, 2);
    EXPECT_EQ(wave.format()->extraSize, 3);
    EXPECT_EQ(wave.format()->extra, (Bytes{0xAA, 0xBB, 0xCC}));
}

TEST(WavReader, RefusesFilesOfAnotherShape)
{
    Bytes floatWithoutExtraCount = fmtChunk(1);
    // Offset 8 is the low byte of the format tag, after the id and the size.
    floatWithoutExtraCount[8] = 3; // a 16-byte record of a format that needs the extra count
    const std::pair<const char*, Bytes> cases[] = {
        {"empty", {}},
        {"no RIFF", Bytes{'R', 'I', 'F', 'X', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}},
        {"another form type", riff({fmtChunk(1), chunk("data", kSamples)}, "AVI ")},
        {"fmt of 14 bytes", riff({fmtChunk(1, {}, 14), chunk("data", kSamples)})},
        {"no fmt", riff({chunk("data", kSamples)})},
        {"no data", riff({fmtChunk(1)})},
        {"extra count missing", riff({floatWithoutExtraCount, chunk("data", kSamples)})},
    };
    for (const auto& [what, bytes] : cases) {
        CWaveFile wave;
        EXPECT_FALSE(wave.openBytes(bytes)) << what;
    }
}

TEST(WavReader, ChunkSizesThatWrapOrRunPastTheFileAreRefused)
{
    // 0xFFFFFFF9 plus the 8 header bytes is 1 in 32 bits, so a wrapped position would hardly move
    // instead of passing the file's end.
    Bytes wrapping = riff({fmtChunk(1), chunk("LIST", {1, 2}, 0xFFFFFFF9u), chunk("data", kSamples)});
    Bytes dataTooLong = riff({fmtChunk(1), chunk("data", kSamples, 0x7FFFFFFFu)});
    Bytes fmtTooLong = riff({chunk("fmt ", Bytes(16, 0), 0xFFFFFFFFu), chunk("data", kSamples)});
    Bytes extraTooLong = riff({fmtChunk(3, {1, 2}), chunk("data", kSamples)});
    // 12 bytes of RIFF header, 8 of chunk header and the 16-byte record come before the extra
    // count.
    extraTooLong[12 + 8 + 16] = 0xFF; // extra count 255 in a chunk that holds 2
    Bytes cut = riff({fmtChunk(1), chunk("data", kSamples)});
    cut.resize(cut.size() - 3);
    for (const Bytes& bytes : {wrapping, dataTooLong, fmtTooLong, extraTooLong, cut}) {
        CWaveFile wave;
        EXPECT_FALSE(wave.openBytes(bytes));
        uint8_t buffer[4];
        uint32_t got = 0;
        // A refused file must not leave the reader half open.
        EXPECT_FALSE(wave.read(buffer, sizeof buffer, &got));
    }
}

TEST(WavReader, ChunksEndWithTheRiffChunk)
{
    Bytes file = riff({fmtChunk(1)});
    const Bytes data = chunk("data", kSamples);
    file.insert(file.end(), data.begin(), data.end()); // outside the RIFF chunk
    CWaveFile wave;
    EXPECT_FALSE(wave.openBytes(file));

    Bytes overstated = riff({fmtChunk(1), chunk("data", kSamples)});
    // The true size is 4 + 24 + 20 = 48; this makes it 255.
    overstated[4] = 0xFF; // RIFF claims more than the file holds: the file's end counts
    EXPECT_TRUE(wave.openBytes(overstated));
    EXPECT_EQ(readAll(wave, 100), kSamples);
}

TEST(WavReader, CallsWithoutAnOpenFileOrBuffersFail)
{
    CWaveFile wave;
    uint8_t buffer[4];
    uint32_t got = 0;
    EXPECT_FALSE(wave.read(buffer, 4, &got));
    EXPECT_FALSE(wave.rewind());
    EXPECT_EQ(wave.format(), nullptr);
    ASSERT_TRUE(wave.openBytes(riff({fmtChunk(1), chunk("data", kSamples)})));
    EXPECT_FALSE(wave.read(nullptr, 4, &got));
    EXPECT_FALSE(wave.read(buffer, 4, nullptr));
    EXPECT_TRUE(wave.close());
    EXPECT_FALSE(wave.read(buffer, 4, &got));
}

TEST(WavReader, OpensSoundsFromTheArchive)
{
    TempFolder dir;
    const std::string path = dir / "Kestrane.gob";
    ASSERT_TRUE(gobWriteFile(
        path, {{"sounds\\bal1.wav", riff({fmtChunk(1), chunk("data", kSamples)})}, {"sounds\\empty.wav", {}}}));
    g_gobArchive = gobOpen(path.c_str());
    CWaveFile wave;
    // Stored in lower case and asked for in upper case: names match without regard to case.
    EXPECT_TRUE(wave.open("sounds\\BAL1.wav", CWaveFile::kModeRead));
    EXPECT_EQ(wave.getSize(), kSamples.size());
    EXPECT_FALSE(wave.open("sounds\\bal1.wav", 2)) << "reading is the only mode";
    // An entry without bytes fails just like a missing one.
    EXPECT_FALSE(wave.open("sounds\\empty.wav", CWaveFile::kModeRead));
    EXPECT_FALSE(wave.open("sounds\\missing.wav", CWaveFile::kModeRead));
    gobClose(g_gobArchive);
}
