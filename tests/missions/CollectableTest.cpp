// Collectable: a collected coin pays its reward into the level's pending coins with the buy sound, swaps its idle
// effect for the collection effect and is gone after its delay; every collection before then pays again.
#include <gtest/gtest.h>

#include "economy/CurrencyCounter.h"
#include "missions/Collectable.h"
#include "missions/MissionWorld.h"

namespace dd {
namespace {

class CollectableTest : public MissionWorldTest {
protected:
    // A coin with the given fields, its idle sparkle and its hidden burst, and the level's coin counter.
    void OpenCoin(const std::string& fields) {
        Open(R"(,
          {"name": "CurrencyCounter", "components": [{"type": "CurrencyCounter"}]},
          {"name": "Coin", "components": [{"type": "Collectable", "currencyParticles": "Idle",
             "collectionEffect": "Burst")" +
             fields + R"(}],
           "children": [{"name": "Idle"}, {"name": "Burst", "active": false}]})");
    }
    Collectable& Coin() { return *Object("/Coin").GetComponent<Collectable>(); }
    int Pending() { return CurrencyCounter::Instance->GetCoinsReward(); }
};

TEST_F(CollectableTest, ACollectedCoinPaysSwapsItsEffectsAndIsGoneAfterItsDelay) {
    struct Case {
        const char* fields;
        int reward;
        double delay;
    };
    const Case cases[] = {{"", 5, 1.0}, {R"(, "coinsReward": 20, "delayToDisable": 0.5)", 20, 0.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        OpenCoin(c.fields);
        EXPECT_EQ(Pending(), 0);
        Coin().Collect();
        EXPECT_EQ(Pending(), c.reward);
        EXPECT_EQ(Effect(), SoundController::Instance->buySound);
        EXPECT_FALSE(Object("/Coin/Idle").activeSelf());
        EXPECT_TRUE(Object("/Coin/Burst").activeSelf());
        RunFor(c.delay - 0.05);
        EXPECT_TRUE(Object("/Coin").activeSelf());
        RunFor(0.1);
        EXPECT_FALSE(Object("/Coin").activeSelf());
        EXPECT_EQ(Pending(), c.reward);
    }
}

TEST_F(CollectableTest, EveryCollectionBeforeTheCoinIsGonePaysAgain) {
    OpenCoin("");
    Coin().Collect();
    RunFor(0.5);
    Coin().Collect();
    EXPECT_EQ(Pending(), 10);
    RunFor(0.55);
    EXPECT_FALSE(Object("/Coin").activeSelf()) << "gone a second after the first collection";
    RunFor(1.0);
    EXPECT_EQ(Pending(), 10);
}

}  // namespace
}  // namespace dd
