// The story screen: the story background, the sequence being shown, advanced by
// the time since the previous story frame, and the close highlight.
#pragma once

void drawStoryScreen();
