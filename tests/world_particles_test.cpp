/*
 * Checks how a ParticleSystem ages, moves, colours, emits, removes and draws particles, with
 * expected values worked out by hand. A typical test builds a screen-sized system, hands particles
 * over through the helpers while keeping a raw pointer, sets fields through that pointer, runs
 * update with a chosen time step and reads the fields back. Such a pointer is good only until the
 * system removes the particle, so removals are checked through the system's lists. Spawners and
 * forces are particles too: they sit in the main list, take up room there, and appear a second
 * time in a list of their own. Tests that compare random placement seed the shared generator
 * first.
 */
#include "world/particles.h"

#include "platform/utilities.h"
#include "tests/graphics_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// The border runs from (0, 0) to (1024, 768), which the border tests below rely on. maxCount
// limits all particles together, spawners included.
ParticleSystem screenSystem(int32_t maxCount = 100)
{
    return ParticleSystem(Vec2(0.0f, 0.0f), Vec2(1024.0f, 768.0f), maxCount);
}

// Hands the particle to the system and returns a plain pointer for later checks. The pointer has
// to be taken before the moves, since p is empty afterwards. add takes the unique_ptr by
// reference, so a named variable of the base type is needed even when the caller holds a spawner
// or a force.
Particle* addParticle(ParticleSystem& system, std::unique_ptr<Particle> p)
{
    Particle* raw = p.get();
    std::unique_ptr<Particle> owned = std::move(p);
    EXPECT_TRUE(system.add(owned));
    return raw;
}

Particle* addAt(ParticleSystem& system, Vec2 position)
{
    auto p = std::make_unique<Particle>();
    p->position = position;
    return addParticle(system, std::move(p));
}

TEST(ParticleSystem, AFullSystemRefusesAndTheCallerKeepsTheParticle)
{
    // Room for two: one plain particle and one spawner fill it, which shows that a spawner counts
    // towards the limit.
    ParticleSystem system = screenSystem(2);
    addAt(system, {1, 1});
    auto spawner = std::make_unique<ParticleSpawner>(nullptr);
    addParticle(system, std::move(spawner));
    EXPECT_FALSE(system.hasRoom());
    std::unique_ptr<Particle> extra = std::make_unique<ParticleSpawner>(nullptr);
    EXPECT_FALSE(system.add(extra));
    // add empties the caller's pointer only when it accepts, so a refused particle can still be
    // used or freed by the caller.
    EXPECT_NE(extra, nullptr);
    EXPECT_EQ(system.particles.size(), 2u);
    EXPECT_EQ(system.spawners.size(), 1u);
}

TEST(ParticleSystem, LifetimeEndsOnlyOnceTheAgeExceedsIt)
{
    ParticleSystem system = screenSystem();
    Particle* timed = addAt(system, {10, 10});
    timed->lifetime = 0.5;
    addAt(system, {20, 20}); // lifetime -1 never ends by age
    // Two steps of 0.25 bring the age to exactly 0.5, equal to the lifetime, and the particle
    // stays. The next 0.001 takes it past the limit and it goes.
    system.update(0.25);
    system.update(0.25);
    EXPECT_EQ(system.particles.size(), 2u);
    system.update(0.001);
    ASSERT_EQ(system.particles.size(), 1u);
    for (int i = 0; i < 100; ++i) system.update(1.0);
    ASSERT_EQ(system.particles.size(), 1u);
    // 0.25 + 0.25 + 0.001 + 100 * 1.0: the age goes on counting for a particle without a lifetime.
    EXPECT_DOUBLE_EQ(system.particles[0]->age, 100.501);
}

