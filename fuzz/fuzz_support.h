// What the fuzz targets and the seed writer share: a scratch folder, the entries of the
// generated pack, drawing without a window and a whole headless game on the pack.
#pragma once
#include "tests/harness/headless.h"
#include "tools/pack/pack_file.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A folder of the process's own, removed at its end.
const TempFolder& fuzzScratch();

// Writes `size` bytes to the file `name` in the scratch folder and returns its path.
std::string fuzzWriteScratch(const std::string& name, const uint8_t* data, size_t size);

// Every entry of the generated pack's archive, in directory order.
std::vector<PackFile> packEntries();

// Pictures and fonts load against a recording renderer, message boxes are recorded.
void fuzzDrawWithoutWindow();

// A headless run of the whole game on the generated pack, with profile 1 past the tutorial
// and its opening story, so that levels start running.
class FuzzGame {
public:
    FuzzGame();
    // False when start-up failed.
    bool started() const { return m_started; }
    // Starts level `level` (-1 the tutorial, 0..19) as the level map would.
    void startLevel(int level, int mode);
    // Main-loop passes for `ms` of virtual time; false once the loop has ended.
    bool play(uint32_t ms);

private:
    HeadlessGameFolders m_folders;
    HeadlessBackend m_backend;
    HeadlessGameRun m_run{m_backend};
    bool m_started = false;
};
