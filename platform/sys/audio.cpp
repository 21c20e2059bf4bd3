/*
 * Converts volumes and checks sample formats by arithmetic alone.
 */
#include "platform/sys/audio.h"

#include <algorithm>
#include <cmath>

int mixerVolumeFromHundredthsDb(int32_t hundredthsDb)
{
    constexpr int kFullVolume = 128;
    const int32_t clamped = std::clamp<int32_t>(hundredthsDb, -10000, 0);
    // 2000 hundredths are 20 dB, a factor of ten in amplitude: -600 gives about 0.501 and volume
    // 64, and -10000 rounds to 0.
    const double amplitude = std::pow(10.0, clamped / 2000.0);
    return static_cast<int>(std::lround(amplitude * kFullVolume));
}

bool isPlayablePcm(const PcmFormat& format)
{
    const bool integerPcm = format.formatTag == 1 &&
                            (format.bitsPerSample == 8 || format.bitsPerSample == 16 || format.bitsPerSample == 32);
    const bool floatPcm = format.formatTag == 3 && format.bitsPerSample == 32;
    // At least one channel also means a non-zero blockAlign, so createEffect can divide by it.
    return (integerPcm || floatPcm) && format.channels >= 1 && format.channels <= 8 &&
           format.samplesPerSecond >= 1000 && format.samplesPerSecond <= 384000 &&
           format.blockAlign == format.channels * format.bitsPerSample / 8;
}
