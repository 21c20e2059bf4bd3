// Pictograms of the menu pictures, each drawn centred on (cx, cy) within a square of side `size`.
#pragma once
#include "tools/pack/art_style.h"

namespace art::menu {

// Any of the pictograms below.
using IconFn = void (*)(cairo_t*, double, double, double);

void iconGear(cairo_t* cr, double cx, double cy, double size);
void iconBars(cairo_t* cr, double cx, double cy, double size);
void iconHouse(cairo_t* cr, double cx, double cy, double size);
void iconPlay(cairo_t* cr, double cx, double cy, double size);
void iconReplay(cairo_t* cr, double cx, double cy, double size);
void iconPause(cairo_t* cr, double cx, double cy, double size);
void iconMap(cairo_t* cr, double cx, double cy, double size);
void iconSpeaker(cairo_t* cr, double cx, double cy, double size);
void iconNote(cairo_t* cr, double cx, double cy, double size);
void iconBin(cairo_t* cr, double cx, double cy, double size);
void iconNewPerson(cairo_t* cr, double cx, double cy, double size);
void iconPadlock(cairo_t* cr, double cx, double cy, double size);
void iconQuestion(cairo_t* cr, double cx, double cy, double size);
void iconShield(cairo_t* cr, double cx, double cy, double size);
void iconHorns(cairo_t* cr, double cx, double cy, double size);
void iconInfo(cairo_t* cr, double cx, double cy, double size);
void iconExit(cairo_t* cr, double cx, double cy, double size);
void iconPointer(cairo_t* cr, double cx, double cy, double size);

// Trophy emblems, drawn in full colour.
void emblemBolt(cairo_t* cr, double cx, double cy, double size);
void emblemTower(cairo_t* cr, double cx, double cy, double size);
void emblemSwords(cairo_t* cr, double cx, double cy, double size);
void emblemBag(cairo_t* cr, double cx, double cy, double size);
void emblemHeart(cairo_t* cr, double cx, double cy, double size);
void emblemUpgrade(cairo_t* cr, double cx, double cy, double size);
void emblemSkull(cairo_t* cr, double cx, double cy, double size);
void emblemPiggy(cairo_t* cr, double cx, double cy, double size);

// The three special abilities: the frost spell, the smite from a storm cloud, the poison rain.
void abilityFreeze(cairo_t* cr, double cx, double cy, double size);
void abilitySmite(cairo_t* cr, double cx, double cy, double size);
void abilityPoisonRain(cairo_t* cr, double cx, double cy, double size);
// The abilities' pictures in the order of the build bar.
inline constexpr IconFn abilityPictures[] = {abilityFreeze, abilitySmite, abilityPoisonRain};

// A trophy cup of a metal colour with an emblem on its bowl.
void trophyCup(cairo_t* cr, double cx, double cy, double size, Rgb metal, IconFn emblem);

} // namespace art::menu
