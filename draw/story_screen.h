// The story screen: the story background, the sequence being shown and the close highlight.
#pragma once

void drawStoryScreen();
