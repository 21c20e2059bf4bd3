// The entries of an archive file read straight from its directory, for tests and tools
// that take the generated pack apart.
#pragma once
#include "platform/gob.h"
#include "tools/pack/pack_file.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// The entries of an archive file, in its order; empty when it cannot be read.
inline std::vector<PackFile> archiveEntries(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto u32 = [&](size_t at) {
        uint32_t v = 0;
        std::memcpy(&v, bytes.data() + at, sizeof v);
        return v;
    };
    std::vector<PackFile> files;
    if (bytes.size() < kGobHeaderSize) return files;
    const size_t count = u32(4);
    for (size_t i = 0; i < count; ++i) {
        const size_t record = kGobHeaderSize + i * kGobEntrySize;
        if (record + kGobEntrySize > bytes.size()) break;
        const size_t offset = u32(record);
        const size_t size = u32(record + 4);
        if (offset + size > bytes.size()) break;
        const char* name = reinterpret_cast<const char*>(bytes.data() + record + 8);
        files.push_back({std::string(name, strnlen(name, kGobNameSize)),
                         std::vector<uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                                              bytes.begin() + static_cast<std::ptrdiff_t>(offset + size))});
    }
    return files;
}
