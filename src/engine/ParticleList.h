#pragma once
// The particle emitters and hair cards that exist, in the order made: what the renderer
// draws without walking every object, and where each new emitter's random sequence starts.
#include "engine/Ref.h"

#include <cstdint>
#include <vector>

namespace engine {

class HairCards;
class ParticleEmitter;

class ParticleList {
  public:
    // Lists an emitter; returns the seed of its sequence, from the game's seed and its place.
    std::uint64_t Add(ParticleEmitter* emitter, std::uint64_t gameSeed);
    void Remove(ParticleEmitter* emitter);
    const std::vector<ParticleEmitter*>& emitters();

    void AddHair(HairCards* cards);
    void RemoveHair(HairCards* cards);
    const std::vector<HairCards*>& hair();

  private:
    std::vector<Ref<HairCards>> listedHair_;
    std::vector<HairCards*> aliveHair_;
    std::vector<Ref<ParticleEmitter>> listed_;
    std::vector<ParticleEmitter*> alive_;
    std::uint64_t made_ = 0;
};

} // namespace engine
