#include "draw/story_screen.h"

#include "draw/idioms.h"
#include "platform/sys/clock.h"
#include "platform/texture_slots.h"
#include "world/game_state.h"
#include "world/story.h"

#include <cstdint>

namespace {

uint32_t g_storyLastTick = 0;
bool g_storyLastTickSet = false;

// Seconds since the previous story frame of the run; the first counts 0.
double storyTimeStep()
{
    const uint32_t now = sysClock().tickCount();
    if (!g_storyLastTickSet) {
        g_storyLastTick = now;
        g_storyLastTickSet = true;
    }
    const double dt = static_cast<uint32_t>(now - g_storyLastTick) * 0.001;
    g_storyLastTick = now;
    return dt;
}

} // namespace

void drawStoryScreen()
{
    drawPicture(g_texUmHg, {0, 0, 1024, 768}, {0, 0});
    const double dt = storyTimeStep();
    if (g_storyChapter >= 0 && g_storyChapter < kStorySequences) {
        storyUpdate(g_storyPanels[g_storyChapter], dt);
        storyDraw(g_storyPanels[g_storyChapter]);
    }
    if (g_hoverId == 33) drawPictureScaled(g_texMG, {565, 149, 609, 188}, {959, 679}, {1, 1});
}
