#include "platform/gob.h"

#include "platform/sys/files.h"
#include "platform/utilities.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

struct GobArchive {
    FILE* file; // nullptr once a damaged header closed it
    uint64_t fileSize;
};

GobArchive* g_gobArchive = nullptr;

namespace {

// Directory records read per call while searching.
constexpr size_t kRecordsPerRead = 32;

uint32_t readLe32(const uint8_t* bytes)
{
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

bool readExactly(FILE* file, void* buffer, size_t count)
{
    return std::fread(buffer, 1, count, file) == count;
}

// Reads the header from the start of the file: its entry count, or 0 when the magic is wrong,
// the header is short or it counts no entry. Leaves the position at the first record.
uint32_t readHeaderCount(FILE* file)
{
    uint8_t header[kGobHeaderSize];
    if (std::fseek(file, 0, SEEK_SET) != 0 || !readExactly(file, header, sizeof header)) return 0;
    return std::memcmp(header, "GOB\0", 4) == 0 ? readLe32(header + 4) : 0;
}

// A stored name matches when it holds a zero byte within its 260 bytes and equals `name`
// up to it without regard to the case of A..Z.
bool nameMatches(const uint8_t* stored, std::string_view name)
{
    const void* end = std::memchr(stored, 0, kGobNameSize);
    if (!end) return false;
    const size_t length = static_cast<size_t>(static_cast<const uint8_t*>(end) - stored);
    return equalIgnoringAsciiCase(std::string_view(reinterpret_cast<const char*>(stored), length), name);
}

uint64_t sizeOfFile(FILE* file)
{
    if (std::fseek(file, 0, SEEK_END) != 0) return 0;
    const long size = std::ftell(file);
    return size < 0 ? 0 : static_cast<uint64_t>(size);
}

// Positions the archive at the data of a matching record; nullptr when the data would run
// past the end of the file.
GobArchive* positionAtEntry(GobArchive* archive, const uint8_t* record, uint32_t* size)
{
    const uint64_t offset = readLe32(record), dataSize = readLe32(record + 4);
    if (offset + dataSize > archive->fileSize) return nullptr;
    if (std::fseek(archive->file, static_cast<long>(offset), SEEK_SET) != 0) return nullptr;
    if (size) *size = static_cast<uint32_t>(dataSize);
    return archive;
}

void closeFile(GobArchive* archive)
{
    if (archive->file) std::fclose(archive->file);
    archive->file = nullptr;
}

} // namespace

GobArchive* gobOpen(const char* path)
{
    if (!path) return nullptr;
    FILE* file = sysOpenFile(path, "rb");
    if (!file) return nullptr;
    // Unbuffered: every lookup sees the file as it is now, and reads go straight into the
    // callers' buffers.
    std::setvbuf(file, nullptr, _IONBF, 0);
    const uint64_t fileSize = sizeOfFile(file);
    if (readHeaderCount(file) == 0) {
        std::fclose(file);
        return nullptr;
    }
    return new GobArchive{file, fileSize};
}

GobArchive* gobLoadFile(GobArchive* archive, const char* name, uint32_t* size)
{
    if (!archive || !archive->file || !name || name[0] == '\0') return nullptr;
    const uint32_t count = readHeaderCount(archive->file);
    if (count == 0) {
        closeFile(archive);
        return nullptr;
    }
    const std::string_view wanted(name);
    uint8_t records[kRecordsPerRead][kGobEntrySize];
    for (uint32_t left = count; left > 0;) {
        const size_t asked = std::min<size_t>(left, kRecordsPerRead);
        const size_t got = std::fread(records, kGobEntrySize, asked, archive->file);
        for (size_t i = 0; i < got; ++i) {
            if (nameMatches(records[i] + 8, wanted)) return positionAtEntry(archive, records[i], size);
        }
        if (got < asked) break;
        left -= static_cast<uint32_t>(got);
    }
    return nullptr;
}

size_t gobRead(GobArchive* archive, void* buffer, size_t count)
{
    if (!archive || !archive->file || !buffer) return 0;
    return std::fread(buffer, 1, count, archive->file);
}

void gobClose(GobArchive*& archive)
{
    if (!archive) return;
    closeFile(archive);
    delete archive;
    archive = nullptr;
}

bool gobReadEntry(GobArchive* archive, const char* name, std::vector<uint8_t>& bytes)
{
    bytes.clear();
    uint32_t size = 0;
    if (!gobLoadFile(archive, name, &size) || size == 0) return false;
    bytes.resize(size);
    if (gobRead(archive, bytes.data(), size) != size) {
        bytes.clear();
        return false;
    }
    return true;
}

bool gobReadEntry(const char* name, std::vector<uint8_t>& bytes)
{
    return gobReadEntry(g_gobArchive, name, bytes);
}
