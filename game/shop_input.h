// The main menu's SHOP button and the shop screen's input: an item hovered and chosen, and BUY.
#pragma once
#include "game/screen_box.h"

// SHOP on the main menu (no name or resume dialog open): opens the shop with its track and backdrop.
void gameShopButton();
// The shop's items and BUY button, each frame; off the shop screen it only drops their hover marks.
void gameShopInput();
// The next level of `item` for profile p, when p can pay for it and the item is not complete:
// charged, written to the settings at once, and its effect given. False when nothing was bought.
bool gameShopBuy(int item, int p);

// Where the main menu's SHOP button, item `item` (0..11) of the shop's grid and BUY lie.
ScreenRect shopOpenButton();
ScreenRect shopItemButton(int item);
ScreenRect shopBuyButton();
