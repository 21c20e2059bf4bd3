// One generated file of the content pack: its name as the game asks for it and its bytes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct PackFile {
    std::string name; // archive entry name with backslashes, or a path relative to the data folder
    std::vector<uint8_t> data;
};
