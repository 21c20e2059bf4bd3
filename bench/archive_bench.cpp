// Looking an entry up among 300 in the resource archive and reading it whole.
#include "platform/gob.h"
#include "tools/pack/gob_writer.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>

namespace {

// Both the archive builder and the last registered argument use this count, so index 299 exists
// whenever it is asked for.
constexpr int kEntries = 300;

std::string entryName(int i)
{
    // Indices 0 to 299 fit the three-digit field, so 7 gives effect_007.wav and each name has 21
    // characters, well within the buffer.
    char name[64];
    std::snprintf(name, sizeof name, "sounds\\effect_%03d.wav", i);
    return name;
}

// An archive of 300 entries of 8 KiB, written once to the temporary folder.
GobArchive* benchArchive()
{
    // The initialiser runs on the first call only, so both benchmarks share one handle and the
    // file is complete before it is opened.
    static GobArchive* archive = [] {
        std::vector<PackFile> files;
        for (int i = 0; i < kEntries; ++i)
            files.push_back({entryName(i), std::vector<uint8_t>(8192, static_cast<uint8_t>(i))});
        const std::string path = (std::filesystem::temp_directory_path() / "kestranes-bench-archive.gob").string();
        gobWriteFile(path, files);
        return gobOpen(path.c_str());
    }();
    return archive;
}

void ArchiveLookupAndRead(benchmark::State& state)
{
    // Fetched ahead of the timed loop, so writing and opening the archive is not measured.
    GobArchive* archive = benchArchive();
    const std::string name = entryName(static_cast<int>(state.range(0)));
    std::vector<uint8_t> bytes;
    for (auto _ : state) {
        if (!gobReadEntry(archive, name.c_str(), bytes)) state.SkipWithError("entry not found");
        benchmark::DoNotOptimize(bytes.data());
    }
    // The 8192 must match the entry size used in benchArchive, or the reported throughput is
    // wrong.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 8192);
}

void ArchiveLookupOfAMissingName(benchmark::State& state)
{
    GobArchive* archive = benchArchive();
    for (auto _ : state) benchmark::DoNotOptimize(gobLoadFile(archive, "sounds\\missing.wav", nullptr));
}

} // namespace

// First, middle and last entry, so a search whose cost depends on position shows up as a
// difference between the three times.
BENCHMARK(ArchiveLookupAndRead)->Arg(0)->Arg(150)->Arg(kEntries - 1);
BENCHMARK(ArchiveLookupOfAMissingName);
