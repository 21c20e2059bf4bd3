// The game's particle system: its factories and the two effects of a level,
// the hit burst of a kind-2 shot and the wind stream of kind-3 and kind-4 shots.
#pragma once
#include <memory>

#include "world/particles.h"

constexpr int kGameMaxParticles = 5000;

class EnemyHitParticleFactory : public ParticleFactory {
public:
    std::unique_ptr<Particle> create(ParticleSpawner& spawner) override;
};
class KestraneHitParticleFactory : public EnemyHitParticleFactory {};
// Made with the system; no effect of the game uses them, so they keep the base recipe.
class EnemyHitMagicianParticleFactory : public ParticleFactory {};
class EnemyDieParticleFactory : public ParticleFactory {};
class KestraneDieParticleFactory : public ParticleFactory {};
class TeleportParticleFactory : public ParticleFactory {};

class WindParticleFactory : public ParticleFactory {
public:
    std::unique_ptr<Particle> create(ParticleSpawner& spawner) override;
};
class BubbleParticleFactory : public ParticleFactory {
public:
    std::unique_ptr<Particle> create(ParticleSpawner& spawner) override;
};

class GameParticleSystem : public ParticleSystem {
public:
    GameParticleSystem();

    // A spray of sparks and debris around the point for 0.15 s; preset 1..15 picks the colour.
    void spawnHitBurst(const Vec2* position, int32_t preset, int32_t rate);
    // A fan of streaks from the point along `direction` degrees (0 right, 90 down).
    void spawnWind(const Vec2* position, double range, double direction, double spread, int32_t windType,
                   double emitShare, double density, double fadeIn);

    EnemyHitParticleFactory enemyHitFactory;
    EnemyHitMagicianParticleFactory enemyHitMagicianFactory;
    EnemyDieParticleFactory enemyDieFactory;
    KestraneHitParticleFactory kestraneHitFactory;
    KestraneDieParticleFactory kestraneDieFactory;
    TeleportParticleFactory teleportFactory;
    WindParticleFactory windFactory;
    BubbleParticleFactory bubbleFactory;
};

extern GameParticleSystem* g_particleSystem;

// Makes g_particleSystem unless it exists.
void mainCreateParticleSystem();

// Source rectangles in the particle atlas.
constexpr Rect particleFragment(int k)
{
    return {30 * k, 184, 30 * k + 30, 214};
}
constexpr Rect particleStreak(int k)
{
    return {45 * k, 249, 45 * k + 45, 284};
}
constexpr Rect kParticleBubble{234, 251, 264, 281};
