// Recipes of the game's particles. r(n) is one draw of the shared generator
// modulo n; the draws are made in the order the recipes need them.
#include "world/particle_effects.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/sys/screen_size.h"
#include "platform/texture_slots.h"
#include "platform/utilities.h"

// Builds the particles of the hit burst and the wind stream. spawnHitBurst and spawnWind add a
// frozen, short-lived spawner to the system; on later updates its emit calls the factory's create,
// which takes the spawner's position, motion and user values as a base and scatters random offsets
// over them. The recipes share one random generator, so adding, dropping or reordering a draw
// changes what later draws give. mainCreateParticleSystem has to run before g_particleSystem is
// used.
GameParticleSystem* g_particleSystem = nullptr;

namespace {

constexpr double kPi = 3.14159265359;
constexpr double kHitBurstLifetime = 0.15;

// Slots of ParticleSpawner::userValues; spawnWind fills them by position, so its value list must
// keep this order.
enum WindValue { kWindRange, kWindDirection, kWindSpread, kWindType, kWindSpeed, kWindFadeIn };

int r(int n)
{
    return randomDraw() % n;
}
// -1 .. just below 1, from one draw.
double signedUnit()
{
    return (r(2000) - 1000) / 1000.0;
}

ColorF rgb(uint32_t hex, float alpha = 1.0f)
{
    ColorF c = ColorF::fromArgb(0xFF000000u | hex);
    c.a = alpha;
    return c;
}

ColorF withAlpha(ColorF c, float alpha)
{
    c.a = alpha;
    return c;
}

// Only the alpha changes: the system blends startColour to endColour by age / lifetime, so the
// fade needs a lifetime of 0 or more.
void fadeOver(Particle& p, ColorF colour, float endAlpha)
{
    p.colour = colour;
    p.startColour = colour;
    p.endColour = withAlpha(colour, endAlpha);
    p.colourMode = kColourStartToEnd;
}

void copyRotation(Particle& p, const Particle& from)
{
    p.rotation = from.rotation;
    p.rotationSpeed = from.rotationSpeed;
    p.rotationAcceleration = from.rotationAcceleration;
}

void copyScaleMotion(Particle& p, const Particle& from)
{
    p.scaleVelocity = from.scaleVelocity;
    p.scaleAcceleration = from.scaleAcceleration;
}

// (x, y) with y drawn first.
Vec2 drawYThenX(int n, int shift)
{
    // Separate statements fix the order of the two draws; as arguments of one call their order
    // would be unspecified.
    const float y = static_cast<float>(r(n) - shift);
    const float x = static_cast<float>(r(n) - shift);
    return {x, y};
}

Vec2 drawSignedYThenX(double size)
{
    const float y = static_cast<float>(signedUnit() * size);
    const float x = static_cast<float>(signedUnit() * size);
    return {x, y};
}

void setFrame(Particle& p, const Rect& source)
{
    p.frame.texture = g_texParticleAtlas;
    p.frame.source = source;
}

std::unique_ptr<Particle> makeSpark(const ParticleSpawner& s)
{
    auto p = std::make_unique<Particle>();
    p->position = s.position;
    p->velocity = s.velocity + drawYThenX(120, 60);
    p->acceleration = s.acceleration + drawYThenX(120, 60);
    copyRotation(*p, s);
    p->scale = s.scale * static_cast<float>(r(50) / 100.0 + 1.0);
    copyScaleMotion(*p, s);
    int streak = r(2);
    if (r(8) == 0) {
        streak += 2;
    }
    setFrame(*p, particleStreak(streak));
    p->lifetime = (r(200) - 100) / 10000.0 + 0.45;
    fadeOver(*p, withAlpha(s.colour, 0.4f), 0.0f);
    return p;
}

std::unique_ptr<Particle> makeDebris(const ParticleSpawner& s)
{
    auto p = std::make_unique<Particle>();
    // Up to 199 pixels per second upwards, against a downward pull of 500 to 999 below, so a
    // fragment rises briefly at most and then falls.
    const float vy = static_cast<float>(-r(200));
    const float vx = static_cast<float>(r(300) - 150);
    p->velocity = s.velocity + Vec2(vx, vy);
    p->position = s.position;
    p->acceleration = s.acceleration + Vec2(0.0f, static_cast<float>(r(500) + 500));
    copyRotation(*p, s);
    p->scale = s.scale * static_cast<float>(r(100) / 1000.0 + 0.25);
    copyScaleMotion(*p, s);
    setFrame(*p, particleFragment(r(7)));
    p->lifetime = (r(200) - 100) / 10000.0 + 0.55;
    fadeOver(*p, ColorF(1.0f, 1.0f, 1.0f, 1.0f), 0.0f);
    return p;
}

ColorF hitBurstColour(int32_t preset)
{
    static constexpr uint32_t kPresets[15] = {0x55A05B, 0xB5B2A6, 0x54A053, 0x009B47, 0x824121,
                                              0xC200F8, 0x85E5FB, 0xFBFC4A, 0xBF00F9, 0x644F50,
                                              0x358528, 0xD6A869, 0x8C78C7, 0xFBFBB2, 0xFB3347};
    if (preset < 1 || preset > 15) {
        return ColorF(1.0f, 1.0f, 1.0f, 1.0f);
    }
    return rgb(kPresets[preset - 1]);
}

ColorF windColour(int32_t type)
{
    static constexpr uint32_t kBlue[4] = {0x84C7FF, 0x239CFF, 0x0A90FF, 0x0B5B9E};
    static constexpr uint32_t kGreen[4] = {0xDAFF64, 0xA4FF06, 0xC3D107, 0x2EA014};
    const int c = r(4);
    if (type == 1) {
        return rgb(kBlue[c], static_cast<float>(r(1000) / 1000.0 * 0.4 + 0.2));
    }
    if (type == 4) {
        return rgb(kGreen[c], static_cast<float>(r(1000) / 1000.0 * 0.3 + 0.5));
    }
    return ColorF(1.0f, 1.0f, 1.0f, 1.0f);
}

} // namespace

