/*
 * Builds sound in a float buffer that grows as needed: each add call sums a tone or filtered noise
 * into it, so sounds may overlap and the sum may pass 1.0. echo and lowPass rework only what the
 * buffer holds at that moment, so their place among the add calls shapes the result. finish scales
 * the mix to 16-bit samples, which wavFile can wrap in a header. The random state runs on from one
 * noise to the next, so repeating a sound exactly takes the same seed and the same order of calls.
 */
#include "tools/pack/synth.h"

#include <algorithm>
#include <cmath>

namespace synth {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Smooths the jump of a saw or square wave over one sample, which keeps the sound from
// aliasing into a harsh hiss (polynomial band-limited step).
double polyBlep(double t, double dt)
{
    // Just after the jump the correction runs from -1 at t = 0 to 0 at t = dt; just before it,
    // from 0 up towards 1. A saw at p = 0 thus gives -1 - (-1) = 0, midway through its jump.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

// One sample of the wave at `phase` (in cycles), `step` cycles per sample.
double oscillator(Wave wave, double phase, double step)
{
    const double p = phase - std::floor(phase);
    switch (wave) {
    case Wave::Sine: return std::sin(kTwoPi * p);
    case Wave::Square: {
        // The falling edge sits half a cycle in, so q is the phase measured from there: p = 0.5
        // gives q = 0.
        const double q = p + 0.5 - std::floor(p + 0.5);
        return 0.7 * ((p < 0.5 ? 1 : -1) + polyBlep(p, step) - polyBlep(q, step));
    }
    case Wave::Saw: return 0.7 * (2 * p - 1 - polyBlep(p, step));
    case Wave::Triangle: return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
    }
    return 0;
}

// Rises over `attack`, then falls with a soft curve to 0 at the end; `sustain` holds the
// level flat until the last tenth.
double envelope(double t, double length, double attack, double sustain)
{
    if (t < attack) return t / attack;
    const double rest = std::max(length - attack, 1e-6);
    const double x = (t - attack) / rest;
    // Any sustain above 0 gives the same hold: it is a switch, not a level. At x = 0.95 the
    // closing ramp gives 0.5.
    if (sustain > 0) return x < 0.9 ? 1.0 : std::max(0.0, (1 - x) * 10);
    return (1 - x) * (1 - x);
}

void putLe(std::vector<uint8_t>& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void putTag(std::vector<uint8_t>& out, const char* tag)
{
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

} // namespace

Mixer::Mixer(int rate, uint32_t seed) : m_rate(rate), m_state(seed ? seed : 1) {}

void Mixer::reserve(double seconds)
{
    // The spare sample absorbs rounding, so first + count in the add methods stays inside the
    // buffer.
    const size_t needed = static_cast<size_t>(std::ceil(seconds * m_rate)) + 1;
    if (m_samples.size() < needed) m_samples.resize(needed, 0.0f);
}

double Mixer::nextRandom()
{
    m_state = m_state * 1664525u + 1013904223u;
    // The top 24 bits give 0 to 16777215, mapped to -1 up to just below 1.
    return (m_state >> 8) / 8388608.0 - 1.0;
}

void Mixer::add(const Tone& tone)
{
    reserve(tone.start + tone.length);
    const size_t first = static_cast<size_t>(tone.start * m_rate);
    const size_t count = static_cast<size_t>(tone.length * m_rate);
    double phase = 0;
    double frequency = tone.from;
    // Pitch factor per sample: 880 to 440 Hz over 1000 samples is 0.5 to the power 1/1000. Both
    // pitches must be above 0; a tone shorter than one sample skips the division by count.
    const double glide = count > 0 ? std::pow(tone.to / tone.from, 1.0 / static_cast<double>(count)) : 1.0;
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / m_rate;
        const double vibrato =
            tone.vibratoDepth > 0 ? 1 + tone.vibratoDepth * std::sin(kTwoPi * tone.vibratoHz * t) : 1.0;
        const double step = frequency * vibrato / m_rate;
        // Adding up steps keeps the wave continuous while glide and vibrato change the pitch.
        phase += step;
        frequency *= glide;
        m_samples[first + i] += static_cast<float>(tone.level * envelope(t, tone.length, tone.attack, tone.sustain) *
                                                   oscillator(tone.wave, phase, step));
    }
}

void Mixer::add(const Noise& noise)
{
    reserve(noise.start + noise.length);
    const size_t first = static_cast<size_t>(noise.start * m_rate);
    const size_t count = static_cast<size_t>(noise.length * m_rate);
    double low = 0;
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / m_rate;
        const double cutoff = noise.cutoffFrom * std::pow(noise.cutoffTo / noise.cutoffFrom, t / noise.length);
        const double alpha = 1 - std::exp(-kTwoPi * cutoff / m_rate);
        low += alpha * (nextRandom() - low);
        const double flutter = noise.tremoloHz > 0 ? 0.5 + 0.5 * std::sin(kTwoPi * noise.tremoloHz * t) : 1.0;
        m_samples[first + i] +=
            static_cast<float>(noise.level * flutter * envelope(t, noise.length, noise.attack, 0) * low * 2.0);
    }
}

void Mixer::echo(double delay, double gain)
{
    const size_t offset = static_cast<size_t>(delay * m_rate);
    const size_t original = m_samples.size();
    m_samples.resize(original + offset, 0.0f);
    // Runs backwards so that each sample is read before its own echo lands on it. Going forwards
    // would echo the echoes.
    for (size_t i = original; i-- > 0;) m_samples[i + offset] += static_cast<float>(gain * m_samples[i]);
}

void Mixer::lowPass(double cutoff)
{
    const double alpha = 1 - std::exp(-kTwoPi * cutoff / m_rate);
    double low = 0;
    for (float& s : m_samples) {
        low += alpha * (s - low);
        s = static_cast<float>(low);
    }
}

std::vector<int16_t> Mixer::finish(double peak) const
{
    // The small floor avoids dividing by zero when the mix is empty or silent.
    float loudest = 1e-6f;
    for (float s : m_samples) loudest = std::max(loudest, std::fabs(s));
    const double scale = peak * 32767.0 / loudest;
    std::vector<int16_t> out(m_samples.size());
    for (size_t i = 0; i < m_samples.size(); ++i)
        out[i] = static_cast<int16_t>(std::lround(std::clamp(m_samples[i] * scale, -32767.0, 32767.0)));
    return out;
}

std::vector<uint8_t> wavFile(const std::vector<int16_t>& samples, int rate)
{
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // The RIFF size leaves out its own 8 leading bytes: 1000 samples make 2000 data bytes, 2036
    // here and a file of 2044.
    putLe(out, 36 + dataBytes, 4);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    putLe(out, 16, 4);
    putLe(out, 1, 2); // PCM
    putLe(out, 1, 2); // mono
    putLe(out, static_cast<uint32_t>(rate), 4);
    putLe(out, static_cast<uint32_t>(rate * 2), 4);
    putLe(out, 2, 2);
    putLe(out, 16, 2);
    putTag(out, "data");
    putLe(out, dataBytes, 4);
    for (int16_t s : samples) putLe(out, static_cast<uint16_t>(s), 2);
    return out;
}

} // namespace synth
