/*
 * Builds the game's sound effects from tones and noise instead of recordings. A table gives each
 * file a family and a variant; synthesise turns the variant into a pitch factor, the file stem
 * into a noise seed, and hands both the mixer and the family to one of five group functions. Those
 * only add layers to the mixer, whose finished samples become a wave file. The order of the table
 * is the order of the files handed out, and the order of the families decides which group function
 * gets them.
 */
#include "tools/pack/sound_effects.h"

#include "tools/pack/synth.h"

#include <cmath>

namespace sounds {

namespace {

using synth::Mixer;
using synth::Noise;
using synth::Tone;
using synth::Wave;

// clang-format off
enum class Family {
    // The order is part of the logic: synthesise tells the groups apart by comparing with Rocket,
    // Sell, DemonRoar, LevelEnd and GameOver. A new family has to go inside its group, or it
    // reaches a function whose switch doesn't know it and adds no sound.
    Crossbow, Cannon, Ball, Frost, Acid, Flail, Storm, Rocket,
    Place, Upgrade, Sell,
    GoblinDeath, BullCall, GriffinCall, HyenaCall, PigCall, PigCoin, SlimeSplat, PhantomWail, PhantomRise,
    BatFlutter, BatDeath, WagonRumble, WagonBreak, SkeletonRattle, SkeletonFall, CrabStep, CrabCrunch, MoleDeath,
    BeetleChitter, BeetleCrack, DemonGrowl, DemonRoar,
    Click, Cancel, Tab, Hover, Chime, Magic, Coin, Tick, Dig, Choose, Start, Waste, LevelEnd,
    Thunder, Stone, Poison, RocketLaunch, Burst, GameOver, Triumph,
};
// clang-format on

struct Effect {
    // Also seeds the noise, so renaming an effect changes how its noise sounds.
    const char* stem; // file name without "sounds\" and ".wav"
    Family family;
    int variant; // 0, 1, 2 ... within the family
};

// In the order of the game's sound table.
// clang-format off
const Effect kEffects[] = {
    {"bal1", Family::Crossbow, 0}, {"bal2", Family::Crossbow, 1}, {"kan1", Family::Cannon, 0},
    {"kan2", Family::Cannon, 1}, {"Kugel1", Family::Ball, 0}, {"Kugel2", Family::Ball, 1},
    {"fre1", Family::Frost, 0}, {"fre2", Family::Frost, 1}, {"h2so41", Family::Acid, 0},
    {"h2so42", Family::Acid, 1}, {"dk1", Family::Flail, 0}, {"bli1", Family::Storm, 0},
    {"rak1", Family::Rocket, 0}, {"neu", Family::Place, 0}, {"Umbau", Family::Upgrade, 0},
    {"abriss", Family::Sell, 0}, {"fed1", Family::GoblinDeath, 0}, {"fed2", Family::GoblinDeath, 1},
    {"kmino1", Family::BullCall, 0}, {"kmino2", Family::BullCall, 1}, {"kmino3", Family::BullCall, 2},
    {"kmino4", Family::BullCall, 3}, {"greif1", Family::GriffinCall, 0}, {"greif2", Family::GriffinCall, 1},
    {"greif3", Family::GriffinCall, 2}, {"hy1", Family::HyenaCall, 0}, {"hy2", Family::HyenaCall, 1},
    {"hy3", Family::HyenaCall, 2}, {"pig1", Family::PigCall, 0}, {"pig2", Family::PigCall, 1},
    {"pigcoin", Family::PigCoin, 0}, {"slim1", Family::SlimeSplat, 0}, {"slim2", Family::SlimeSplat, 1},
    {"slim3", Family::SlimeSplat, 2}, {"slim4", Family::SlimeSplat, 3}, {"gmino1", Family::BullCall, 4},
    {"gmino2", Family::BullCall, 5}, {"gmino3", Family::BullCall, 6}, {"gmino4", Family::BullCall, 7},
    {"SimD1", Family::PhantomWail, 0}, {"SimD2", Family::PhantomWail, 1}, {"SimD3", Family::PhantomWail, 2},
    {"SimD4", Family::PhantomWail, 3}, {"SimD5", Family::PhantomWail, 4}, {"SimD6", Family::PhantomWail, 5},
    {"SimN", Family::PhantomRise, 0}, {"kfs1", Family::BatFlutter, 0}, {"kfs2", Family::BatFlutter, 1},
    {"kfs3", Family::BatFlutter, 2}, {"kfd1", Family::BatDeath, 0}, {"kfd2", Family::BatDeath, 1},
    {"tankstart", Family::WagonRumble, 0}, {"tankd1", Family::WagonBreak, 0}, {"tankd2", Family::WagonBreak, 1},
    {"skels1", Family::SkeletonRattle, 0}, {"skeld1", Family::SkeletonFall, 0}, {"skeld2", Family::SkeletonFall, 1},
    {"skeld3", Family::SkeletonFall, 2}, {"krslauf", Family::CrabStep, 0}, {"krsd1", Family::CrabCrunch, 0},
    {"krsd2", Family::CrabCrunch, 1}, {"krsd3", Family::CrabCrunch, 2}, {"rod1", Family::MoleDeath, 0},
    {"rod2", Family::MoleDeath, 1}, {"rod3", Family::MoleDeath, 2}, {"skkd1", Family::BeetleCrack, 0},
    {"skkd2", Family::BeetleCrack, 1}, {"skkd3", Family::BeetleCrack, 2}, {"skkstart1", Family::BeetleChitter, 0},
    {"skkstart2", Family::BeetleChitter, 1}, {"skkstart3", Family::BeetleChitter, 2},
    {"skmd1", Family::BeetleCrack, 3}, {"skmd2", Family::BeetleCrack, 4}, {"skmstart1", Family::BeetleChitter, 3},
    {"skmstart2", Family::BeetleChitter, 4}, {"skmstart3", Family::BeetleChitter, 5},
    {"skgd1", Family::BeetleCrack, 6}, {"skgd2", Family::BeetleCrack, 7}, {"skgstart1", Family::BeetleChitter, 6},
    {"skgstart2", Family::BeetleChitter, 7}, {"skgstart3", Family::BeetleChitter, 8},
    {"daems1", Family::DemonGrowl, 0}, {"daemd1", Family::DemonRoar, 0}, {"daemd2", Family::DemonRoar, 1},
    {"MENU1", Family::Click, 0}, {"MENU2", Family::Cancel, 0}, {"MENU3", Family::Click, 1},
    {"MENU4", Family::Tab, 0}, {"MENU5", Family::Hover, 0}, {"Flower1", Family::Chime, 0},
    {"Flower2", Family::Chime, 1}, {"Magic", Family::Magic, 0}, {"Coin", Family::Coin, 0},
    {"Time", Family::Tick, 0}, {"Dig1", Family::Dig, 0}, {"Dig2", Family::Dig, 1},
    {"New1", Family::Chime, 2}, {"New2", Family::Chime, 3}, {"LevelWahl", Family::Choose, 0},
    {"LevelStart", Family::Start, 0}, {"Waste", Family::Waste, 0}, {"MENU6", Family::Hover, 1},
    {"MENU7", Family::Hover, 2}, {"MENU8", Family::Hover, 3}, {"MENU9", Family::Hover, 4},
    {"LVEnd", Family::LevelEnd, 0}, {"blitz", Family::Thunder, 0}, {"stein", Family::Stone, 0},
    {"gift", Family::Poison, 0}, {"fw0", Family::RocketLaunch, 0}, {"fw1", Family::RocketLaunch, 1},
    {"fw2", Family::RocketLaunch, 2}, {"fw3", Family::Burst, 0}, {"fw4", Family::Burst, 1},
    {"fw5", Family::Burst, 2}, {"gameover", Family::GameOver, 0}, {"boss1end", Family::Triumph, 0},
    {"boss2end", Family::Triumph, 1}, {"boss3end", Family::Triumph, 2},
};
// clang-format on

// Each variant of a family sits a little higher or lower than the first.
double pitch(int variant)
{
    // The factors jump up and down rather than climb, so neighbouring variants are easy to tell
    // apart.
    static const double steps[] = {1.0, 1.12, 0.89, 1.26, 0.79, 1.19, 0.7, 0.63, 1.4};
    // Nine factors repeat, so variant 9 would sound like variant 0. The variant must not be
    // negative.
    return steps[variant % 9];
}

double note(int semitonesFromA4)
{
    // Twelve semitones double the frequency: 12 gives 880 Hz, -12 gives 220 Hz and 3 about 523 Hz.
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

// Plays the notes one step apart, given in semitones from A4. Each lasts 1.6 steps and so rings
// into the next: at a step of 0.07 a note sounds for 0.112 s. Start and end frequency are equal,
// which keeps the pitch steady.
void melody(Mixer& m, const std::vector<int>& notes, double step, Wave wave, double level, double start = 0)
{
    for (size_t i = 0; i < notes.size(); ++i)
        m.add(Tone{start + i * step, step * 1.6, note(notes[i]), note(notes[i]), wave, level, 0.005});
}

// Weapon sounds. The factor p shapes only the families with several variants in the table; Flail,
// Storm and Rocket have one each and ignore it.
void shot(Mixer& m, Family family, double p)
{
    switch (family) {
    case Family::Crossbow:
        // Here p stretches both time and frequency: variant 1, with 1.12, glides from 784 to about
        // 291 Hz.
        m.add(Tone{0, 0.12 * p, 700 * p, 260 * p, Wave::Saw, 0.5, 0.002});
        m.add(Noise{0, 0.03, 0.4, 6000, 2000});
        break;
    case Family::Cannon:
        // The frequencies are divided by p while the length is multiplied, so a larger factor
        // makes the shot deeper and longer. At 1.12 it starts near 98 Hz and lasts 0.39 s.
        m.add(Tone{0, 0.35 * p, 110 / p, 38 / p, Wave::Sine, 0.9, 0.002});
        m.add(Noise{0, 0.3 * p, 0.8, 1800, 200});
        break;
    case Family::Ball: m.add(Tone{0, 0.3, 1400 * p, 500 * p, Wave::Sine, 0.5, 0.02}); break;
    case Family::Frost:
        // The tones start at 1760, 2200 and 2640 Hz times p and all move to 2100 times p, so the
        // first rises while the other two fall.
        for (int i = 0; i < 3; ++i)
            m.add(Tone{0.04 * i, 0.35, 1760 * p * (1 + 0.25 * i), 2100 * p, Wave::Sine, 0.25, 0.01, 9, 0.02});
        m.add(Noise{0, 0.35, 0.25, 9000, 4000});
        break;
    case Family::Acid:
        // The remainder scatters the start pitches without a random source: 320, 500, 680, 410,
        // 590 and 320 Hz before p is applied.
        for (int i = 0; i < 6; ++i)
            m.add(Tone{0.05 * i, 0.06, (320 + 90 * ((i * 7) % 5)) * p, (520 + 60 * i) * p, Wave::Sine, 0.4, 0.003});
        m.add(Noise{0, 0.3, 0.2, 3000, 6000});
        break;
    case Family::Flail:
        m.add(Tone{0, 0.16, 150, 55, Wave::Triangle, 0.8, 0.002});
        m.add(Noise{0, 0.05, 0.6, 3000, 800});
        break;
    case Family::Storm:
        m.add(Tone{0, 0.2, 2400, 180, Wave::Square, 0.35, 0.001});
        m.add(Noise{0, 0.22, 0.6, 8000, 1500, 0.001, 60});
        break;
    case Family::Rocket:
        m.add(Noise{0, 0.55, 0.7, 500, 5000, 0.05});
        m.add(Tone{0, 0.5, 300, 900, Wave::Saw, 0.15, 0.05});
        break;
    default: break;
    }
}

// Takes no pitch factor, because each of these families has a single variant.
void building(Mixer& m, Family family)
{
    switch (family) {
    case Family::Place:
        // Building climbs from 3 to 10 semitones; selling, below, steps down through the same two
        // notes from 15.
        melody(m, {3, 10}, 0.07, Wave::Triangle, 0.5);
        m.add(Noise{0, 0.06, 0.3, 1200, 400});
        break;
    case Family::Upgrade:
        melody(m, {3, 7, 10, 15}, 0.06, Wave::Square, 0.3);
        // Starts at 0.24 s, when the four steps of 0.06 s are over, and tops the run 7 semitones
        // above its last note.
        m.add(Tone{0.24, 0.25, note(22), note(22), Wave::Sine, 0.2, 0.01, 12, 0.01});
        break;
    case Family::Sell: melody(m, {15, 10, 3}, 0.07, Wave::Triangle, 0.45); break;
    default: break;
    }
}

// Voices and deaths of the monsters. Where p scales a length as well as the pitch, a higher
// variant also lasts longer; BeetleCrack divides by it instead.
void creature(Mixer& m, Family family, double p)
{
    switch (family) {
    case Family::GoblinDeath: m.add(Tone{0, 0.25 * p, 950 * p, 380 * p, Wave::Saw, 0.5, 0.005, 14, 0.04}); break;
    case Family::BullCall: // young bulls (variants 0..3) sit an octave above the great bulls (4..7)
        m.add(Tone{0, 0.45 * p, 170 * p, 120 * p, Wave::Saw, 0.6, 0.04, 5, 0.03});
        m.add(Noise{0, 0.3, 0.2, 600, 300, 0.04});
        break;
    case Family::GriffinCall:
        m.add(Tone{0, 0.4, 1500 * p, 1100 * p, Wave::Saw, 0.45, 0.02, 18, 0.05});
        m.add(Tone{0.05, 0.3, 2300 * p, 1700 * p, Wave::Sine, 0.2, 0.02});
        break;
    case Family::HyenaCall:
        // Four short cries with gaps of 0.01 s between them. Each starts 40 Hz above the one
        // before but falls to the same end, so the drop gets steeper.
        for (int i = 0; i < 4; ++i) m.add(Tone{0.09 * i, 0.08, 620 * p + 40 * i, 520 * p, Wave::Saw, 0.45, 0.005});
        break;
    case Family::PigCall:
        for (int i = 0; i < 2; ++i) m.add(Tone{0.16 * i, 0.13, 260 * p, 200 * p, Wave::Square, 0.45, 0.01});
        break;
    case Family::PigCoin:
        m.add(Tone{0, 0.12, 240, 180, Wave::Square, 0.35, 0.01});
        // The coin notes begin at 0.1 s, just before the grunt of 0.12 s has ended.
        melody(m, {27, 31, 34}, 0.06, Wave::Square, 0.3, 0.1);
        break;
    case Family::SlimeSplat:
        m.add(Tone{0, 0.3 * p, 260 * p, 70 * p, Wave::Sine, 0.7, 0.003, 22, 0.2});
        m.add(Noise{0, 0.2, 0.4, 900, 200});
        break;
    case Family::PhantomWail:
        m.add(Tone{0, 0.7, 420 * p, 300 * p, Wave::Sine, 0.5, 0.15, 6, 0.06});
        m.echo(0.12, 0.4);
        break;
    case Family::PhantomRise:
        m.add(Tone{0, 0.8, 250, 700, Wave::Triangle, 0.5, 0.3, 7, 0.05});
        m.echo(0.15, 0.4);
        break;
    case Family::BatFlutter:
        m.add(Noise{0, 0.35, 0.6, 2500 * p, 2500 * p, 0.01, 28});
        m.add(Tone{0, 0.12, 3000 * p, 2600 * p, Wave::Sine, 0.2, 0.005});
        break;
    case Family::BatDeath: m.add(Tone{0, 0.2, 2800 * p, 1300 * p, Wave::Saw, 0.4, 0.003}); break;
    case Family::WagonRumble:
        m.add(Tone{0, 0.45, 62, 55, Wave::Square, 0.5, 0.02, 9, 0.1});
        m.add(Noise{0, 0.45, 0.3, 400, 300, 0.02, 9});
        break;
    case Family::WagonBreak:
        m.add(Noise{0, 0.7 * p, 0.9, 2500, 150});
        m.add(Tone{0, 0.5, 90 / p, 40 / p, Wave::Sine, 0.6});
        // Four late bits of debris at 0.1, 0.18, 0.26 and 0.34 s, over the long crash.
        for (int i = 0; i < 4; ++i) m.add(Noise{0.1 + 0.08 * i, 0.05, 0.3, 5000, 2000});
        break;
    case Family::SkeletonRattle:
        // The rattle gets duller as it goes, from 7000 down to 4000 in the last click. The decimal
        // point is needed: a plain int expression with i would be a narrowing conversion inside
        // the braces.
        for (int i = 0; i < 7; ++i) m.add(Noise{0.05 * i, 0.03, 0.6, 7000.0 - 500 * i, 3000});
        break;
    case Family::SkeletonFall:
        // The factor scales the spacing as well: variant 2, with 0.89, falls in quicker steps of
        // about 0.062 s and sounds duller.
        for (int i = 0; i < 5; ++i) m.add(Noise{0.07 * i * p, 0.05, 0.6, 5000 * p, 1500});
        m.add(Tone{0, 0.15, 500 * p, 200 * p, Wave::Triangle, 0.3});
        break;
    case Family::CrabStep:
        m.add(Noise{0, 0.03, 0.6, 5000, 3000});
        m.add(Noise{0.09, 0.03, 0.5, 4000, 2500});
        break;
    case Family::CrabCrunch:
        m.add(Noise{0, 0.25 * p, 0.8, 3500 * p, 600});
        m.add(Tone{0, 0.12, 300 * p, 120 * p, Wave::Square, 0.25});
        break;
    case Family::MoleDeath:
        m.add(Noise{0, 0.2, 0.5, 700, 250});
        m.add(Tone{0.02, 0.22, 480 * p, 160 * p, Wave::Triangle, 0.5});
        break;
    case Family::BeetleChitter: // grubs (0..2), beetles (3..5) and giant beetles (6..8) lower each time
        // Chirps of 0.035 s every 0.045 s, so a short silence separates them.
        for (int i = 0; i < 5; ++i) m.add(Tone{0.045 * i, 0.035, 1900 * p, 1500 * p, Wave::Square, 0.3, 0.002});
        break;
    case Family::BeetleCrack:
        // Lower variants crack longer: variant 6, with 0.7, lasts about 0.17 s and runs from 3150
        // to 630.
        m.add(Noise{0, 0.12 / p, 0.8, 4500 * p, 900 * p});
        m.add(Tone{0, 0.1, 700 * p, 250 * p, Wave::Triangle, 0.35});
        break;
    case Family::DemonGrowl:
        m.add(Tone{0, 0.8, 85, 70, Wave::Saw, 0.6, 0.1, 4, 0.08});
        m.add(Noise{0, 0.8, 0.35, 500, 300, 0.1});
        break;
    case Family::DemonRoar:
        m.add(Tone{0, 0.9 * p, 140 * p, 45 * p, Wave::Saw, 0.7, 0.05, 6, 0.06});
        m.add(Noise{0, 0.8, 0.5, 1500, 200, 0.05});
        break;
    default: break;
    }
}

// Menu sounds and jingles, including GameOver and Triumph, which stand at the end of the
// enumeration, apart from the rest of this group.
void interface(Mixer& m, Family family, double p)
{
    switch (family) {
    case Family::Click: m.add(Tone{0, 0.05, 1100 * p, 900 * p, Wave::Triangle, 0.6, 0.001}); break;
    case Family::Cancel: m.add(Tone{0, 0.08, 420, 300, Wave::Triangle, 0.6, 0.002}); break;
    case Family::Tab: melody(m, {7, 12}, 0.04, Wave::Triangle, 0.5); break;
    case Family::Hover: m.add(Tone{0, 0.04, 1500 * p, 1600 * p, Wave::Sine, 0.4, 0.003}); break;
    case Family::Chime:
        // The second tone is 1.5 times the first, a pure fifth, and enters 0.05 s later.
        m.add(Tone{0, 0.6, 1320 * p, 1320 * p, Wave::Sine, 0.4, 0.003});
        m.add(Tone{0.05, 0.5, 1980 * p, 1980 * p, Wave::Sine, 0.25, 0.003});
        break;
    case Family::Magic:
        melody(m, {12, 16, 19, 24, 28, 31}, 0.04, Wave::Sine, 0.35);
        m.echo(0.08, 0.4);
        break;
    case Family::Coin:
        m.add(Tone{0, 0.08, note(26), note(26), Wave::Square, 0.35, 0.002});
        // Five semitones above the first note and much longer; it sets in 0.01 s before that one
        // stops.
        m.add(Tone{0.07, 0.35, note(31), note(31), Wave::Square, 0.35, 0.002});
        break;
    case Family::Tick:
        m.add(Noise{0, 0.02, 0.6, 6000, 5000});
        // The second half of the tick comes a quarter of a second later, softer and lower.
        m.add(Noise{0.25, 0.02, 0.5, 4000, 3000});
        break;
    case Family::Dig: m.add(Noise{0, 0.15, 0.7, 900 * p, 300}); break;
    case Family::Choose: melody(m, {0, 4, 7}, 0.06, Wave::Triangle, 0.5); break;
    case Family::Start:
        melody(m, {0, 4, 7, 12}, 0.09, Wave::Square, 0.3);
        // Begins with the end of the fourth step, 4 * 0.09 s, and holds the last note of the run.
        m.add(Tone{0.36, 0.5, note(12), note(12), Wave::Saw, 0.2, 0.01, 5, 0.01});
        break;
    case Family::Waste: m.add(Tone{0, 0.3, 500, 150, Wave::Triangle, 0.5}); break;
    case Family::LevelEnd:
        melody(m, {0, 4, 7, 12, 7, 12, 16}, 0.11, Wave::Square, 0.28);
        // The two held notes enter after seven steps of 0.11 s. The zeros only fill places, since
        // the last argument can be reached by position alone.
        m.add(Tone{0.77, 0.9, note(0), note(0), Wave::Triangle, 0.3, 0.01, 0, 0, 1});
        m.add(Tone{0.77, 0.9, note(4), note(4), Wave::Triangle, 0.3, 0.01, 0, 0, 1});
        break;
    case Family::GameOver:
        melody(m, {7, 6, 5, 4}, 0.28, Wave::Triangle, 0.45);
        // Follows the four falling semitones at 4 * 0.28 s and sinks by one more semitone itself.
        m.add(Tone{1.12, 1.0, note(-5), note(-6), Wave::Saw, 0.3, 0.02, 5, 0.01});
        break;
    case Family::Triumph: { // each chapter's fanfare in its own key
        // Turns the factor back into whole semitones, as melody wants notes and not frequencies:
        // 1.0 gives 0, 1.12 gives 2 and 0.89 gives -2. The cast to int is needed because lround
        // returns long, which the braced lists below would refuse.
        const int key = static_cast<int>(std::lround(12 * std::log2(p)));
        melody(m, {key - 12, key - 5, key, key + 4, key + 7, key + 12}, 0.12, Wave::Square, 0.25);
        // A major chord in the same key, held from 0.72 s, when the six steps are over.
        for (int n : {key, key + 4, key + 7})
            m.add(Tone{0.72, 1.2, note(n), note(n), Wave::Saw, 0.18, 0.02, 4, 0.005, 1});
        break;
    }
    default: break;
    }
}

// The abilities and the fireworks. Only RocketLaunch and Burst have several variants, so only they
// use p.
void effect(Mixer& m, Family family, double p)
{
    switch (family) {
    case Family::Thunder:
        m.add(Noise{0, 0.05, 0.9, 9000, 4000});
        // The rumble starts 0.02 s before the crack ends, so no gap is heard between them.
        m.add(Noise{0.03, 1.0, 0.8, 1200, 120});
        break;
    case Family::Stone:
        m.add(Noise{0, 0.35, 0.9, 1500, 150});
        m.add(Tone{0, 0.3, 80, 45, Wave::Sine, 0.7});
        break;
    case Family::Poison:
        m.add(Noise{0, 0.7, 0.5, 4000, 1500, 0.1});
        // The remainder spreads the bubbles in a fixed order: 300, 650, 510, 370, 720, 580, 440
        // and 300 Hz, all gliding to 600. The 300.0 makes the sum a double, as the braces require.
        for (int i = 0; i < 8; ++i) m.add(Tone{0.06 * i, 0.05, 300.0 + 70 * ((i * 5) % 7), 600, Wave::Sine, 0.3});
        break;
    case Family::RocketLaunch:
        m.add(Tone{0, 0.7, 600 * p, 2400 * p, Wave::Sine, 0.35, 0.05});
        m.add(Noise{0, 0.6, 0.3, 2000, 6000, 0.05});
        break;
    case Family::Burst:
        m.add(Noise{0, 0.08, 0.9, 6000, 2000});
        // Ten crackles after the bang, the last at 0.64 s for variant 0. A smaller p packs them
        // closer together.
        for (int i = 0; i < 10; ++i) m.add(Noise{0.1 + 0.06 * i * p, 0.03, 0.4, 8000, 5000});
        m.add(Noise{0, 0.9, 0.4, 800 * p, 150});
        break;
    default: break;
    }
}

// Makes the samples of one table entry. The result depends on the entry alone, so every run gives
// an effect the same seed and the same layers.
std::vector<int16_t> synthesise(const Effect& e)
{
    // An FNV-1a hash of the stem, in unsigned arithmetic that wraps by design. The cast to uint8_t
    // keeps a negative char from setting the upper bits.
    uint32_t seed = 2166136261u;
    for (const char* c = e.stem; *c; ++c) seed = (seed ^ static_cast<uint8_t>(*c)) * 16777619u;
    // The same rate must go into the wave file later, or the sound would play at the wrong speed
    // and pitch.
    Mixer m(synth::kEffectRate, seed);
    const double p = pitch(e.variant);
    // The tests rely on running in this order: each branch sees only families beyond the previous
    // limit. GameOver and Triumph need the extra test because they come after the group that the
    // last branch handles.
    if (e.family <= Family::Rocket)
        shot(m, e.family, p);
    else if (e.family <= Family::Sell)
        building(m, e.family);
    else if (e.family <= Family::DemonRoar)
        creature(m, e.family, p);
    else if (e.family <= Family::LevelEnd || e.family >= Family::GameOver)
        interface(m, e.family, p);
    else
        effect(m, e.family, p);
    return m.finish();
}

} // namespace

// Lists the names in table order, with the backslash the game's paths use. The position of a name
// is the index of its effect.
std::vector<std::string> effectNames()
{
    std::vector<std::string> names;
    for (const Effect& e : kEffects) names.push_back(std::string("sounds\\") + e.stem + ".wav");
    return names;
}

std::vector<PackFile> synthesiseEffects()
{
    std::vector<PackFile> files;
    const auto names = effectNames();
    // Names and effects are matched by index alone, which holds because effectNames walks the same
    // table without skipping an entry.
    for (size_t i = 0; i < names.size(); ++i)
        files.push_back({names[i], synth::wavFile(synthesise(kEffects[i]), synth::kEffectRate)});
    return files;
}

} // namespace sounds
