/*
 * Draws each rocket by its state: nothing when idle, a fixed picture while rising, and in any
 * other state a burst frame cut from the fireworks sheet.
 */
#include "draw/fireworks.h"

#include "draw/idioms.h"
#include "platform/texture_slots.h"
#include "world/fireworks.h"

namespace {

enum RocketState { kIdle = 0, kRising = 1 };

constexpr Rect kRisingRocket{0, 632, 20, 655};

// The burst sheet: per colour a row of frames 0..7 and below it a row of frames 8..16.
constexpr int32_t kCellWidth = 120;
constexpr int32_t kCellHeight = 140;
constexpr int32_t kColourHeight = 2 * kCellHeight;
constexpr int32_t kFramesPerRow = 8;
constexpr int32_t kBurstSize = 117;
constexpr float kBurstOffset = 70.0f; // up and left of the rocket

// Frame 10 of colour 2 is in the lower row: left 120 * (10 - 8) = 240, top 280 * 2 + 140 = 700.
// The 117-pixel cut leaves out the rest of the 120 x 140 cell.
Rect burstSource(int32_t frame, int32_t colour)
{
    const int32_t row = frame < kFramesPerRow ? 0 : 1;
    const int32_t left = kCellWidth * (frame - row * kFramesPerRow);
    const int32_t top = kColourHeight * colour + kCellHeight * row;
    return {left, top, left + kBurstSize, top + kBurstSize};
}

} // namespace

void drawFireworks()
{
    for (int r = 0; r < kRockets; ++r) {
        const Vec2 at{static_cast<float>(g_rocketX[r]), static_cast<float>(g_rocketY[r])};
        if (g_rocketState[r] == kIdle) continue;
        if (g_rocketState[r] == kRising)
            drawPicture(g_texMouse, kRisingRocket, at);
        else
            drawPicture(g_texFireworks, burstSource(g_rocketFrame[r], g_rocketColor[r]),
                        at - Vec2{kBurstOffset, kBurstOffset});
    }
}
