/*
 * Checks the hit bursts and wind streams of GameParticleSystem at two levels: the spawner that a
 * spawn call sets up, and the single particles its factory then creates. All variation comes from
 * one global random sequence, so seeding it again lets a test draw the same numbers and work out
 * the expected values itself. This ties the tests to the order of the draws: an added or swapped
 * draw in a factory changes every value after it. The last tests cover the particle limit and the
 * global instance.
 */
#include "world/particle_effects.h"

#include "platform/texture_slots.h"
#include "platform/utilities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// A wrong count is reported but does not stop the test. An empty list gives null, which callers
// must check before they use the result.
ParticleSpawner* onlySpawner(GameParticleSystem& system)
{
    EXPECT_EQ(system.spawners.size(), 1u);
    return system.spawners.empty() ? nullptr : system.spawners[0];
}

// Adds default particles until the system reports no room, so the loop ends only because each of
// them takes up a place.
void fill(GameParticleSystem& system)
{
    while (system.hasRoom()) {
        std::unique_ptr<Particle> p = std::make_unique<Particle>();
        system.add(p);
    }
}

TEST(HitBurst, SpawnerByPreset)
{
    struct Case {
        int preset;
        Color colour;
    };
    // Presets 1 to 15 have colours of their own; 0 and 16, just outside, fall back to white.
    for (Case c : {Case{0, 0xFFFFFFFFu}, Case{16, 0xFFFFFFFFu}, Case{5, 0xFF824121u}, Case{1, 0xFF55A05Bu},
                   Case{15, 0xFFFB3347u}}) {
        GameParticleSystem system;
        const Vec2 at(120, 80);
        system.spawnHitBurst(&at, c.preset, 500);
        ParticleSpawner* s = onlySpawner(system);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->colour.toArgb(), c.colour) << c.preset;
        // Start and end colour are equal, so the preset's colour does not drift over the burst.
        EXPECT_EQ(s->endColour.toArgb(), c.colour) << c.preset;
        EXPECT_TRUE(s->frozen);
        EXPECT_DOUBLE_EQ(s->lifetime, 0.15);
        EXPECT_EQ(s->rate, 500);
        EXPECT_EQ(s->spreadRadius, Vec2(40, 40));
        EXPECT_EQ(s->position, at);
        EXPECT_EQ(s->factory, &system.enemyHitFactory);
    }
}

// Creates one particle per seed and compares it with a recipe worked out from the same draws,
// until both kinds have turned up.
TEST(HitBurst, SparkAndDebrisFollowTheirRecipes)
{
    GameParticleSystem system;
    ParticleSpawner spawner(&system.enemyHitFactory);
    spawner.position = Vec2(50, 60);
    spawner.scale = Vec2(2, 2);
    spawner.colour = ColorF::fromArgb(0xFF824121u);
    bool sawSpark = false, sawDebris = false;
    for (uint32_t seed = 1; seed < 40 && !(sawSpark && sawDebris); ++seed) {
        randomSeed(seed);
        // The first draw picks the kind: odd makes a spark, even makes debris. Peeking at it uses
        // it up, so the seed is set again before the factory runs.
        const bool spark = randomDraw() % 2 == 1;
        std::unique_ptr<Particle> p;
        randomSeed(seed);
        p = system.enemyHitFactory.create(spawner);
        // Third pass over the same sequence, now for the expected values; the draw that picked the
        // kind is skipped first.
        randomSeed(seed);
        randomDraw();
        if (spark) {
            sawSpark = true;
            // y is drawn before x, and velocity before acceleration. The lines must keep this
            // order to match the factory. A draw of 130 gives 130 % 120 - 60 = -50.
            const float vy = static_cast<float>(randomDraw() % 120 - 60);
            const float vx = static_cast<float>(randomDraw() % 120 - 60);
            const float ay = static_cast<float>(randomDraw() % 120 - 60);
            const float ax = static_cast<float>(randomDraw() % 120 - 60);
            // A draw of 130 gives 30 / 100 + 1 = 1.3, and the spawner's scale of 2 makes it 2.6.
            const float scale = static_cast<float>(randomDraw() % 50 / 100.0 + 1.0);
            // Two draws pick one of four streaks: the first chooses 0 or 1, and a second one
            // divisible by 8 moves it to 2 or 3.
            int streak = randomDraw() % 2;
            if (randomDraw() % 8 == 0) streak += 2;
            const double lifetime = (randomDraw() % 200 - 100) / 10000.0 + 0.45;
            EXPECT_EQ(p->velocity, Vec2(vx, vy));
            EXPECT_EQ(p->acceleration, Vec2(ax, ay));
            EXPECT_EQ(p->scale, Vec2(2 * scale, 2 * scale));
            EXPECT_EQ(p->frame.source, particleStreak(streak));
            EXPECT_DOUBLE_EQ(p->lifetime, lifetime);
            EXPECT_FLOAT_EQ(p->startColour.a, 0.4f);
            EXPECT_FLOAT_EQ(p->startColour.r, spawner.colour.r);
            EXPECT_FLOAT_EQ(p->endColour.a, 0.0f);
        } else {
            sawDebris = true;
            // Debris is thrown upwards, which is negative y, and pulled back down by a positive
            // acceleration. A draw of 130 gives -130.
            const float vy = static_cast<float>(-(randomDraw() % 200));
            const float vx = static_cast<float>(randomDraw() % 300 - 150);
            // Only y is drawn here, as debris has no sideways acceleration. An extra draw would
            // shift scale, fragment and lifetime.
            const float ay = static_cast<float>(randomDraw() % 500 + 500);
            const float scale = static_cast<float>(randomDraw() % 100 / 1000.0 + 0.25);
            const int fragment = randomDraw() % 7;
            const double lifetime = (randomDraw() % 200 - 100) / 10000.0 + 0.55;
            EXPECT_EQ(p->velocity, Vec2(vx, vy));
            EXPECT_EQ(p->acceleration, Vec2(0, ay));
            EXPECT_EQ(p->scale, Vec2(2 * scale, 2 * scale));
            EXPECT_EQ(p->frame.source, particleFragment(fragment));
            EXPECT_DOUBLE_EQ(p->lifetime, lifetime);
            // Debris keeps the colours of its picture; only sparks take on the spawner's colour.
            EXPECT_EQ(p->startColour, ColorF(1, 1, 1, 1));
        }
        EXPECT_EQ(p->position, spawner.position);
        EXPECT_EQ(p->colourMode, kColourStartToEnd);
        EXPECT_EQ(p->frame.texture, g_texParticleAtlas);
    }
    EXPECT_TRUE(sawSpark && sawDebris);
}

