// Writes the resource archive: header, directory, then each file's data in the order given.
#pragma once
#include "tools/pack/pack_file.h"

#include <string>
#include <vector>

// The archive bytes holding `files`. Throws std::invalid_argument when there is no file, a name
// is empty or does not fit the 260-byte name field with its zero byte, or the archive would
// outgrow 32-bit offsets.
std::vector<uint8_t> gobBuild(const std::vector<PackFile>& files);

// Writes gobBuild(files) to `path`; false when the file cannot be written.
bool gobWriteFile(const std::string& path, const std::vector<PackFile>& files);
