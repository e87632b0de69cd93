// A 32-bit Mersenne Twister with our own range mapping, so a seed gives the same numbers everywhere.
#include "platform/engine/base/Random.h"

#include <random>

namespace dd {
namespace {

std::mt19937& Engine() {
    static std::mt19937 engine(5489u);
    return engine;
}

}  // namespace

void Random::InitState(uint32_t seed) { Engine().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Multiply-shift maps 32 random bits onto the span without the modulo's bias toward small values.
    const uint64_t pick = (static_cast<uint64_t>(Engine()()) * span) >> 32;
    return static_cast<int>(minInclusive + static_cast<int64_t>(pick));
}

float Random::value() { return static_cast<float>(Engine()() >> 8) * (1.0f / 16777215.0f); }

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

}  // namespace dd
