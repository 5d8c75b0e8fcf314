#pragma once
// A small particle effect: a burst of particles at once, or a stream of them each second,
// each flying from the object with a speed and a spread, falling with gravity, and growing
// or shrinking and changing colour over its life. Particles live in the object's own space,
// so they follow it; under a canvas that space is reference pixels. The renderer draws them,
// all of a kind in one batch. Each emitter draws from its own random sequence, seeded from
// the game's seed and the emitter's place in the order made, so a run replays the same.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Random.h"

#include <string>
#include <vector>

namespace engine {

class Registry;

enum class EmitterMode { Burst, Stream };

class ParticleEmitter : public Component {
  public:
    static void Register(Registry& r);

    EmitterMode mode = EmitterMode::Burst;
    int count = 16;    // a burst's particles, or a stream's each second
    float life = 0.6f; // seconds each particle lives
    float speed = 1;   // distance a second at the start
    Vec3 direction{0, 1, 0};
    float spread = 1; // 0: all along direction; 1: any way at all
    float radius = 0; // born this far from the object at most
    Vec3 gravity{0, 0, 0};
    float sizeStart = 0.2f, sizeEnd = 0.05f;
    Vec4 colourStart{1, 1, 1, 1}, colourEnd{1, 1, 1, 0};
    std::string sprite;      // under a canvas: the picture of each particle; empty: a plain square
    bool playOnStart = true; // else it waits for Play

    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age = 0;
    };

    // A burst again, or the stream on again.
    void Play();
    // No more particles; those flying live out their lives.
    void Stop() { emitting_ = false; }
    bool emitting() const { return emitting_; }
    const std::vector<Particle>& particles() const { return particles_; }
    float SizeOf(const Particle& p) const;
    Vec4 ColourOf(const Particle& p) const;

    static constexpr int kMaxParticles = 2000;

    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;

  private:
    void Emit(int n);

    Random random_;
    std::vector<Particle> particles_;
    bool emitting_ = true;
    float owed_ = 0; // a stream's particles due but not yet made
    bool burstDue_ = true;
};

} // namespace engine
