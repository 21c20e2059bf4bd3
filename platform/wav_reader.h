// Reader of one sound effect: a RIFF WAVE file from the archive, copied into memory.
// It finds the "fmt " and "data" chunks inside the "RIFF" chunk of form "WAVE", in either
// order, skipping other chunks; chunks are padded to even lengths.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

// The sample format: the 16-byte PCM record, then the extra bytes of other formats.
struct WaveFormat {
    uint16_t formatTag = 0; // 1 = PCM
    uint16_t channels = 0;
    uint32_t samplesPerSecond = 0;
    uint32_t averageBytesPerSecond = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
    uint16_t extraSize = 0; // 0 for PCM
    std::vector<uint8_t> extra;
};

class CWaveFile {
public:
    static constexpr uint32_t kModeRead = 1; // the only mode

    // Looks `name` up in the archive, copies it and opens it (openBytes). False for a missing
    // or empty entry, another mode or a file without a readable format and data chunk.
    bool open(const char* name, uint32_t mode);
    // Opens the bytes of a WAV file: reads the format and positions at the first sample.
    bool openBytes(std::vector<uint8_t> bytes);

    // Size of the "data" chunk in bytes.
    uint32_t getSize() const { return m_size; }
    // The sample format; nullptr until read.
    const WaveFormat* format() const { return m_format.get(); }

    // Copies up to `count` of the samples not yet read; false without an open file or buffers.
    bool read(uint8_t* buffer, uint32_t count, uint32_t* bytesRead);
    // Positions at the first sample again.
    bool rewind();
    bool close();

private:
    bool readFormat();

    std::vector<uint8_t> m_bytes;
    std::unique_ptr<WaveFormat> m_format;
    bool m_open = false;
    uint64_t m_riffEnd = 0;  // end of the chunks inside "RIFF", within the bytes
    uint64_t m_position = 0; // next sample byte
    uint64_t m_dataLeft = 0; // sample bytes not yet read
    uint32_t m_size = 0;
};