std::unique_ptr<Particle> EnemyHitParticleFactory::create(ParticleSpawner& spawner)
{
    return r(2) == 1 ? makeSpark(spawner) : makeDebris(spawner);
}

std::unique_ptr<Particle> WindParticleFactory::create(ParticleSpawner& s)
{
    const double range = s.userValues[kWindRange];
    const double spread = s.userValues[kWindSpread];
    const auto type = static_cast<int32_t>(s.userValues[kWindType]);
    const double speed = s.userValues[kWindSpeed];
    const double fadeIn = s.userValues[kWindFadeIn];

    const double a = signedUnit();
    // The width of the fan itself varies by a tenth: with spread 20, a = 0.5 and a second draw of
    // -0.5, j is 19 and the streak leaves 9.5 degrees off the direction.
    const double j = signedUnit() * 0.1 * spread + spread;
    const double angle = a * j + s.userValues[kWindDirection];

    std::unique_ptr<Particle> p;
    // The draw is made for type 4 only. One in ten of these streaks is itself a spawner: it takes
    // the same motion, frame and lifetime below and sheds bubbles as it flies.
    if (type == 4 && r(10) == 0) {
        auto bubbles = std::make_unique<ParticleSpawner>(static_cast<ParticleFactory*>(s.userPointers[0]));
        bubbles->rate = 7;
        bubbles->spreadRadius = Vec2(10.0f, 10.0f);
        p = std::move(bubbles);
    } else {
        p = std::make_unique<Particle>();
    }
    p->position = s.position;
    const double theta = angle / 180.0 * kPi;
    p->velocity = s.velocity + Vec2(static_cast<float>(std::cos(theta)), static_cast<float>(std::sin(theta))) *
                                   static_cast<float>(speed);
    p->acceleration = s.acceleration;
    copyRotation(*p, s);
    p->scale = s.scale * static_cast<float>(r(150) / 1000.0 + 0.45);
    copyScaleMotion(*p, s);
    setFrame(*p, particleStreak(r(2)));
    // Time to cover the range at this speed, give or take a tenth: range 300 at speed 200 gives
    // 1.35 to 1.65 s. The speed must not be 0.
    p->lifetime = 1.0 / speed * (signedUnit() * range * 0.1 + range);
    p->colour = windColour(type);
    p->colourMode = kColourFixed;
    if (fadeIn > 0.0) {
        p->colourMode = kColourByKeys;
        // The keys take the full colour before its alpha is cleared below. With fadeIn 0.4 the
        // streak is invisible until 0.1 s and at full strength from 0.4 s.
        p->colourKeys.emplace_back(fadeIn * 0.25, withAlpha(p->colour, 0.0f));
        p->colourKeys.emplace_back(fadeIn, p->colour);
        p->colour.a = 0.0f;
    }
    return p;
}

