/*
 * Holds a whole WAV file in memory and hands out its sample bytes piece by piece. Opening first
 * reads the format, which also fixes where the RIFF content ends, then rewinds to the data chunk;
 * both steps find their chunk with the same bounded walk. Reads then advance a position and a
 * remaining count, which another rewind sets back. Closing only drops the open flag, so the bytes
 * and the format stay until the next opening.
 */
#include "platform/wav_reader.h"

#include "platform/gob.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

constexpr uint64_t kChunkHeaderSize = 8;
constexpr uint64_t kFirstChunk = 12; // behind "RIFF", its size and "WAVE"
constexpr uint64_t kPcmRecordSize = 16;

struct Chunk {
    uint64_t data; // offset of its first data byte
    uint32_t size;
};

uint16_t readLe16(const uint8_t* bytes)
{
    return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

uint32_t readLe32(const uint8_t* bytes)
{
    return static_cast<uint32_t>(readLe16(bytes)) | static_cast<uint32_t>(readLe16(bytes + 2)) << 16;
}

// Walks the chunks from `start` to `end` for `id`. A chunk running past `end` ends the walk
// with nothing found, as does reaching `end`.
std::optional<Chunk> findChunk(const std::vector<uint8_t>& bytes, uint64_t start, uint64_t end, const char* id)
{
    // Offsets are 64-bit, so adding a 32-bit size cannot wrap; the caller's end must not exceed
    // the bytes.
    for (uint64_t at = start; at + kChunkHeaderSize <= end;) {
        const Chunk chunk{at + kChunkHeaderSize, readLe32(&bytes[at + 4])};
        if (chunk.data + chunk.size > end) return std::nullopt;
        if (std::memcmp(&bytes[at], id, 4) == 0) return chunk;
        // Odd sizes are padded: a chunk at 12 with 5 data bytes has its data at 20 and the next
        // chunk at 26.
        at = chunk.data + chunk.size + (chunk.size & 1u);
    }
    return std::nullopt;
}

} // namespace

bool CWaveFile::open(const char* name, uint32_t mode)
{
    std::vector<uint8_t> bytes;
    if (!gobReadEntry(name, bytes) || mode != kModeRead) return false;
    return openBytes(std::move(bytes));
}

bool CWaveFile::openBytes(std::vector<uint8_t> bytes)
{
    close();
    m_format.reset();
    m_size = 0;
    m_bytes = std::move(bytes);
    m_open = true;
    // readFormat sets m_riffEnd, which bounds the search in rewind, and rewind needs m_open, so
    // this order matters.
    if (!readFormat() || !rewind()) {
        close();
        return false;
    }
    m_size = static_cast<uint32_t>(m_dataLeft);
    return true;
}

bool CWaveFile::readFormat()
{
    m_format.reset();
    if (m_bytes.size() < kFirstChunk || std::memcmp(m_bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(m_bytes.data() + 8, "WAVE", 4) != 0) {
        return false;
    }
    // The stored size counts from byte 8: 36 puts the end at 44, or at the file's end if that
    // comes first.
    m_riffEnd = std::min<uint64_t>(m_bytes.size(), kChunkHeaderSize + uint64_t{readLe32(m_bytes.data() + 4)});
    const std::optional<Chunk> fmt = findChunk(m_bytes, kFirstChunk, m_riffEnd, "fmt ");
    if (!fmt || fmt->size < kPcmRecordSize) return false;

    const uint8_t* record = &m_bytes[fmt->data];
    auto format = std::make_unique<WaveFormat>();
    format->formatTag = readLe16(record);
    format->channels = readLe16(record + 2);
    format->samplesPerSecond = readLe32(record + 4);
    format->averageBytesPerSecond = readLe32(record + 8);
    format->blockAlign = readLe16(record + 12);
    format->bitsPerSample = readLe16(record + 14);
    if (format->formatTag != 1) {
        // The extra bytes must lie inside the chunk.
        if (fmt->size < kPcmRecordSize + 2) return false;
        format->extraSize = readLe16(record + kPcmRecordSize);
        // With 22 extra bytes the chunk needs at least 16 + 2 + 22 = 40.
        if (fmt->size < kPcmRecordSize + 2 + format->extraSize) return false;
        const uint8_t* extra = record + kPcmRecordSize + 2;
        format->extra.assign(extra, extra + format->extraSize);
    }
    m_format = std::move(format);
    return true;
}

bool CWaveFile::rewind()
{
    if (!m_open) return false;
    const std::optional<Chunk> data = findChunk(m_bytes, kFirstChunk, m_riffEnd, "data");
    if (!data) return false;
    m_position = data->data;
    m_dataLeft = data->size;
    return true;
}

bool CWaveFile::read(uint8_t* buffer, uint32_t count, uint32_t* bytesRead)
{
    if (!m_open || !buffer || !bytesRead) return false;
    // At the end of the data n is 0 and the call still succeeds, so callers see the end by
    // *bytesRead.
    const uint64_t n = std::min<uint64_t>(count, m_dataLeft);
    if (n) std::memcpy(buffer, m_bytes.data() + m_position, n);
    m_position += n;
    m_dataLeft -= n;
    *bytesRead = static_cast<uint32_t>(n);
    return true;
}

bool CWaveFile::close()
{
    m_open = false;
    return true;
}
