// The sound effect reader on any bytes: the format, every sample in small reads, a rewind
// and the samples once more.
#include "platform/wav_reader.h"

#include <cstdlib>
#include <vector>

namespace {

uint64_t readAll(CWaveFile& wave)
{
    uint8_t buffer[1000];
    uint64_t total = 0;
    uint32_t got = 0;
    while (wave.read(buffer, sizeof buffer, &got) && got > 0) total += got;
    return total;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CWaveFile wave;
    if (!wave.openBytes(std::vector<uint8_t>(data, data + size))) return 0;
    const uint64_t first = readAll(wave);
    if (first > wave.getSize() || first > size) std::abort();
    if (wave.rewind() && readAll(wave) != first) std::abort();
    wave.close();
    return 0;
}
