// What the menu screens' buttons share: the click, the hover sound, the music tracks and the
// background picture.
#pragma once
#include "game/screen_box.h"

// The left button is down and no earlier click holds the latch.
bool menuFreeClick();

// The hover sound of a button with `id`: plays `sound` once when the cursor comes onto the button
// (while g_hoverButton holds another id) and takes g_hoverButton. A resetting button gives
// g_hoverButton back (0) when the cursor leaves it, so coming back plays the sound again.
enum class HoverReset { Keeps, Resets };
void menuHoverSound(bool onButton, int id, int sound, HoverReset reset);

// Makes `path` the music track and plays it from its start, only while music is on.
void menuStartTrack(const char* path);
// One of the three level tracks, chosen at random.
void menuStartRandomLevelTrack();

// Loads `file` from the archive into the shared background slot, reporting a failure.
void menuShowBackground(const char* file);
