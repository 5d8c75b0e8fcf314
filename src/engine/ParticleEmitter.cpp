/*
 * Ages, moves, expires and then makes an emitter's particles, once per OnUpdate. OnCreate and Play
 * only set flags, which the next update reads to decide whether to call Emit. SizeOf and ColourOf
 * work out a particle's look from its age when asked, so no look is stored.
 */
#include "engine/ParticleEmitter.h"

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/ParticleList.h"
#include "engine/Registry.h"

#include <algorithm>

namespace engine {

void ParticleEmitter::OnCreate() {
    // Add returns the seed, so it must run before Emit first draws.
    random_.Seed(engine().particles().Add(this, engine().random().seed()));
    emitting_ = burstDue_ = playOnStart;
}

void ParticleEmitter::OnDestroy() {
    engine().particles().Remove(this);
}

void ParticleEmitter::Play() {
    emitting_ = true;
    burstDue_ = true;
}

float ParticleEmitter::SizeOf(const Particle& p) const {
    // Age 0.3 of a 0.6 life gives 0.5, so a size going from 0.2 to 0.05 is 0.125. A life of zero
    // or less counts as over, which avoids dividing by it.
    const float t = life > 0 ? std::clamp(p.age / life, 0.0f, 1.0f) : 1.0f;
    return glm::mix(sizeStart, sizeEnd, t);
}

Vec4 ParticleEmitter::ColourOf(const Particle& p) const {
    const float t = life > 0 ? std::clamp(p.age / life, 0.0f, 1.0f) : 1.0f;
    return glm::mix(colourStart, colourEnd, t);
}

void ParticleEmitter::Emit(int n) {
    const Vec3 along = glm::length(direction) > 0 ? glm::normalize(direction) : Vec3(0, 1, 0);
    // Particles beyond the cap are dropped, not put off until there is room.
    for (int i = 0; i < n && int(particles_.size()) < kMaxParticles; ++i) {
        Vec3 any = random_.InsideUnitSphere();
        if (glm::length(any) > 1e-4f)
            any = glm::normalize(any);
        Vec3 way = glm::mix(along, any, std::clamp(spread, 0.0f, 1.0f));
        // Opposite directions mixed at spread 0.5 can cancel out, and normalizing a zero vector
        // would give NaN.
        if (glm::length(way) > 1e-4f)
            way = glm::normalize(way);
        const float pace = speed * random_.Range(0.6f, 1.0f);
        particles_.push_back({random_.InsideUnitSphere() * radius, way * pace, 0});
    }
}

void ParticleEmitter::OnUpdate() {
    const float dt = engine().clock().deltaTime;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    // Negated so that a NaN age or life also removes the particle.
    std::erase_if(particles_, [&](const Particle& p) { return !(p.age < life); });
    if (!emitting_)
        return;
    const int n = std::clamp(count, 0, kMaxParticles);
    if (mode == EmitterMode::Burst) {
        if (burstDue_)
            Emit(n);
        burstDue_ = false;
        emitting_ = false;
        return;
    }
    // Carries the fraction over: 16 a second at 1/60 s owes about 0.27 an update, so the fourth
    // makes one and keeps about 0.07.
    owed_ += float(n) * dt;
    const int due = int(owed_);
    owed_ -= float(due);
    Emit(due);
}

void ParticleEmitter::Register(Registry& r) {
    r.Enum<EmitterMode>("EmitterMode",
                        {{"Burst", EmitterMode::Burst}, {"Stream", EmitterMode::Stream}});
    r.Component<ParticleEmitter>("ParticleEmitter")
        .Field("mode", &ParticleEmitter::mode)
        .Field("count", &ParticleEmitter::count, {0, kMaxParticles})
        .Field("life", &ParticleEmitter::life)
        .Field("speed", &ParticleEmitter::speed)
        .Field("direction", &ParticleEmitter::direction)
        .Field("spread", &ParticleEmitter::spread)
        .Field("radius", &ParticleEmitter::radius)
        .Field("gravity", &ParticleEmitter::gravity)
        .Field("sizeStart", &ParticleEmitter::sizeStart)
        .Field("sizeEnd", &ParticleEmitter::sizeEnd)
        .Field("colourStart", &ParticleEmitter::colourStart)
        .Field("colourEnd", &ParticleEmitter::colourEnd)
        .PictureField("sprite", &ParticleEmitter::sprite)
        .Field("playOnStart", &ParticleEmitter::playOnStart)
        .Method("Play", &ParticleEmitter::Play)
        .Method("Stop", &ParticleEmitter::Stop);
}

} // namespace engine
