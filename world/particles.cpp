// Particle update, emission and drawing.
#include "world/particles.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/utilities.h"

namespace {

// Runs the life of particles: emission, ageing, motion, border handling and drawing.
// ParticleSystem owns them in one list and also registers spawners and forces by raw pointer.
// update first lets the spawners emit, then steps the particles from last to first, new ones
// included; retire only parks the dead and leaves null slots, and sweepRetired closes the lists at
// the end. Indices thus stay valid throughout the pass, and draw relies on a list without null
// slots.
constexpr double kPi = 3.14159265359;

template <typename T>
void eraseFirst(std::vector<T*>& list, const Particle* p)
{
    const auto it = std::find(list.begin(), list.end(), p);
    if (it != list.end()) {
        list.erase(it);
    }
}

ColorF colourByKeys(const std::vector<ColorKey>& keys, double age)
{
    if (keys.size() == 1 || keys.front().time >= age) {
        return keys.front().colour;
    }
    for (size_t k = 1; k < keys.size(); ++k) {
        if (keys[k].time >= age) {
            // The previous key lies strictly before age, or the loop would have ended there, so
            // the divisor is above 0 even with equal key times. Keys at 0.1 and 0.4 with age 0.25
            // give s = 0.5.
            const float s = static_cast<float>((age - keys[k - 1].time) / (keys[k].time - keys[k - 1].time));
            return ColorF::lerp(keys[k - 1].colour, keys[k].colour, s);
        }
    }
    return keys.back().colour;
}

bool outside(const Vec2& p, const Vec2& min, const Vec2& max)
{
    return p.x < min.x || p.y < min.y || p.x > max.x || p.y > max.y;
}

} // namespace

std::unique_ptr<Particle> ParticleFactory::create(ParticleSpawner&)
{
    return std::make_unique<Particle>();
}

void ParticleSpawner::emit(ParticleSystem& system, double seconds)
{
    emitAccumulator += seconds;
    if (rate <= 0) {
        return;
    }
    const double interval = 1.0 / rate;
    double offset = 0.0;
    // Time short of a whole interval is carried over: from an empty accumulator, rate 10 and 0.25
    // s give two particles and leave 0.05 s.
    while (emitAccumulator > interval) {
        // offset keeps one long step from emitting far past the lifetime. A full system leaves the
        // owed time in place, so emission catches up once there is room.
        if ((lifetime >= 0.0 && age + offset > lifetime) || (maxCount >= 0 && emittedCount > maxCount) ||
            !system.hasRoom()) {
            return;
        }
        emitAccumulator -= interval;
        offset += interval;
        std::unique_ptr<Particle> p;
        if (factory) {
            p = factory->create(*this);
            if (!p) {
                ++emittedCount;
                continue;
            }
        } else {
            p = std::make_unique<Particle>();
            p->position = position;
            p->velocity = velocity;
            p->acceleration = acceleration;
            p->rotation = rotation;
            p->rotationSpeed = rotationSpeed;
            p->rotationAcceleration = rotationAcceleration;
            p->scale = scale;
            p->scaleVelocity = scaleVelocity;
            p->scaleAcceleration = scaleAcceleration;
        }
        // A random direction and a share of the radius; the uniform share puts particles more
        // densely near the centre.
        const double angle = (randomDraw() % 10000) / 10000.0 * 3.1415 * 2;
        const double d = (randomDraw() % 10000) / 10000.0;
        p->position.x = static_cast<float>(p->position.x + std::cos(angle) * spreadRadius.x * d);
        p->position.y = static_cast<float>(p->position.y + std::sin(angle) * spreadRadius.y * d);
        system.add(p);
        ++emittedCount;
    }
}

ParticleSystem::ParticleSystem(Vec2 min, Vec2 max, int32_t maxCount)
    : boundsMin(min), boundsMax(max), maxParticles(maxCount)
{}

bool ParticleSystem::add(std::unique_ptr<Particle>& particle)
{
    if (!particle || !hasRoom()) {
        return false;
    }
    if (auto* spawner = dynamic_cast<ParticleSpawner*>(particle.get())) {
        spawners.push_back(spawner);
    }
    if (auto* force = dynamic_cast<ParticleForce*>(particle.get())) {
        forces.push_back(force);
    }
    particles.push_back(std::move(particle));
    return true;
}

void ParticleSystem::removeAt(size_t index)
{
    if (index >= particles.size()) {
        return;
    }
    const Particle* p = particles[index].get();
    // Both lists must drop the pointer before erase destroys the particle.
    eraseFirst(spawners, p);
    eraseFirst(forces, p);
    particles.erase(particles.begin() + static_cast<std::ptrdiff_t>(index));
}

void ParticleSystem::update(double seconds)
{
    // Spawners added during this pass emit too.
    for (size_t i = 0; i < spawners.size(); ++i) {
        // emit can append to spawners through add, so the loop goes by index; growth of the vector
        // would invalidate an iterator.
        spawners[i]->emit(*this, seconds);
    }
    for (size_t i = particles.size(); i-- > 0;) {
        updateParticle(i, seconds);
    }
    sweepRetired();
}

void ParticleSystem::retire(size_t index)
{
    Particle* p = particles[index].get();
    if (dynamic_cast<ParticleSpawner*>(p)) {
        m_retiredSpawners.push_back(p);
    }
    // A force that dies no longer acts on the particles still to come in this pass.
    eraseFirst(forces, p);
    m_retired.push_back(std::move(particles[index]));
}