TEST(ParticleSystem, ColourModes)
{
    ParticleSystem system = screenSystem();
    Particle* fading = addAt(system, {5, 5});
    fading->lifetime = 2.0;
    fading->colourMode = kColourStartToEnd;
    fading->startColour = ColorF(1, 0, 0, 1);
    fading->endColour = ColorF(0, 0, 1, 0);
    Particle* keyed = addAt(system, {5, 5});
    keyed->colourMode = kColourByKeys;
    // Keys are pairs of age and colour. Between two keys the colour is blended linearly, so age
    // 0.25 gives red 0.75 and blue 0.25.
    keyed->colourKeys = {{0.0, ColorF(1, 0, 0, 1)}, {1.0, ColorF(0, 0, 1, 1)}};
    Particle* fixed = addAt(system, {5, 5});
    fixed->colour = ColorF(0.5f, 0.5f, 0.5f, 0.5f);

    // A zero step adds no age but still computes the colour, here that of the key at 0.0.
    system.update(0.0);
    EXPECT_EQ(keyed->colour, ColorF(1, 0, 0, 1));
    system.update(0.25);
    EXPECT_FLOAT_EQ(keyed->colour.r, 0.75f);
    EXPECT_FLOAT_EQ(keyed->colour.b, 0.25f);
    // The age is now 1.0, half of the fading particle's lifetime of 2.0, so each channel that
    // differs stands halfway between start and end.
    system.update(0.75);
    EXPECT_FLOAT_EQ(fading->colour.r, 0.5f);
    EXPECT_FLOAT_EQ(fading->colour.b, 0.5f);
    EXPECT_FLOAT_EQ(fading->colour.a, 0.5f);
    // At age 2.0 the keyed particle is past its last key and holds that key's colour. A particle
    // with neither mode set keeps its own colour throughout.
    system.update(1.0);
    EXPECT_EQ(keyed->colour, ColorF(0, 0, 1, 1));
    EXPECT_EQ(fixed->colour, ColorF(0.5f, 0.5f, 0.5f, 0.5f));
}

TEST(ParticleSystem, MotionOfOneUpdate)
{
    ParticleSystem system = screenSystem();
    Particle* p = addAt(system, {100, 100});
    p->velocity = Vec2(10, -20);
    p->acceleration = Vec2(4, 0);
    p->rotationSpeed = 90;
    p->rotationAcceleration = 10;
    p->scaleVelocity = Vec2(1, 2);
    system.update(0.5);
    // The velocity takes the acceleration first, the position the new velocity.
    EXPECT_EQ(p->velocity, Vec2(12, -20));
    // x is 100 + 12 * 0.5 and y is 100 - 20 * 0.5. With the old velocity x would come to 105, so
    // this line pins the order.
    EXPECT_EQ(p->position, Vec2(106, 90));
    EXPECT_DOUBLE_EQ(p->rotationSpeed, 95);
    // Rotation follows the same order: the speed becomes 90 + 10 * 0.5 = 95, then the angle grows
    // by 95 * 0.5. The scale starts at 1 in both directions and grows by its velocity times 0.5.
    EXPECT_DOUBLE_EQ(p->rotation, 47.5);
    EXPECT_EQ(p->scale, Vec2(1.5f, 2.0f));
    Particle* frozen = addAt(system, {50, 50});
    frozen->velocity = Vec2(100, 0);
    frozen->frozen = true;
    system.update(0.5);
    // Frozen stops the movement but not the clock, so a frozen particle can still reach the end of
    // its lifetime.
    EXPECT_EQ(frozen->position, Vec2(50, 50));
    EXPECT_DOUBLE_EQ(frozen->age, 0.5);
}

TEST(ParticleSystem, SpawnerEmitsAtItsRateAndNewParticlesAgeAtOnce)
{
    randomSeed(3);
    ParticleSystem system = screenSystem();
    auto owned = std::make_unique<ParticleSpawner>(nullptr);
    ParticleSpawner* spawner = owned.get();
    spawner->position = Vec2(300, 300);
    spawner->velocity = Vec2(0, 100);
    // The spawner itself stays at y 300 while its velocity passes to the particles it emits.
    spawner->frozen = true;
    spawner->spreadRadius = Vec2(0, 0);
    addParticle(system, std::move(owned));
    // At the default rate one particle is due every 0.1 seconds: 0.35 gives three, and the
    // remaining 0.05 waits in the accumulator for the next update. The list holds four because the
    // spawner is entry 0.
    system.update(0.35);
    ASSERT_EQ(system.particles.size(), 4u);
    EXPECT_EQ(spawner->emittedCount, 3);
    EXPECT_NEAR(spawner->emitAccumulator, 0.05, 1e-9);
    for (size_t i = 1; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(system.particles[i]->age, 0.35);
        // New particles go through the same update with the full step: 300 + 100 * 0.35 = 335.
        EXPECT_FLOAT_EQ(system.particles[i]->position.y, 335.0f);
    }
}

