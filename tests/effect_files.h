// Test helpers for sound effects: a WAV file built from samples, and the list
// of every effect file the game loads, in slot order.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sound.h"
#include "platform/sys/audio.h"

inline void appendLe(std::vector<uint8_t>& out, uint32_t value, int size)
{
    for (int i = 0; i < size; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A WAV file of one "fmt " and one "data" chunk.
inline std::vector<uint8_t> waveFile(const PcmFormat& format, const std::vector<uint8_t>& samples)
{
    std::vector<uint8_t> out = {'R', 'I', 'F', 'F'};
    appendLe(out, static_cast<uint32_t>(4 + 8 + 16 + 8 + samples.size()), 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    appendLe(out, 16, 4);
    appendLe(out, format.formatTag, 2);
    appendLe(out, format.channels, 2);
    appendLe(out, format.samplesPerSecond, 4);
    appendLe(out, format.averageBytesPerSecond, 4);
    appendLe(out, format.blockAlign, 2);
    appendLe(out, format.bitsPerSample, 2);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    appendLe(out, static_cast<uint32_t>(samples.size()), 4);
    out.insert(out.end(), samples.begin(), samples.end());
    return out;
}

constexpr PcmFormat kMono16{1, 1, 22050, 44100, 2, 16};

// Every effect file the game loads, in the order of the buffer slots.
inline std::vector<std::string> allEffectFiles()
{
    std::vector<std::string> names;
    for (int slot = 0; slot < kSoundEffectCount; ++slot) names.push_back(soundFileOfSlot(slot));
    return names;
}
