// The card reward game on a small catalogue of three vehicles: the draw offers only items the player does not own
// yet (or cash, or a blank that keeps the card's own reward), never one key twice, and ends for a row longer than the
// rewards left; the first card turns for free, the others then need a video; the next button comes 2 s after the tap.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "ads/Callbacks.h"
#include "common/PlayerPrefsHandler.h"
#include "economy/Card.h"
#include "economy/CardReward.h"
#include "economy/CurrencyCounter.h"
#include "economy/GarageInventory.h"
#include "level/GamePlayManager.h"
#include "platform/engine/base/Random.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "support/Program.h"
#include "support/game/SdkWorld.h"

namespace dd {
namespace {

using json = nlohmann::json;

constexpr int kStores = 3;

// Every store: three colours and two wheel sets, each with an icon of its own.
json Store(int id) {
    json shops = json::array();
    for (auto [type, items] : {std::pair{"Colors", 3}, std::pair{"Body", 1}, std::pair{"Tires", 2}}) {
        json shop = {{"shopType", type}, {"price", json::array()}, {"sprite", json::array()}};
        for (int i = 0; i < items; ++i) {
            shop["price"].push_back(i * 100);
            shop["sprite"].push_back("Icons/" + std::string(type) + std::to_string(id) + "_" + std::to_string(i));
        }
        shop["locked"] = std::vector<bool>(items, false);
        shops.push_back(shop);
    }
    return {{"shop", shops}};
}

// A face-down card as the row needs it, with its own reward of cash 5 (150). References start at the popup.
json CardObject(int k) {
    const std::string at = "Row/Card" + std::to_string(k);
    return {{"name", "Card" + std::to_string(k)},
            {"components",
             {{{"type", "Image"}},
              {{"type", "Button"}},
              {{"type", "Card"},
               {"rewardType", "Cash"},
               {"index", 5},
               {"rewardIcon", at + "/Face"},
               {"questionIcon", at + "/Question"},
               {"cardImage", at},
               {"rewardedAdBg", at + "/Video"},
               {"cardOpen", "Icons/Open"},
               {"explosion", at + "/Burst"},
               {"cashIcon", "Icons/Cash"},
               {"rewardLabel", at + "/Face/Amount"}}}},
            {"children",
             {{{"name", "Question"}, {"components", {{{"type", "Image"}}}}},
              {{"name", "Face"},
               {"active", false},
               {"components", {{{"type", "Image"}}}},
               {"children", {{{"name", "Amount"}, {"components", {{{"type", "Text"}}}}}}}},
              {{"name", "Video"}, {"active", false}, {"components", {{{"type", "Image"}}}}},
              {{"name", "Burst"}, {"active", false}}}}};
}

class CardRewardTest : public SdkWorldTest {
protected:
    CardRewardTest() {
        json stores = json::array();
        for (int id = 0; id < kStores; ++id) {
            stores.push_back(Store(id));
            for (const char* type : {"Colors", "Body", "Tires"})
                for (int i = 0; i < 3; ++i)
                    WriteFile(content.Path(),
                              "Icons/" + std::string(type) + std::to_string(id) + "_" + std::to_string(i) + ".json",
                              R"({"type": "Sprite", "shape": "Star"})");
        }
        for (const char* icon : {"Open", "Cash"})
            WriteFile(content.Path(), std::string("Icons/") + icon + ".json",
                      R"({"type": "Sprite", "shape": "Circle"})");
        WriteFile(content.Path(), "Garage/Inventory.json",
                  json{{"type", "GarageInventory"}, {"vehicleStores", stores}}.dump());
        Callbacks::adType.reset();
    }
    ~CardRewardTest() override { Callbacks::adType.reset(); }