TEST(ParticleSystem, EmissionPlacesParticlesInTheSpreadEllipse)
{
    randomSeed(11);
    ParticleSystem system = screenSystem();
    auto owned = std::make_unique<ParticleSpawner>(nullptr);
    owned->position = Vec2(500, 400);
    owned->spreadRadius = Vec2(40, 10);
    owned->rate = 100;
    owned->frozen = true;
    addParticle(system, std::move(owned));
    // The same draws as the emission makes for its first particle.
    randomSeed(11);
    // The draws must come in this order, angle before distance, and with the same rounded 3.1415,
    // or the positions compared below would differ.
    const double angle = (randomDraw() % 10000) / 10000.0 * 3.1415 * 2;
    const double d = (randomDraw() % 10000) / 10000.0;
    // The two draws above moved the generator on, so it is seeded again to give the emission the
    // same numbers.
    randomSeed(11);
    // At rate 100 one particle is due every 0.01 seconds, so 0.015 yields exactly one.
    system.update(0.015);
    ASSERT_EQ(system.particles.size(), 2u);
    EXPECT_FLOAT_EQ(system.particles[1]->position.x, static_cast<float>(500 + std::cos(angle) * 40 * d));
    EXPECT_FLOAT_EQ(system.particles[1]->position.y, static_cast<float>(400 + std::sin(angle) * 10 * d));
}

TEST(ParticleSystem, EmissionLimits)
{
    // A maxCount or lifetime of -1 sets no limit. room is the capacity of the whole system, and
    // the spawner uses one place of it, so room 4 leaves 3 for emission.
    struct Case {
        int rate;
        int maxCount;
        double lifetime;
        int room;
        int emitted;
    };
    // rate 0 emits nothing; maxCount n allows n + 1; the spawner's lifetime and the room stop it.
    const Case cases[] = {{0, -1, -1, 100, 0}, {100, 2, -1, 100, 3}, {100, -1, 0.045, 100, 5}, {100, -1, -1, 4, 3}};
    for (const Case& c : cases) {
        ParticleSystem system = screenSystem(c.room);
        auto owned = std::make_unique<ParticleSpawner>(nullptr);
        owned->rate = c.rate;
        owned->maxCount = c.maxCount;
        owned->lifetime = c.lifetime;
        owned->frozen = true;
        addParticle(system, std::move(owned));
        // emit is called directly, so only emission runs: no ageing and no removal disturb the
        // count. Without a limit, 0.1 seconds at rate 100 would be enough for about ten particles.
        system.spawners[0]->emit(system, 0.1);
        EXPECT_EQ(static_cast<int>(system.particles.size()) - 1, c.emitted) << c.rate << " " << c.maxCount;
    }
}

TEST(ParticleSystem, BorderRemovesStrictlyOutside)
{
    ParticleSystem system = screenSystem();
    addAt(system, {1024.0f, 768.0f});
    addAt(system, {1024.5f, 100.0f});
    addAt(system, {0.0f, -0.5f});
    // Even a zero step runs the border check. The particle exactly on the corner stays, while half
    // a unit beyond the right or the top edge is enough to be removed.
    system.update(0.0);
    ASSERT_EQ(system.particles.size(), 1u);
    EXPECT_EQ(system.particles[0]->position, Vec2(1024.0f, 768.0f));
}

// Counts how often the border signal fires. Deriving from has_slots lets sigslot drop the
// connection when the counter is destroyed.
class BorderCounter : public sigslot::has_slots {
public:
    void hit() { ++hits; }
    int hits = 0;
};

