// The particle engine: particles that age, change colour, move, scale and turn,
// die after their lifetime or at the border, and are drawn as sprites; spawners
// emit further particles through a factory.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/textures.h"
#include "platform/types.h"
#include "world/sigslot.h"

class ParticleSystem;
class ParticleSpawner;

struct ColorKey {
    double time = 0.0; // seconds of age
    ColorF colour;
    ColorKey(double t, const ColorF& c) : time(t), colour(c) {}
};

struct SpriteFrame {
    const Texture* texture = nullptr; // not owned; null = not drawn
    Rect source;
};

enum ParticleColourMode : int32_t { kColourFixed = 0, kColourStartToEnd = 1, kColourByKeys = 2 };

enum ParticleBorderMode : int32_t {
    kBorderRemove = 0,
    kBorderBounce = 1,
    kBorderClamp = 2,
    kBorderStick = 3,
    kBorderStickReleasable = 4,
};

class Particle {
public:
    virtual ~Particle() = default;
    virtual void onEvent() {}

    Vec2 position;
    Vec2 velocity;
    Vec2 acceleration;
    Vec2 scale{1.0f, 1.0f};
    Vec2 scaleVelocity;
    Vec2 scaleAcceleration;
    double rotation = 0.0; // degrees
    double rotationSpeed = 0.0;
    double rotationAcceleration = 0.0;
    ColorF colour{1.0f, 1.0f, 1.0f, 1.0f};
    ColorF startColour{1.0f, 1.0f, 1.0f, 1.0f};
    ColorF endColour{1.0f, 1.0f, 1.0f, 1.0f};
    std::vector<ColorKey> colourKeys; // ascending by time
    int32_t colourMode = kColourFixed;
    double age = 0.0;
    double lifetime = -1.0; // negative: lives until removed otherwise
    bool frozen = false;
    bool stuck = false;
    bool releasable = false;
    double releaseChance = 0.1;
    int32_t borderMode = kBorderRemove;
    double borderDamping = 0.0;
    SpriteFrame frame;
    double userValues[10]{};
    void* userPointers[10]{};
};

class ParticleFactory {
public:
    virtual ~ParticleFactory() = default;
    // A new particle for the spawner, or null.
    virtual std::unique_ptr<Particle> create(ParticleSpawner& spawner);
};

class ParticleSpawner : public Particle {
public:
    explicit ParticleSpawner(ParticleFactory* particleFactory) : factory(particleFactory) {}
    // Emits the particles owed for `seconds`.
    void emit(ParticleSystem& system, double seconds);

    double emitAccumulator = 0.0;
    ParticleFactory* factory; // not owned; null = plain particles
    int32_t emittedCount = 0;
    Vec2 spreadRadius{1.0f, 1.0f};
    int32_t rate = 10;     // particles per second
    int32_t maxCount = -1; // -1 = no limit
};

class ParticleForce : public Particle {
public:
    virtual void apply(Particle& particle, double seconds) = 0;
};

class ParticleSystem {
public:
    ParticleSystem(Vec2 min, Vec2 max, int32_t maxCount);
    virtual ~ParticleSystem() = default;
    ParticleSystem(const ParticleSystem&) = delete;
    ParticleSystem& operator=(const ParticleSystem&) = delete;

    // Takes the particle when there is room; otherwise false and the caller keeps it.
    bool add(std::unique_ptr<Particle>& particle);
    bool hasRoom() const { return static_cast<int32_t>(particles.size()) < maxParticles; }
    void removeAt(size_t index);
    void update(double seconds);
    void draw() const;

    std::vector<std::unique_ptr<Particle>> particles; // in the order added
    std::vector<ParticleSpawner*> spawners;
    std::vector<ParticleForce*> forces;
    Vec2 boundsMin;
    Vec2 boundsMax;
    Vec2 drawOffset;
    int32_t maxParticles;
    sigslot::signal0 borderSignal;

private:
    void updateParticle(size_t index, double seconds);
    // Takes a particle out during an update; the list is closed up once, after the pass.
    void retire(size_t index);
    void sweepRetired();
    void applyColour(Particle& p) const;
    void applyBorder(size_t index);

    // Particles that died in the current update, kept until the lists are closed up.
    std::vector<std::unique_ptr<Particle>> m_retired;
    std::vector<const Particle*> m_retiredSpawners;
};
