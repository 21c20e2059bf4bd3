// Writing the pack into its folder: files are replaced only when their bytes change, and
// encoded media carry a stamp of the parameters they were made from.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace pack {

// Writes `bytes` to `path` (creating its folders) unless the file already holds exactly them;
// writes go to a temporary file renamed into place. False when the file cannot be written.
bool writeIfChanged(const std::string& path, const std::vector<uint8_t>& bytes);

// Whether `output` exists and was made from `recipe` (its stamp matches).
bool upToDate(const std::string& output, const std::string& recipe);
// Records that `output` was made from `recipe`.
bool stamp(const std::string& output, const std::string& recipe);

// Runs a shell command line; true when it exits with 0.
bool run(const std::string& command);
// A path quoted for the shell.
std::string shellQuoted(const std::string& path);

} // namespace pack