    // The flow controller with the catalogue, the coin counter and a row of `count` cards, shown once the stored
    // unlocks are read into the catalogue (as a completed level does).
    CardReward& Show(int count) {
        json cards = json::array(), paths = json::array();
        for (int k = 0; k < count; ++k) {
            cards.push_back(CardObject(k));
            paths.push_back("Row/Card" + std::to_string(k));
        }
        cards.push_back({{"name", "Next"}, {"active", false}});
        const json row = {{"name", "Row"},
                          {"active", false},
                          {"components", {{{"type", "CardReward"}, {"cards", paths}, {"nextButton", "Row/Next"}}}},
                          {"children", cards}};
        const json flow = {{"name", "Flow"},
                           {"components", {{{"type", "GamePlayManager"}, {"garageInventory", "Garage/Inventory"}}}}};
        const json counter = {{"name", "Counter"}, {"components", {{{"type", "CurrencyCounter"}}}}};
        LoadScene(json{flow, counter, {{"name", "Popup"}, {"children", {row}}}}.dump());
        Step();
        GamePlayManager::Instance->garageInventory->SetLockedData();
        world.Find("Popup/Row")->SetActive(true);
        return *world.Find("Popup/Row")->GetComponent<CardReward>();
    }
    Card& CardAt(int k) { return *world.Find("Popup/Row/Card" + std::to_string(k))->GetComponent<Card>(); }
    bool Active(const std::string& path) { return world.Find("Popup/Row/" + path)->activeSelf(); }
    void Tap(int k) { world.Find("Popup/Row/Card" + std::to_string(k))->GetComponent<Button>()->Click(); }
    // Every item of every vehicle owned but those listed (vehicle, "Colors" or "Tires", item).
    static void OwnAllBut(const std::set<std::tuple<int, std::string, int>>& left) {
        for (int v = 0; v < kStores; ++v) {
            for (int i = 0; i < 3; ++i)
                if (!left.contains({v, "Colors", i})) PlayerPrefsHandler::UnlockVehicleColor(v, i);
            for (int i = 0; i < 2; ++i)
                if (!left.contains({v, "Tires", i})) PlayerPrefsHandler::UnlockVehicleTire(v, i);
        }
    }
};

TEST_F(CardRewardTest, TheDrawOffersOnlyItemsNotOwnedYetOrCashAndNeverOneKeyTwice) {
    const std::set<std::tuple<int, std::string, int>> left = {{1, "Colors", 2}, {0, "Tires", 1}};
    OwnAllBut(left);
    CardReward& row = Show(4);
    std::set<std::tuple<int, std::string, int>> offered;
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE(seed);
        Random::InitState(seed);
        row.gameObject().SetActive(false);
        row.gameObject().SetActive(true);  // a fresh draw
        std::set<std::string> keys;
        for (int k = 0; k < 4; ++k) {
            const Card& card = CardAt(k);
            keys.insert(card.rewardType + std::to_string(card.index));
            if (card.rewardType == "Cash") {
                EXPECT_GE(card.index, 0);
                EXPECT_LT(card.index, 6);
                continue;
            }
            ASSERT_TRUE(card.rewardType == "Colors" || card.rewardType == "Tires") << card.rewardType;
            EXPECT_TRUE(left.contains({card.vehicleIndex, card.rewardType, card.index}))
                << card.rewardType << card.index << " of vehicle " << card.vehicleIndex << " is owned";
            offered.insert({card.vehicleIndex, card.rewardType, card.index});
        }
        EXPECT_EQ(keys.size(), 4u);  // four different rewards
    }
    EXPECT_EQ(offered, left);  // both items left were offered in some showing
}

TEST_F(CardRewardTest, ACardShowsTheIconOfTheItemItOffers) {
    OwnAllBut({{2, "Tires", 1}});
    Show(1);
    Card& card = CardAt(0);
    card.SetCardReward(2, 1, "Tires");
    EXPECT_EQ(card.rewardIcon->sprite,
              GamePlayManager::Instance->garageInventory->GetVehicleStore(2).shop[2].sprite[1]);
    card.SetCardReward(0, 3, "Cash");
    EXPECT_EQ(card.rewardIcon->sprite, card.cashIcon);
}

// With every item owned only the six cash amounts and the blank are left (a blank card keeps its own cash 5 when no
// other card holds it): every card of a row of seven gets cash, all six amounts show, and a row of nine ends its draw
// too, the cards past the rewards keeping their own.
TEST_F(CardRewardTest, WithEverythingOwnedTheDrawGivesCashAndEndsForALongerRow) {
    OwnAllBut({});
    for (const int count : {7, 9}) {
        SCOPED_TRACE(count);
        Show(count);
        std::set<int> amounts;
        for (int k = 0; k < count; ++k) {
            EXPECT_EQ(CardAt(k).rewardType, "Cash");
            amounts.insert(CardAt(k).index);
        }
        EXPECT_EQ(amounts.size(), 6u);
        EXPECT_EQ(LogCount("CardReward: no reward left to draw for card 8"), count == 9 ? 1 : 0);
    }
}

TEST_F(CardRewardTest, TheFirstCardTurnsForFreeTheOthersNeedAVideoAndNextComesTwoSecondsLater) {
    CardReward& row = Show(3);
    CardAt(0).SetCardReward(0, 3, "Cash");  // 100
    CardAt(1).SetCardReward(1, 2, "Colors");
    Tap(0);
    EXPECT_FALSE(Callbacks::adType.has_value());  // no video for the first card
    Step();
    EXPECT_TRUE(CardAt(0).IsClicked());
    EXPECT_TRUE(CardAt(1).IsLocked());
    EXPECT_TRUE(CardAt(2).IsLocked());
    RunFor(1.9);
    EXPECT_FALSE(Active("Next"));
    EXPECT_FALSE(Active("Card0/Face"));
    EXPECT_FALSE(Active("Card1/Video"));
    RunFor(0.2);
    EXPECT_TRUE(Active("Next"));
    EXPECT_TRUE(Active("Card0/Face"));
    EXPECT_FALSE(Active("Card0/Question"));
    EXPECT_TRUE(Active("Card0/Burst"));
    EXPECT_EQ(world.Find("Popup/Row/Card0/Face/Amount")->GetComponent<Text>()->text(), "+100");
    EXPECT_EQ(CurrencyCounter::Instance->GetCashReward(), 600);  // 500 and the card's 100
    EXPECT_TRUE(Active("Card1/Video"));
    EXPECT_TRUE(Active("Card2/Video"));

    Tap(0);  // a turned card
    Tap(1);  // a locked card asks for a video and waits for its reward
    EXPECT_EQ(Callbacks::adType, std::string(Callbacks::kCardReward));
    EXPECT_EQ(row.clickedButtonIndex, 1);
    RunFor(3);
    EXPECT_FALSE(CardAt(1).IsClicked());
    EXPECT_FALSE(PlayerPrefsHandler::IsVehicleColorUnlocked(1, 2));

    Callbacks::RewardedAdWatched();
    RunFor(2.1);
    EXPECT_TRUE(Active("Card1/Face"));
    EXPECT_FALSE(Active("Card1/Video"));
    EXPECT_TRUE(PlayerPrefsHandler::IsVehicleColorUnlocked(1, 2));
    EXPECT_EQ(PlayerPrefsHandler::GetCurrentVehicleColorNo(1), 0);  // unlocked, not chosen
    EXPECT_EQ(world.Find("Popup/Row/Card1/Face/Amount")->GetComponent<Text>()->text(), "NEW PAINT");
    EXPECT_FALSE(CardAt(2).IsClicked());
    EXPECT_EQ(CurrencyCounter::Instance->GetCashReward(), 600);  // the first card paid once

    Callbacks::RewardedAdWatched();  // a second reward for the same card turns nothing more
    RunFor(2.1);
    EXPECT_FALSE(CardAt(2).IsClicked());
}

}  // namespace
}  // namespace dd
