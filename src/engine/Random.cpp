/*
 * Turns one 64-bit seed into a repeatable stream of numbers and shapes it into ranges and points.
 * Seed fills the state that Next reads and advances. Both ranges draw from that one stream, and
 * InsideUnitSphere builds on the float range, so each draw shifts what later callers get.
 */
#include "engine/Random.h"

namespace engine {

static std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

static std::uint64_t Rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

void Random::Seed(std::uint64_t seed) {
    seed_ = seed;
    // SplitMix advances the local seed by reference, so the words differ while seed_ keeps the
    // value given.
    for (auto& s : state_)
        s = SplitMix(seed);
}

// xoshiro256**: fast, well distributed and defined by its few lines, not by a library.
std::uint64_t Random::Next() {
    const std::uint64_t result = Rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 45);
    return result;
}

int Random::Range(int lo, int hi) {
    if (hi <= lo)
        return lo;
    // Widened before subtracting: -2000000000 to 2000000000 spans 4000000000, which overflows int.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t r;
    do
        r = Next();
    while (r >= limit);
    return static_cast<int>(lo + static_cast<std::int64_t>(r % span));
}

float Random::Range(float lo, float hi) {
    // 24 bits over 2^24 - 1 reach both ends exactly.
    const float u = static_cast<float>(Next() >> 40) / 16777215.0f;
    return lo + (hi - lo) * u;
}

Vec3 Random::InsideUnitSphere() {
    for (;;) {
        const Vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        // Redraws the cube's corners: (1, 1, 0) has squared length 2.
        if (glm::dot(p, p) <= 1.0f)
            return p;
    }
}

} // namespace engine
