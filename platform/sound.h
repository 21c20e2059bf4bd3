// Sound effects: 119 short WAV files from the archive, each on a mixer channel of its own,
// named by sound ids. The setting "PlaySound" (g_playSound) switches them on and off.
#pragma once
#include "platform/sound_ids.h"
#include "platform/sys/audio.h"

#include <memory>

constexpr int kSoundBufferSlots = 128;
constexpr int kSoundEffectCount = 119;

// One entry per loaded effect, in the order of the effect files; the rest stay empty.
extern std::unique_ptr<EffectBuffer> g_soundBuffers[kSoundBufferSlots];
// Whether the sound device was opened for the effects.
extern bool g_soundDeviceOpen;

// The archive file of the effect a sound id plays; nullptr for an id that plays nothing.
const char* soundFileOf(int id);
// The archive file loaded into buffer slot 0..118 (the ids' files, then three that no id
// plays); nullptr for any other slot.
const char* soundFileOfSlot(int slot);

// Opens the sound device and loads all 119 effects. A missing device switches sound off for
// this run with a message and still succeeds; any effect that fails to load switches sound off,
// shows "mainLoadWaveSound fehlgeschlagen!" and returns false, which ends start-up.
bool mainInitSound();

// Loads one effect from the archive; null when it is missing, unreadable or unplayable.
std::unique_ptr<EffectBuffer> mainLoadWaveSound(const char* fileName);

// Plays the effect of the id once from its start, restarting it when it still sounds.
// Nothing while sound is off, for an id without an effect or for an effect not loaded.
void soundPlay(int id);

// Releases every effect and then the sound device (the shutdown's step).
void mainReleaseSound();
