// Random: the game's one random sequence, seedable so headless runs repeat exactly (--seed).
// Range(int, int) includes the lower bound and excludes the upper; Range(float, float) includes both.
#pragma once

#include <cstdint>

namespace dd {

class Random {
public:
    static void InitState(uint32_t seed);
    static int Range(int minInclusive, int maxExclusive);  // minInclusive when the range is empty
    static float Range(float minInclusive, float maxInclusive);
    static float value();  // 0..1
};

}  // namespace dd
