// The 119 sound effects, synthesised: one family of sound per kind of event (each shot type,
// each enemy family's arrival and death, clicks, building, level end, fireworks, game over),
// the variants of a family told apart by pitch and length.
#pragma once
#include "tools/pack/pack_file.h"

#include <string>
#include <vector>

namespace sounds {

// Archive names of every effect the game loads ("sounds\bal1.wav" ...).
std::vector<std::string> effectNames();

// Every effect as a WAV file under its archive name.
std::vector<PackFile> synthesiseEffects();

} // namespace sounds
