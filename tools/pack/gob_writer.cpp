/*
 * Packs named byte blocks into one archive: header, a directory of fixed-size records, then the
 * data back to back. gobBuild checks names and total size before it builds anything, so bad input
 * throws before gobWriteFile touches the target.
 */
#include "tools/pack/gob_writer.h"

#include "platform/gob.h"
#include "platform/sys/files.h"

#include <cstring>
#include <limits>
#include <stdexcept>

namespace {

// Lowest byte first: 0x12345678 is stored as 78 56 34 12.
void putLe32(uint8_t* out, uint64_t value)
{
    for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(value >> (8 * i));
}

void checkName(const std::string& name)
{
    if (name.empty() || name.size() >= kGobNameSize || name.find('\0') != std::string::npos) {
        throw std::invalid_argument("archive entry name does not fit: \"" + name + "\"");
    }
}

} // namespace

std::vector<uint8_t> gobBuild(const std::vector<PackFile>& files)
{
    if (files.empty()) throw std::invalid_argument("an archive needs at least one entry");
    uint64_t total = kGobHeaderSize + kGobEntrySize * files.size();
    for (const PackFile& file : files) {
        checkName(file.name);
        total += file.data.size();
    }
    if (total > std::numeric_limits<uint32_t>::max()) throw std::invalid_argument("archive larger than 4 GiB");

    // Zero filled, so each name ends in a zero byte, which checkName leaves room for.
    std::vector<uint8_t> out(kGobHeaderSize + kGobEntrySize * files.size(), 0);
    out.reserve(total);
    std::memcpy(out.data(), "GOB\0", 4);
    putLe32(out.data() + 4, files.size());
    for (size_t i = 0; i < files.size(); ++i) {
        uint8_t* record = out.data() + kGobHeaderSize + kGobEntrySize * i;
        // The data is appended below, so the current size is its offset; this has to come before
        // the insert.
        putLe32(record, out.size());
        putLe32(record + 4, files[i].data.size());
        std::memcpy(record + 8, files[i].name.data(), files[i].name.size());
        out.insert(out.end(), files[i].data.begin(), files[i].data.end());
    }
    return out;
}

bool gobWriteFile(const std::string& path, const std::vector<PackFile>& files)
{
    const std::vector<uint8_t> bytes = gobBuild(files);
    return sysWriteFileReplacing(path, bytes.data(), bytes.size());
}
