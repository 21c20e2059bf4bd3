// The resource archive "Kestrane.gob": a header ("GOB\0", entry count), a directory of
// 268-byte records (data offset, data size, 260-byte name) and the entries' data.
// All integers are unsigned 32-bit little-endian.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

constexpr size_t kGobHeaderSize = 8;
constexpr size_t kGobEntrySize = 268;
constexpr size_t kGobNameSize = 260;

// An open archive: one file with one shared position, which belongs to whichever loader
// looked an entry up last.
struct GobArchive;

// The archive of the whole run; nullptr when opening it failed.
extern GobArchive* g_gobArchive;

// Opens the archive and checks its header (magic "GOB\0", at least one entry);
// nullptr when the file is missing or its header is wrong.
GobArchive* gobOpen(const char* path);

// Finds the entry `name` (compared without regard to the case of A..Z; the first match wins),
// positions the archive at the entry's first byte and stores its size through `size` when given.
// Returns the archive, or nullptr for a null or closed archive, an empty name, a missing entry
// or one that runs past the end of the file. A header found damaged closes the archive for good.
GobArchive* gobLoadFile(GobArchive* archive, const char* name, uint32_t* size);

// Reads up to `count` bytes at the archive's position; returns how many were read.
size_t gobRead(GobArchive* archive, void* buffer, size_t count);

// Closes and frees the archive and nulls the caller's pointer; nullptr does nothing.
void gobClose(GobArchive*& archive);

// The loaders' shared step: looks `name` up and reads the whole entry into `bytes` (exactly
// its size). False for a missing entry, an entry of size 0 or a short read.
bool gobReadEntry(GobArchive* archive, const char* name, std::vector<uint8_t>& bytes);
// The same on g_gobArchive.
bool gobReadEntry(const char* name, std::vector<uint8_t>& bytes);
