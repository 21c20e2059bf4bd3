// A small deterministic synthesiser for the pack's sound effects, music and video sound:
// oscillators with pitch glides and vibrato, filtered noise, each shaped by an envelope and
// mixed into a mono buffer, plus RIFF WAVE output.
#pragma once
#include "platform/sys/audio.h"

#include <cstdint>
#include <vector>

namespace synth {

// Effects are made at the mixer's rate, so the game loads them without resampling.
constexpr int kEffectRate = kMixerRate;

enum class Wave { Sine, Square, Saw, Triangle };

struct Tone {
    double start = 0;    // seconds
    double length = 0.1; // seconds
    double from = 440;   // Hz at the start
    double to = 440;     // Hz at the end (exponential glide)
    Wave wave = Wave::Sine;
    double level = 0.5;
    double attack = 0.005; // seconds
    double vibratoHz = 0;
    double vibratoDepth = 0; // fraction of the pitch
    double sustain = 0;      // 0 = decays through the whole length, 1 = holds until the end
};

struct Noise {
    double start = 0;
    double length = 0.1;
    double level = 0.5;
    double cutoffFrom = 4000; // Hz of the low-pass at the start
    double cutoffTo = 4000;   // and at the end
    double attack = 0.002;
    double tremoloHz = 0; // amplitude flutter
};

class Mixer {
public:
    Mixer(int rate, uint32_t seed);
    void add(const Tone& tone);
    void add(const Noise& noise);
    // Adds a delayed, quieter copy of everything so far (a simple echo).
    void echo(double delay, double gain);
    // Softens everything so far with a one-pole low-pass at `cutoff` Hz.
    void lowPass(double cutoff);
    int rate() const { return m_rate; }
    std::vector<float>& samples() { return m_samples; }
    // The mix scaled so its peak reaches `peak`, as 16-bit samples.
    std::vector<int16_t> finish(double peak = 0.85) const;

private:
    void reserve(double seconds);
    double nextRandom();

    int m_rate;
    uint32_t m_state;
    std::vector<float> m_samples;
};

// A mono 16-bit PCM RIFF WAVE file.
std::vector<uint8_t> wavFile(const std::vector<int16_t>& samples, int rate);

} // namespace synth
