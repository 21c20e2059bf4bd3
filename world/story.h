// Story sequences: pages of picture panels cut from one story picture; the
// current panel fades in and types its caption out letter by letter.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/types.h"

struct Texture;
class CBitmapFont;

struct StoryPanel {
    bool active = false;
    double elapsed = 0.0; // seconds the panel has been current
    Rect source;          // in the story picture
    Vec2 position;        // screen point of the source's top-left corner
    std::string textKey;
    Rect textRect;
    const Texture* picture = nullptr; // not owned
    double fadeTime = 0.5;
    int32_t charsPerSecond = 50;
    const CBitmapFont* font = nullptr; // not owned
    ColorF textColour{0.0f, 0.0f, 0.0f, 1.0f};
    int32_t textSize = 24;
    int32_t textFormat = 0;
    double showTime = 10.0; // seconds after which the next panel takes over
};

constexpr int kStorySequences = 3;

// 0 the opening story, 1 after the tenth level, 2 after the twentieth.
extern std::vector<StoryPanel> g_storyPanels[kStorySequences];

// Empties and refills the three sequences from the picture g_texStory holds now.
void storyBuild();
void storyUpdate(std::vector<StoryPanel>& sequence, double seconds);
void storyDraw(const std::vector<StoryPanel>& sequence);
// Moves to the next panel at once; the last panel stays.
void storyNextPanel(std::vector<StoryPanel>& sequence);
void storyAdvancePanel(StoryPanel& panel, double seconds);
void storyDrawPanel(const StoryPanel& panel);
