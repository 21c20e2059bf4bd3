// Texture slots and sprite drawing.
#pragma once
#include "platform/types.h"

// A picture loaded for drawing; owned by the slot that holds it.
struct Texture;

// Loads the picture `name` into `*slot`, releasing what the slot held first.
// fromArchive reads the archive entry of that name, else the loose file at that path;
// quiet suppresses the error box. True when the slot holds the new picture.
bool pngLoadFileTex(Texture** slot, const char* name, bool fromArchive, bool quiet);

// Empties a slot, releasing its picture.
void textureRelease(Texture** slot);

// Draws `source` of `texture`: scaled about its top-left corner (nullptr = (1, 1)), turned by
// `rotation` radians about `rotationCentre` (nullptr = (0, 0); positive turns counter-clockwise
// on screen), moved by `position`, and modulated by `colour`. A null texture draws nothing.
void drawSprite(const Texture* texture, const Rect& source, const Vec2* scaling, const Vec2* rotationCentre,
                float rotation, const Vec2& position, Color colour);
