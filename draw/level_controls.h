// The level's bottom bar: the speed and pause buttons, the build bar with its prices,
// the ability buttons with their cooldown fill, the level caption, and the build bar's tooltips.
#pragma once

void drawLevelControls();

// The box at the pointer that names and describes the hovered build-bar type, unless a type is carried.
void drawBuildBarTooltip();