TEST(HitBurst, EmitsForAFifteenthOfASecondAndDies)
{
    randomSeed(8);
    GameParticleSystem system;
    const Vec2 at(400, 300);
    system.spawnHitBurst(&at, 5, 500);
    // Ten frames make 0.16 s, just past the spawner's 0.15 s.
    for (int frame = 0; frame < 10; ++frame) {
        system.update(0.016);
    }
    // 0.15 s at 500 a second, then the spawner is gone.
    EXPECT_TRUE(system.spawners.empty());
    // 0.15 * 500 = 75 particles; the margin allows for the rounding to whole frames.
    EXPECT_GE(system.particles.size(), 70u);
    EXPECT_LE(system.particles.size(), 76u);
    // Another 0.96 s, well beyond the longest particle life of about 0.56 s.
    for (int frame = 0; frame < 60; ++frame) {
        system.update(0.016);
    }
    EXPECT_TRUE(system.particles.empty());
}

TEST(WindStream, SpawnerFromRangeSpreadAndDensity)
{
    randomSeed(21);
    // The speed is the first draw of spawnWind, repeated here in advance. A draw of 500 gives 0.5
    // * 40 + 200 = 220.
    const double speed = (randomDraw() % 1000) / 1000.0 * 40 + 200;
    randomSeed(21);
    GameParticleSystem system;
    const Vec2 at(10, 20);
    system.spawnWind(&at, 240.0, 30.0, 8.0, 1, 0.5, 0.5, 0.2);
    ParticleSpawner* s = onlySpawner(system);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->rate, 804);
    // The time to cross the range of 240, halved: at speed 220 about 0.55 s.
    EXPECT_DOUBLE_EQ(s->lifetime, 1.0 / speed * 240.0 * 0.5);
    EXPECT_DOUBLE_EQ(s->rotation, 30.0);
    EXPECT_DOUBLE_EQ(s->userValues[4], speed);
    EXPECT_EQ(s->spreadRadius, Vec2(5, 5));
    EXPECT_TRUE(s->frozen);
    EXPECT_EQ(s->userPointers[0], &system.bubbleFactory);
}

