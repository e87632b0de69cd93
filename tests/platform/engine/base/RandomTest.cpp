// Random: integer ranges include the lower bound and exclude the upper one, an empty range gives
// its lower bound, and one seed always gives one sequence.
#include "platform/engine/base/Random.h"

#include <climits>
#include <set>
#include <vector>

#include <gtest/gtest.h>

namespace dd {
namespace {

TEST(RandomTest, IntegerRangesIncludeTheLowerBoundAndExcludeTheUpper) {
    struct Case {
        int min, max;
    };
    // The rows cover a single value, a range across zero and both ends of int, where a careless
    // sum or difference would overflow.
    const Case cases[] = {{0, 1}, {0, 2}, {-3, 3}, {5, 9}, {INT_MIN, INT_MIN + 3}, {INT_MAX - 3, INT_MAX}};
    // A fixed seed makes the draws the same on each run, so the check that the whole range turns
    // up cannot fail now and then.
    Random::InitState(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max);
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int value = Random::Range(c.min, c.max);
            ASSERT_GE(value, c.min);
            ASSERT_LT(value, c.max);
            seen.insert(value);
        }
        // For -3..3 this expects 3 - (-3) = 6 distinct values, -3 to 2. With 2000 draws over at
        // most six values, a missing one means it cannot be drawn.
        EXPECT_EQ(static_cast<long long>(seen.size()), static_cast<long long>(c.max) - c.min);  // every value turns up
    }
}

// The width of this range, 2^32 - 1, does not fit an int. Seeing both signs shows that the draws
// are not stuck in one half of it.
TEST(RandomTest, TheWholeIntRangeStaysInside) {
    Random::InitState(11);
    bool negative = false, positive = false;
    for (int i = 0; i < 1000; ++i) {
        const int value = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(value, INT_MAX);
        negative |= value < 0;
        positive |= value > 0;
    }
    EXPECT_TRUE(negative && positive);
}

// With the bounds reversed the result is the first argument, not the smaller one: 9, 2 gives 9.
TEST(RandomTest, AnEmptyRangeGivesItsLowerBound) {
    EXPECT_EQ(Random::Range(4, 4), 4);
    EXPECT_EQ(Random::Range(9, 2), 9);
    EXPECT_EQ(Random::Range(-1, -5), -1);
}

TEST(RandomTest, FloatRangesIncludeBothBounds) {
    Random::InitState(3);
    for (int i = 0; i < 2000; ++i) {
        const float value = Random::Range(-2.0f, 0.5f);
        ASSERT_GE(value, -2.0f);
        ASSERT_LE(value, 0.5f);
        const float unit = Random::value();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LE(unit, 1.0f);
    }
}

TEST(RandomTest, OneSeedGivesOneSequence) {
    // Each call seeds afresh, so the sequences can be compared whole. The last draw goes through
    // the float overload, which must follow the seed as well.
    auto draw = [](uint32_t seed) {
        Random::InitState(seed);
        std::vector<int> values;
        for (int i = 0; i < 50; ++i) values.push_back(Random::Range(0, 1000));
        values.push_back(static_cast<int>(Random::Range(0.0f, 1000.0f)));
        return values;
    };
    const std::vector<int> first = draw(42);
    EXPECT_EQ(draw(42), first);
    EXPECT_NE(draw(43), first);
}

}  // namespace
}  // namespace dd
