/*
 * Lays the background over the full screen, then the chapter's panels if the chapter index is
 * within the table, then the hover picture on top.
 */
#include "draw/story_screen.h"

#include "draw/idioms.h"
#include "platform/sys/screen_size.h"
#include "platform/texture_slots.h"
#include "world/game_state.h"
#include "world/story.h"

void drawStoryScreen()
{
    drawPicture(g_texUmHg, {0, 0, kScreenWidth, kScreenHeight}, {0, 0});
    if (g_storyChapter >= 0 && g_storyChapter < kStorySequences) storyDraw(g_storyPanels[g_storyChapter]);
    if (g_hoverId == 33) drawPictureScaled(g_texMG, {565, 149, 609, 188}, {959, 679}, {1, 1});
}