TEST(ParticleSystem, BounceStickAndClampAtTheBorder)
{
    ParticleSystem system = screenSystem();
    BorderCounter counter;
    system.borderSignal.connect(&counter, &BorderCounter::hit);
    Particle* leaving = addAt(system, {-5, 100});
    leaving->borderMode = kBorderBounce;
    leaving->borderDamping = 0.5;
    leaving->velocity = Vec2(-10, 0);
    Particle* returning = addAt(system, {-5, 200});
    returning->borderMode = kBorderBounce;
    returning->velocity = Vec2(10, 0);
    Particle* clamped = addAt(system, {1100, 900});
    clamped->borderMode = kBorderClamp;
    Particle* sticking = addAt(system, {-50, 10});
    sticking->borderMode = kBorderStickReleasable;
    sticking->releaseChance = 2.0; // clamped to 1: comes free at the next update
    system.update(0.0);
    // The outward velocity is reversed and multiplied by the damping: -10 becomes 5. The particle
    // already heading back in keeps its velocity; reversing it would send it out again.
    EXPECT_EQ(leaving->velocity, Vec2(5, 0));
    EXPECT_EQ(returning->velocity, Vec2(10, 0));
    EXPECT_EQ(clamped->position, Vec2(1024, 768));
    EXPECT_FALSE(clamped->stuck);
    EXPECT_EQ(sticking->position, Vec2(0, 10));
    EXPECT_TRUE(sticking->stuck);
    EXPECT_TRUE(sticking->releasable);
    // Four particles start outside the border, yet only two of them raise the signal.
    EXPECT_EQ(counter.hits, 2);
    system.update(0.0);
    EXPECT_FALSE(sticking->stuck);
}

TEST(ParticleSystem, RemovingASpawnerTakesItOffTheSpawnerList)
{
    ParticleSystem system = screenSystem();
    addAt(system, {1, 1});
    addParticle(system, std::make_unique<ParticleSpawner>(nullptr));
    system.removeAt(1);
    EXPECT_TRUE(system.spawners.empty());
    EXPECT_EQ(system.particles.size(), 1u);
    // An index past the end is ignored and leaves the list as it was.
    system.removeAt(5);
    EXPECT_EQ(system.particles.size(), 1u);
}

// Plain particles and rate-0 spawners (which emit nothing) that die in one update by age or at
// the border, between others that live on.
TEST(ParticleSystem, AnUpdateTakesOutTheDeadAndKeepsTheOrderOfTheRest)
{
    ParticleSystem system = screenSystem();
    std::vector<const Particle*> living;
    std::vector<const ParticleSpawner*> livingSpawners;
    for (int i = 0; i < 12; ++i) {
        // Spawners fall on i = 1, 4, 7 and 10, whose fates are 1, 0, 3 and 2, so each fate is met
        // by a spawner as well as by plain particles.
        const bool spawner = i % 3 == 1;
        std::unique_ptr<Particle> p =
            spawner ? std::make_unique<ParticleSpawner>(nullptr) : std::make_unique<Particle>();
        if (spawner) static_cast<ParticleSpawner&>(*p).rate = 0;
        p->position = {100.0f, 100.0f};
        const int fate = i % 4; // 0 lives, 1 ends by age, 2 lives with a lifetime, 3 leaves the screen
        if (fate == 1) p->lifetime = 0.5;
        if (fate == 2) p->lifetime = 2.0;
        if (fate == 3) p->velocity = {-1000.0f, 0.0f};
        Particle* raw = addParticle(system, std::move(p));
        if (fate == 0 || fate == 2) {
            living.push_back(raw);
            if (spawner) livingSpawners.push_back(static_cast<const ParticleSpawner*>(raw));
        }
    }
    // After 0.6 seconds the lifetime of 0.5 is over and the fast particles are at x = -500. The
    // even values of i survive, among them the spawners 4 and 10.
    system.update(0.6);
    ASSERT_EQ(system.particles.size(), living.size());
    for (size_t i = 0; i < living.size(); ++i) EXPECT_EQ(system.particles[i].get(), living[i]) << i;
    EXPECT_EQ(std::vector<const ParticleSpawner*>(system.spawners.begin(), system.spawners.end()), livingSpawners);
    // The age is now 2.6, past the lifetime of 2.0, which leaves only i = 0, 4 and 8.
    system.update(2.0);
    ASSERT_EQ(system.particles.size(), 3u);
    EXPECT_TRUE(system.hasRoom());
}