std::unique_ptr<Particle> BubbleParticleFactory::create(ParticleSpawner& s)
{
    auto p = std::make_unique<Particle>();
    p->position = s.position;
    const float side = r(2) == 0 ? 0.25f : -0.25f;
    const Vec2 jitter = drawSignedYThenX(50.0);
    // A quarter of the spawner's velocity, turned by 90 degrees to one side: (200, 0) gives (0,
    // 50) or (0, -50) before the jitter.
    p->velocity = Vec2(-s.velocity.y, s.velocity.x) * side + jitter;
    p->acceleration = drawSignedYThenX(50.0);
    copyRotation(*p, s);
    const float size = static_cast<float>(r(250) / 1000.0 + 0.35);
    p->scale = Vec2(size, size);
    copyScaleMotion(*p, s);
    setFrame(*p, kParticleBubble);
    p->lifetime = signedUnit() * 0.5 + 0.6;
    static constexpr uint32_t kTints[3] = {0x7CFF6D, 0xFFF466, 0xC5FF49};
    const int c = r(4);
    // c runs from 0 to 3: 0 means white and must not reach the table, 1 to 3 pick a tint.
    fadeOver(*p, c == 0 ? ColorF(1.0f, 1.0f, 1.0f, 1.0f) : rgb(kTints[c - 1]), 0.3f);
    return p;
}

GameParticleSystem::GameParticleSystem()
    : ParticleSystem(Vec2(0.0f, 0.0f), Vec2(kScreenWidth, kScreenHeight), kGameMaxParticles)
{}

void GameParticleSystem::spawnHitBurst(const Vec2* position, int32_t preset, int32_t rate)
{
    auto spawner = std::make_unique<ParticleSpawner>(&enemyHitFactory);
    // A frozen spawner still ages and emits but skips movement and the border test, so one placed
    // off the screen is kept.
    spawner->frozen = true;
    spawner->lifetime = kHitBurstLifetime;
    spawner->position = position ? *position : Vec2();
    spawner->rate = rate;
    spawner->spreadRadius = Vec2(40.0f, 40.0f);
    const ColorF colour = hitBurstColour(preset);
    spawner->colour = colour;
    spawner->startColour = colour;
    spawner->endColour = colour;
    std::unique_ptr<Particle> p = std::move(spawner);
    // When the system is full, add leaves the spawner in p and it is destroyed on return, so the
    // burst is dropped.
    add(p);
}

void GameParticleSystem::spawnWind(const Vec2* position, double range, double direction, double spread,
                                   int32_t windType, double emitShare, double density, double fadeIn)
{
    const double speed = r(1000) / 1000.0 * 40 + 200;
    auto spawner = std::make_unique<ParticleSpawner>(&windFactory);
    spawner->frozen = true;
    // A streak needs range / speed seconds to cross the range; the stream runs for emitShare of
    // that: 0.75 s for range 300, speed 200 and share 0.5.
    spawner->lifetime = 1.0 / speed * range * emitShare;
    spawner->position = position ? *position : Vec2();
    // copyRotation hands this to every streak, so the sprites point along the middle of the fan,
    // not along their own flight.
    spawner->rotation = direction;
    // The rate grows with the area of a sector of radius range and angle spread: range 100, spread
    // 90 and density 0.01 give 7854 * 0.4 * 0.01, cut to 31 per second.
    spawner->rate = static_cast<int32_t>(0.5 * range * range * (spread / 180.0 * kPi) * 0.4 * density);
    spawner->spreadRadius = Vec2(5.0f, 5.0f);
    const double values[] = {range, direction, spread, static_cast<double>(windType), speed, fadeIn};
    std::copy(std::begin(values), std::end(values), spawner->userValues);
    spawner->userPointers[0] = &bubbleFactory;
    std::unique_ptr<Particle> p = std::move(spawner);
    add(p);
}

void mainCreateParticleSystem()
{
    if (!g_particleSystem) {
        g_particleSystem = new GameParticleSystem();
    }
}
