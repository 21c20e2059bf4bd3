// The level's bottom bar: the speed and pause buttons, the build bar with its prices,
// the ability buttons with their cooldown fill, and the level caption.
#pragma once

void drawLevelControls();