TEST(WindStream, StreaksFadeInOnlyWithAFadeTime)
{
    struct Case {
        double fadeIn;
        int32_t mode;
    };
    // Without a fade time the streak has a fixed colour and is visible at once. With 0.2 it starts
    // at alpha 0, stays there until 0.05 and reaches its full value at 0.2.
    for (Case c : {Case{0.0, kColourFixed}, Case{0.2, kColourByKeys}}) {
        randomSeed(4);
        GameParticleSystem system;
        const Vec2 at(500, 300);
        system.spawnWind(&at, 200.0, 0.0, 8.0, 1, 0.5, 0.5, c.fadeIn);
        ParticleSpawner* s = onlySpawner(system);
        ASSERT_NE(s, nullptr);
        std::unique_ptr<Particle> streak = system.windFactory.create(*s);
        EXPECT_EQ(streak->colourMode, c.mode);
        if (c.fadeIn > 0) {
            ASSERT_EQ(streak->colourKeys.size(), 2u);
            EXPECT_DOUBLE_EQ(streak->colourKeys[0].time, 0.05);
            EXPECT_FLOAT_EQ(streak->colourKeys[0].colour.a, 0.0f);
            EXPECT_DOUBLE_EQ(streak->colourKeys[1].time, 0.2);
            EXPECT_FLOAT_EQ(streak->colour.a, 0.0f);
        } else {
            EXPECT_GE(streak->colour.a, 0.2f);
            EXPECT_LT(streak->colour.a, 0.6f);
        }
        // Flying along the wind: within about 1.1 spreads of its direction, at the wind's speed.
        const double angle = std::atan2(streak->velocity.y, streak->velocity.x) * 180 / 3.14159265359;
        EXPECT_LE(std::abs(angle), 8.0 * 1.1 + 1e-6);
        // The spawner keeps the drawn speed in userValues[4], so all its streaks fly equally fast
        // and differ only in direction.
        EXPECT_NEAR(std::hypot(streak->velocity.x, streak->velocity.y), s->userValues[4], 1e-3);
        // A streak lives for the whole crossing time, give or take a tenth, unlike the spawner
        // with its factor of 0.5.
        EXPECT_GE(streak->lifetime, 1.0 / s->userValues[4] * 200 * 0.9);
        EXPECT_LE(streak->lifetime, 1.0 / s->userValues[4] * 200 * 1.1);
    }
}

TEST(WindStream, AboutOneGreenStreakInTenCarriesBubbles)
{
    randomSeed(1234);
    GameParticleSystem system;
    const Vec2 at(500, 300);
    system.spawnWind(&at, 300.0, 90.0, 8.0, 4, 0.5, 0.4, 0.2);
    ParticleSpawner* s = onlySpawner(system);
    ASSERT_NE(s, nullptr);
    int bubbleSpawners = 0;
    for (int i = 0; i < 2000; ++i) {
        std::unique_ptr<Particle> p = system.windFactory.create(*s);
        // A streak with bubbles is a spawner itself, and so a particle as well; the cast tells it
        // from a plain streak.
        if (auto* b = dynamic_cast<ParticleSpawner*>(p.get())) {
            ++bubbleSpawners;
            EXPECT_EQ(b->factory, &system.bubbleFactory);
            EXPECT_EQ(b->rate, 7);
            EXPECT_EQ(b->spreadRadius, Vec2(10, 10));
        }
    }
    // One in ten of 2000 is 200; the bounds leave 60 on either side for chance.
    EXPECT_GT(bubbleSpawners, 140);
    EXPECT_LT(bubbleSpawners, 260);
    ParticleSpawner bubbles(&system.bubbleFactory);
    // Moves along x only, so the bubble's speed along y must come from the turned share and the
    // random part.
    bubbles.velocity = Vec2(200, 0);
    std::unique_ptr<Particle> bubble = system.bubbleFactory.create(bubbles);
    EXPECT_EQ(bubble->frame.source, kParticleBubble);
    EXPECT_NEAR(std::abs(bubble->velocity.y), 50, 50.0 + 1e-3); // a quarter of 200 turned, plus up to 50
    EXPECT_FLOAT_EQ(bubble->endColour.a, 0.3f);
    EXPECT_GE(bubble->lifetime, 0.1);
    EXPECT_LE(bubble->lifetime, 1.1);
}

// Once the limit is reached, both spawn calls must leave the system as it was: no particle is
// pushed out and no spawner stays behind.
TEST(GameParticles, AFullSystemDropsNewEffects)
{
    GameParticleSystem system;
    fill(system);
    const Vec2 at(1, 1);
    system.spawnHitBurst(&at, 5, 500);
    system.spawnWind(&at, 100, 0, 8, 1, 0.5, 0.5, 0.2);
    EXPECT_EQ(system.particles.size(), static_cast<size_t>(kGameMaxParticles));
    EXPECT_TRUE(system.spawners.empty());
}

TEST(GameParticles, OneInstanceForTheRun)
{
    // The creating call keeps an existing instance, so the test means something only if none is
    // there yet.
    ASSERT_EQ(g_particleSystem, nullptr);
    mainCreateParticleSystem();
    GameParticleSystem* first = g_particleSystem;
    ASSERT_NE(first, nullptr);
    mainCreateParticleSystem();
    EXPECT_EQ(g_particleSystem, first);
    EXPECT_EQ(first->boundsMax, Vec2(1024, 768));
    EXPECT_EQ(first->maxParticles, 5000);
    // The global is a plain owning pointer: deleted here and set to null, so that a later create
    // call builds a new system.
    delete g_particleSystem;
    g_particleSystem = nullptr;
}

} // namespace
