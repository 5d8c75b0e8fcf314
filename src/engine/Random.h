#pragma once
// The shared random generator. Same seed, same sequence, on every compiler.
#include "engine/Math.h"

#include <cstdint>

namespace engine {

class Random {
  public:
    explicit Random(std::uint64_t seed = 0x5eed) { Seed(seed); }
    void Seed(std::uint64_t seed);
    // The seed given last, so that others can start sequences of their own from it.
    std::uint64_t seed() const { return seed_; }

    // A whole number from lo (included) to hi (excluded); lo when hi <= lo.
    int Range(int lo, int hi);
    // A fraction from lo to hi, both included.
    float Range(float lo, float hi);
    // A fraction from 0 to 1, both included.
    float Value() { return Range(0.0f, 1.0f); }
    // A point inside the unit sphere.
    Vec3 InsideUnitSphere();

  private:
    std::uint64_t Next();
    std::uint64_t state_[4];
    std::uint64_t seed_ = 0;
};

} // namespace engine
