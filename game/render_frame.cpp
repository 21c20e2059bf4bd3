#include "game/render_frame.h"

#include "game/trophy_awarding.h"
#include "platform/sys/clock.h"
#include "world/game_state.h"
#include "world/level_tables.h"
#include "world/story.h"
#include "world/unit_types.h"

#include <utility>

uint32_t g_lastFrameTime = 0;

namespace {

FrameHooks g_frameHooks;

uint32_t g_storyLastTick = 0;
bool g_storyLastTickSet = false;

// The spawn arrows fade in while the next round counts down.
void countSpawnArrowFade()
{
    if (g_nextRoundCountdown > 0 && g_spawnArrowFade < 254) ++g_spawnArrowFade;
}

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

// A story advances only while it is drawn, by the time since its previous frame.
void advanceStory()
{
    const double dt = storyTimeStep();
    if (g_storyChapter >= 0 && g_storyChapter < kStorySequences) storyUpdate(g_storyPanels[g_storyChapter], dt);
}

// What a drawn level frame changes, in the order the level's drawing shows it: the spawn
// arrows' fade with the HUD, the trophy awarding with the level-end panel, the story.
// Nothing drawn before each of them in the frame reads what it changes.
void runLevelFrameSteps()
{
    if (g_briefingOpen == 0) countSpawnArrowFade();
    if (g_levelPhase == kLevelEndOrStory) awardTrophies();
    if (g_storyMode == 2) advanceStory();
}

} // namespace

void gameSetFrameHooks(FrameHooks hooks)
{
    g_frameHooks = std::move(hooks);
}

const FrameHooks& gameFrameHooks()
{
    return g_frameHooks;
}

void gameRenderFrame()
{
    const uint32_t now = sysClock().timerMs();
    if (now == g_lastFrameTime) return;
    g_lastFrameTime = now;
    if (g_inGame == 1) runLevelFrameSteps();
    g_frameHooks.drawFrame();
}
