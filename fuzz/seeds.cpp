// Writes the seed corpora of the fuzz targets from the generated pack: its level files,
// sounds, texts, fonts and small pictures, a small archive of its entries, and the settings
// file and level snapshot of a headless game that played a level on it.
// Usage: kestranes-fuzz-seeds <corpus folder>   (one sub-folder per target)
#include "fuzz/fuzz_support.h"
#include "platform/ini.h"
#include "platform/sys/files.h"
#include "tools/pack/gob_writer.h"
#include "world/game_state.h"
#include "world/level_start.h"
#include "world/snapshot.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;

void writeSeed(const fs::path& folder, std::string name, const std::vector<uint8_t>& bytes)
{
    std::replace(name.begin(), name.end(), '\\', '_');
    fs::create_directories(folder);
    std::ofstream(folder / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::string extensionOf(const std::string& name)
{
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

// Pictures beyond this size only slow a fuzzer down.
constexpr size_t kLargestPicture = 40000;
constexpr size_t kSoundsKept = 24;

void writePackSeeds(const fs::path& corpus, const std::vector<PackFile>& entries)
{
    const std::map<std::string, std::string> targetOf = {
        {"dat", "level"}, {"wav", "wav"}, {"dif", "dif"}, {"fnt", "font"}, {"png", "png"}};
    size_t sounds = 0;
    std::vector<PackFile> smallArchive;
    for (const PackFile& entry : entries) {
        const auto target = targetOf.find(extensionOf(entry.name));
        if (target == targetOf.end()) continue;
        if (target->second == "png" && entry.data.size() > kLargestPicture) continue;
        if (target->second == "wav" && ++sounds > kSoundsKept) continue;
        writeSeed(corpus / target->second, entry.name, entry.data);
        if (entry.data.size() < 8000 && smallArchive.size() < 4) smallArchive.push_back(entry);
    }
    if (!smallArchive.empty()) writeSeed(corpus / "archive", "small.gob", gobBuild(smallArchive));
}

// The settings and the snapshot of a level played for a while.
bool writeGameSeeds(const fs::path& corpus)
{
    FuzzGame game;
    if (!game.started()) return false;
    game.startLevel(2, kStartChosen);
    game.play(20000);
    g_saveSlot = 1;
    gameSaveSnapshot();
    std::vector<uint8_t> settings;
    std::vector<uint8_t> snapshot;
    if (!sysReadFile(iniFilePath(), settings) || !sysReadFile(snapshotPath(1), snapshot)) return false;
    writeSeed(corpus / "settings", "pack_v2.ini", settings);
    writeSeed(corpus / "snapshot", "level2.dat", snapshot);
    snapshot.push_back(7); // the saved level, for the snapshot target
    writeSeed(corpus / "snapshot", "level7.dat", snapshot);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: kestranes-fuzz-seeds <corpus folder>\n";
        return 2;
    }
    const std::vector<PackFile> entries = packEntries();
    if (entries.empty()) {
        std::cerr << "no archive in " KESTRANES_FUZZ_PACK "\n";
        return 1;
    }
    writePackSeeds(argv[1], entries);
    if (!writeGameSeeds(argv[1])) {
        std::cerr << "the headless game wrote no settings or snapshot\n";
        return 1;
    }
    return 0;
}
