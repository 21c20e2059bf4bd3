// Building, advancing and drawing the story sequences.
#include "world/story.h"

#include <algorithm>
#include <string_view>

#include "platform/bitmap_font.h"
#include "platform/language_texts.h"
#include "platform/texture_slots.h"
#include "platform/textures.h"

// Keeps each story sequence as a list of panels in which at most one is normally active, and that
// one carries the caption. storyBuild must run after g_texStory and g_pFontBold35 are set, because
// the panels copy those pointers. storyUpdate then adds time to the active panel and hands over to
// the next, which storyNextPanel does at once. storyDraw paints the whole sequence, so waiting
// panels show faintly and passed ones keep the fade they had reached.
std::vector<StoryPanel> g_storyPanels[kStorySequences];

namespace {

struct PanelLayout {
    int sequence;
    Rect source;
    Vec2 position;
    const char* textKey;
};

// Row order within a sequence is the order of play, and the first number indexes g_storyPanels, so
// it must stay below kStorySequences.
const PanelLayout kPanels[] = {
    {0, {72, 51, 365, 361}, {72, 51}, "TEXT_STORY_1_1"},     {0, {408, 54, 701, 362}, {408, 55}, "TEXT_STORY_1_2"},
    {0, {746, 53, 940, 364}, {746, 53}, "TEXT_STORY_1_3"},   {0, {71, 362, 955, 634}, {71, 362}, "TEXT_STORY_1_4"},
    {1, {55, 50, 952, 272}, {55, 50}, "TEXT_STORY_2_1"},     {1, {53, 307, 274, 632}, {53, 307}, "TEXT_STORY_2_2"},
    {1, {306, 307, 955, 632}, {306, 307}, "TEXT_STORY_2_3"}, {2, {52, 52, 906, 637}, {52, 52}, "TEXT_STORY_3_1"},
};

constexpr Rect kCaptionBox{70, 654, 910, 728};

// Index of the last active panel, or -1.
int currentPanel(const std::vector<StoryPanel>& sequence)
{
    int current = -1;
    for (size_t i = 0; i < sequence.size(); ++i) {
        if (sequence[i].active) {
            current = static_cast<int>(i);
        }
    }
    return current;
}

// The first panel when none is active, else the one after the current, if any.
void passOn(std::vector<StoryPanel>& sequence, int current)
{
    if (current < 0) {
        if (!sequence.empty()) {
            sequence.front().active = true;
        }
        return;
    }
    // With four panels and current 3, 4 < 4 fails, so the last panel stays active.
    if (static_cast<size_t>(current) + 1 < sequence.size()) {
        sequence[current].active = false;
        sequence[current + 1].active = true;
    }
}

} // namespace

void storyBuild()
{
    // Without this a second build would append the panels again; fresh panels also restart at zero
    // elapsed time.
    for (auto& sequence : g_storyPanels) {
        sequence.clear();
    }
    for (const PanelLayout& layout : kPanels) {
        StoryPanel panel;
        panel.picture = g_texStory;
        panel.font = g_pFontBold35;
        panel.textRect = kCaptionBox;
        panel.source = layout.source;
        panel.position = layout.position;
        panel.textKey = layout.textKey;
        g_storyPanels[layout.sequence].push_back(panel);
    }
}

void storyAdvancePanel(StoryPanel& panel, double seconds)
{
    if (panel.active) {
        panel.elapsed += seconds;
    }
}

void storyUpdate(std::vector<StoryPanel>& sequence, double seconds)
{
    const int current = currentPanel(sequence);
    for (StoryPanel& panel : sequence) {
        storyAdvancePanel(panel, seconds);
    }
    // On the first update no panel is active, so this starts the first one with its elapsed time
    // still at 0.
    if (current < 0 || sequence[current].elapsed > sequence[current].showTime) {
        passOn(sequence, current);
    }
}

void storyNextPanel(std::vector<StoryPanel>& sequence)
{
    passOn(sequence, currentPanel(sequence));
}

void storyDraw(const std::vector<StoryPanel>& sequence)
{
    for (const StoryPanel& panel : sequence) {
        storyDrawPanel(panel);
    }
}

void storyDrawPanel(const StoryPanel& panel)
{
    // A zero fadeTime skips the division and counts as fully faded in. At 0.25 of 0.5 seconds fade
    // is 0.5 and the alpha below 0.8; a waiting panel has 0.3.
    const double fade = panel.fadeTime > 0.0 ? std::min(panel.elapsed / panel.fadeTime, 1.0) : 1.0;
    const ColorF tint(1.0f, 1.0f, 1.0f, static_cast<float>(0.3 + fade));
    drawSprite(panel.picture, panel.source, nullptr, nullptr, 0.0f, panel.position, tint.toArgb());
    if (!panel.active || !panel.font) {
        return;
    }
    const std::string& text = CLanguageTexts::instance()->getText(panel.textKey);
    const double typed = std::max(0.0, panel.charsPerSecond * panel.elapsed);
    // The count is capped as a double before the cast, since the last panel's time keeps growing.
    // At 50 per second, 0.5 seconds shows 25 chars.
    const size_t shown = std::min(text.size(), static_cast<size_t>(std::min(typed, static_cast<double>(text.size()))));
    panel.font->drawText(std::string_view(text).substr(0, shown), panel.textRect, panel.textColour.toArgb(),
                         panel.textFormat, panel.textSize, true, true, nullptr, true);
}
