// Particle emitters: a burst once, a stream at its rate, lives that end, and the same
// particles on every run with the same seed.
#include "engine/ParticleEmitter.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ParticleList.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

ParticleEmitter* Emitter(Engine& e, EmitterMode mode, int count) {
    auto* emitter = e.CreateObject("Sparks")->AddComponent<ParticleEmitter>();
    emitter->mode = mode;
    emitter->count = count;
    emitter->life = 0.5f;
    emitter->speed = 2;
    return emitter;
}

void Seconds(Engine& e, float s) {
    for (int i = 0; i < int(s * 60 + 0.5f); ++i)
        e.Step(Engine::kFixedFrame);
}

TEST(ParticleEmitterTest, ABurstComesOnceLivesOutItsLifeAndComesAgainWhenPlayed) {
    Engine e;
    ParticleEmitter* burst = Emitter(e, EmitterMode::Burst, 12);
    burst->gravity = {0, -10, 0};
    Seconds(e, 0.1f);
    ASSERT_EQ(burst->particles().size(), 12u);
    for (const auto& p : burst->particles()) {
        EXPECT_GT(glm::length(p.position), 0.0f); // flying out
        EXPECT_LE(glm::length(p.velocity), 2.0f + 10 * 0.1f + 1e-3f);
    }
    const auto& first = burst->particles().front();
    EXPECT_LT(burst->SizeOf(first), burst->sizeStart);
    EXPECT_LT(burst->ColourOf(first).a, 1.0f);
    Seconds(e, 0.5f);
    EXPECT_TRUE(burst->particles().empty());
    EXPECT_FALSE(burst->emitting());
    burst->Play();
    Seconds(e, 0.1f);
    EXPECT_EQ(burst->particles().size(), 12u);
}

TEST(ParticleEmitterTest, AStreamKeepsItsRateUntilStopped) {
    Engine e;
    ParticleEmitter* stream = Emitter(e, EmitterMode::Stream, 30);
    Seconds(e, 2);
    // Lives of half a second at thirty a second: about fifteen in the air.
    EXPECT_NEAR(double(stream->particles().size()), 15, 2);
    stream->Stop();
    Seconds(e, 0.6f);
    EXPECT_TRUE(stream->particles().empty());
    stream->count = 1000000; // more than the bound: held to it
    stream->Play();
    Seconds(e, 0.1f);
    EXPECT_LE(stream->particles().size(), std::size_t(ParticleEmitter::kMaxParticles));
}

TEST(ParticleEmitterTest, TheSameSeedMakesTheSameParticlesAndLeavesTheGameSequenceAlone) {
    auto run = [](std::uint64_t seed, float* gameDraw) {
        Engine e;
        e.random().Seed(seed);
        Emitter(e, EmitterMode::Burst, 3);
        ParticleEmitter* second = Emitter(e, EmitterMode::Burst, 3);
        Seconds(e, 0.1f);
        *gameDraw = e.random().Value();
        return second->particles().front().position;
    };
    float drawA = 0, drawB = 0, drawC = 0;
    const Vec3 a = run(7, &drawA), b = run(7, &drawB), c = run(8, &drawC);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    Random untouched;
    untouched.Seed(7);
    EXPECT_EQ(drawA, untouched.Value()); // the emitters drew nothing from the game's sequence
}

} // namespace