// Records every particle it acts on.
class RecordingForce : public ParticleForce {
public:
    // Only a reference is kept, so the vector must stay alive for as long as the force can act.
    explicit RecordingForce(std::vector<const Particle*>& log) : m_log(log) {}
    void apply(Particle& particle, double) override { m_log.push_back(&particle); }

private:
    std::vector<const Particle*>& m_log;
};

TEST(ParticleSystem, AForceThatDiesStopsActingWithinTheUpdate)
{
    ParticleSystem system = screenSystem();
    std::vector<const Particle*> acted;
    const Particle* first = addAt(system, {10, 10});
    auto force = std::make_unique<RecordingForce>(acted);
    force->lifetime = 0.5;
    addParticle(system, std::move(force));
    const Particle* last = addAt(system, {20, 20});
    // The pass runs from the last particle down: the force acts on the last, then dies.
    system.update(0.6);
    // The first particle is missing from the log because the force, one place above it in the
    // list, has already died when the pass gets there.
    EXPECT_EQ(acted, std::vector<const Particle*>{last});
    EXPECT_TRUE(system.forces.empty());
    EXPECT_EQ(system.particles.size(), 2u);
    EXPECT_EQ(system.particles[0].get(), first);
}

class ParticleDrawing : public RecordingTest {};

TEST_F(ParticleDrawing, CentreOfTheSpriteSitsOnThePosition)
{
    TempFolder folder;
    Texture* atlas = nullptr;
    ASSERT_TRUE(pngLoadFileTex(&atlas, folder.write("atlas.png", pngFilled(64, 64, 0xFFFFFFFF)).c_str(), false, false));
    ParticleSystem system = screenSystem();
    // The offset is added to the position when drawing, which puts the expected centre at (203,
    // 104).
    system.drawOffset = Vec2(3, 4);
    Particle* p = addAt(system, {200, 100});
    p->frame = {atlas, {0, 0, 20, 10}};
    p->scale = Vec2(2, 3);
    p->rotation = 90;
    p->colour = ColorF(1.0f, 0.5f, 0.0f, 0.25f);
    addAt(system, {1, 1}); // no picture: not drawn
    recorder.beginFrame();
    system.draw();
    ASSERT_EQ(draws().size(), 1u);
    const DrawCall& call = draws()[0];
    EXPECT_EQ(call.source, (Rect{0, 0, 20, 10}));
    // The packed order is alpha, red, green, blue, each channel rounded to the nearest of 255
    // steps: 0.25 gives 0x40 and 0.5 gives 0x80.
    EXPECT_EQ(call.colour, 0x40FF8000u);
    // (10, 5) is the middle of the 20 by 10 source, so the transform has to carry it to the
    // particle's position plus the offset.
    const Vec2 centre = call.transform.apply(Vec2(10, 5));
    EXPECT_NEAR(centre.x, 203.0f, 1e-3);
    EXPECT_NEAR(centre.y, 104.0f, 1e-3);
    // Turned a quarter: the source's right edge points up the screen, scaled by x.
    const Vec2 right = call.transform.apply(Vec2(20, 5));
    EXPECT_NEAR(right.x, 203.0f, 1e-3);
    // Half the source width, 10, times the x scale of 2 gives 20. Screen y grows downwards, so
    // pointing up means subtracting.
    EXPECT_NEAR(right.y, 104.0f - 20.0f, 1e-3);
    textureRelease(&atlas);
}

} // namespace