// One stable pass over each list: the drawing order is the order of the particle list.
void ParticleSystem::sweepRetired()
{
    if (m_retired.empty()) {
        return;
    }
    std::erase_if(particles, [](const std::unique_ptr<Particle>& p) { return !p; });
    if (!m_retiredSpawners.empty()) {
        // std::less gives a total order for pointers to unrelated objects, which sorting and
        // binary search need and a plain < does not promise.
        const std::less<const Particle*> before;
        std::sort(m_retiredSpawners.begin(), m_retiredSpawners.end(), before);
        std::erase_if(spawners, [this, before](const ParticleSpawner* s) {
            return std::binary_search(m_retiredSpawners.begin(), m_retiredSpawners.end(), s, before);
        });
        m_retiredSpawners.clear();
    }
    m_retired.clear();
}

void ParticleSystem::updateParticle(size_t index, double seconds)
{
    Particle& p = *particles[index];
    p.age += seconds;
    if (p.lifetime >= 0.0 && p.age > p.lifetime) {
        retire(index);
        return;
    }
    // Runs before the frozen and stuck test, so particles at rest still change colour.
    applyColour(p);
    if (p.stuck && p.releasable) {
        const double chance = std::clamp(p.releaseChance, 0.0, 1.0);
        // The chance is per update, not per second: 0.1 releases on draws below 1000 of 10000.
        if (chance * 10000 > randomDraw() % 10000) {
            p.stuck = false;
        }
    }
    if (p.frozen || p.stuck) {
        return;
    }
    for (ParticleForce* force : forces) {
        force->apply(p, seconds);
    }
    const float dt = static_cast<float>(seconds);
    // Velocity is stepped first and the new value moves the particle: from rest, acceleration 500
    // over 0.1 s gives velocity 50 and a move of 5.
    p.velocity += p.acceleration * dt;
    p.position += p.velocity * dt;
    p.rotationSpeed += p.rotationAcceleration * seconds;
    p.rotation += p.rotationSpeed * seconds;
    p.scaleVelocity += p.scaleAcceleration * dt;
    p.scale += p.scaleVelocity * dt;
    // Comes last because it may retire the particle and leave its slot null.
    applyBorder(index);
}

void ParticleSystem::applyColour(Particle& p) const
{
    if (p.colourMode == kColourStartToEnd && p.lifetime >= 0.0) {
        // The death test has passed, so age is at most the lifetime and s at most 1; a lifetime of
        // 0 would divide by zero.
        const float s = p.lifetime > 0.0 ? static_cast<float>(p.age / p.lifetime) : 0.0f;
        p.colour = ColorF::lerp(p.startColour, p.endColour, s);
    } else if (p.colourMode == kColourByKeys && !p.colourKeys.empty()) {
        p.colour = colourByKeys(p.colourKeys, p.age);
    }
}

void ParticleSystem::applyBorder(size_t index)
{
    Particle& p = *particles[index];
    switch (p.borderMode) {
    case kBorderRemove:
        if (outside(p.position, boundsMin, boundsMax)) {
            retire(index);
        }
        return;
    case kBorderBounce: {
        const float keep = static_cast<float>(1.0 - p.borderDamping);
        // Turns only an outward velocity; a particle still outside on its way back would otherwise
        // flip again. Damping 0.25 turns -80 into 60.
        if ((p.position.x < boundsMin.x && p.velocity.x < 0) || (p.position.x > boundsMax.x && p.velocity.x > 0)) {
            p.velocity.x = -p.velocity.x * keep;
            borderSignal.emit();
        }
        if ((p.position.y < boundsMin.y && p.velocity.y < 0) || (p.position.y > boundsMax.y && p.velocity.y > 0)) {
            p.velocity.y = -p.velocity.y * keep;
            borderSignal.emit();
        }
        return;
    }
    case kBorderClamp:
    case kBorderStick:
    case kBorderStickReleasable:
        if (outside(p.position, boundsMin, boundsMax)) {
            p.velocity = p.velocity * static_cast<float>(1.0 - p.borderDamping);
            p.position.x = std::clamp(p.position.x, boundsMin.x, boundsMax.x);
            p.position.y = std::clamp(p.position.y, boundsMin.y, boundsMax.y);
            // A stuck particle leaves updateParticle before the border test, so the signal fires
            // once for each time it sticks.
            p.stuck = p.borderMode != kBorderClamp;
            p.releasable = p.borderMode == kBorderStickReleasable;
            if (p.borderMode != kBorderClamp) {
                borderSignal.emit();
            }
        }
        return;
    default: return;
    }
}

void ParticleSystem::draw() const
{
    for (const auto& p : particles) {
        if (!p->frame.texture) {
            continue;
        }
        const Rect& s = p->frame.source;
        // Half the scaled size: a 30 by 30 frame at scale 0.5 gives (7.5, 7.5). Taking it off
        // below puts the sprite's middle at the particle's position.
        const Vec2 centre(static_cast<float>((s.right - s.left) * 0.5 * p->scale.x),
                          static_cast<float>((s.bottom - s.top) * 0.5 * p->scale.y));
        drawSprite(p->frame.texture, s, &p->scale, &centre, static_cast<float>(p->rotation / 180.0 * kPi),
                   (p->position + drawOffset) - centre, p->colour.toArgb());
    }
}
