// The shop screen: the star total, the grid of twelve items with their levels, and the
// details of the chosen item above the BUY button.
#pragma once

void drawShopScreen();
