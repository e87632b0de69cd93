// Reward dispatch by tag, alone and at the end of a watched rewarded video of either network.
#include <gtest/gtest.h>

#include "ads/AdsCaller.h"
#include "ads/AdsTestScenes.h"
#include "ads/Callbacks.h"
#include "economy/Card.h"
#include "economy/CardReward.h"
#include "platform/sdk/SdkScreen.h"
#include "support/game/SdkWorld.h"

namespace dd {
namespace {

// Drives the reward dispatch with a counting listener on two reward events, then compares the
// counts and the recorded ad events with what a tag should pay. Callbacks::adType is static, so
// the fixture clears it on both sides of a test. A test stores the tag first, then calls
// RewardedAdWatched directly or lets a simulated video reach it, and reads the counters last. The
// parameterized suite reuses this fixture for the video route.
class CallbacksTest : public SdkWorldTest {
protected:
    CallbacksTest() {
        Callbacks::adType.reset();
        _item = Callbacks::OnRewardItem.AddListener([this] { ++items; });
        _coins = Callbacks::OnRewardCoins500.AddListener([this] { ++coins; });
    }
    // The listeners capture this, so they are disconnected while the counters they raise still
    // exist.
    ~CallbacksTest() override {
        _item.Disconnect();
        _coins.Disconnect();
        Callbacks::adType.reset();
    }
    // Gives one JSON line per recorded event and "" for none, so a single string comparison pins
    // the number of events, their fields and the key order.
    std::string AdEvents() const {
        std::string all;
        for (const auto* e : Events("Progression", "AddAdEvent")) all += e->data.dump() + "\n";
        return all;
    }
    int items = 0;
    int coins = 0;

private:
    ScopedConnection _item;
    ScopedConnection _coins;
};

TEST_F(CallbacksTest, TheStoredTagDecidesTheReward) {
    struct Case {
        std::optional<std::string> tag;
        bool cardGame;
        int items, coins, cards;
        std::string adEvent;
    };
    const std::string item =
        R"({"action":"RewardReceived","adType":"RewardedVideo","sdkName":"Max","placement":"RewardItem"})"
        "\n";
    const std::string coinsEvent =
        R"({"action":"RewardReceived","adType":"RewardedVideo","sdkName":"Max","placement":"VideoReward_500Coins"})"
        "\n";
    // No tag, an empty tag and an unknown tag pay nothing and report nothing. CardReward turns a
    // card only while the card game is active, and has no ad event in either row.
    const Case cases[] = {
        {std::nullopt, true, 0, 0, 0, ""},
        {"RewardItem", false, 1, 0, 0, item},
        {"500Coins", false, 0, 1, 0, coinsEvent},
        {"CardReward", true, 0, 0, 1, ""},
        {"CardReward", false, 0, 0, 0, ""},
        {"rewarditem", true, 0, 0, 0, ""},  // exact and case-sensitive
        {"", true, 0, 0, 0, ""},
    };
    // The card game with one card, tapped last: its reward turns that card (one frame later).
    LoadScene(R"([{"name": "CardsGame", "components": [{"type": "CardReward", "cards": ["Card"]}],
                   "children": [{"name": "Card", "components": [{"type": "Button"}, {"type": "Card"}]}]}])");
    // Looked up once: the rows switch the object on and off instead of reloading the scene.
    GameObject* cardsGame = world.Find("CardsGame");
    auto& game = *cardsGame->GetComponent<CardReward>();
    auto& card = *world.Find("CardsGame/Card")->GetComponent<Card>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag.value_or("(none)") + (c.cardGame ? " with a card game" : " without a card game"));
        // The rows share one world, so whatever an earlier row paid, logged or turned has to be
        // undone before the next.
        items = coins = 0;
        events.clear();
        cardsGame->SetActive(c.cardGame);
        card.SetIsClicked(false);
        // Index 0 is the only entry of the scene's cards list.
        game.clickedButtonIndex = 0;
        Callbacks::adType = c.tag;
        Callbacks::RewardedAdWatched();
        Step(2);
        EXPECT_EQ(items, c.items);
        EXPECT_EQ(coins, c.coins);
        EXPECT_EQ(card.IsClicked() ? 1 : 0, c.cards);
        EXPECT_EQ(AdEvents(), c.adEvent);
        EXPECT_EQ(Callbacks::adType, c.tag);  // the tag stays
    }
}

TEST_F(CallbacksTest, ATagWithoutSubscribersStillReportsItsAdEvent) {
    // This also drops the fixture's own listener, so items stays 0 although the reward is
    // dispatched.
    Callbacks::OnRewardItem.RemoveAllListeners();
    Callbacks::adType = "RewardItem";
    Callbacks::RewardedAdWatched();
    EXPECT_EQ(items, 0);
    EXPECT_EQ(Count("Progression", "AddAdEvent"), 1);
}

// One row of the video test. The items value serves twice: as the rewards paid and as the number
// of times earnedLine is logged.
struct VideoCase {
    bool mediatedFill;  // false: the mediated network has no video and the direct one plays it
    const char* outcome;
    int items;
    const char* earnedLine;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// VideoCase; a failure then reads "direct watched" instead of raw bytes.
void PrintTo(const VideoCase& c, std::ostream* out) { *out << (c.mediatedFill ? "mediated " : "direct ") << c.outcome; }

class RewardedVideoTest : public CallbacksTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(RewardedVideoTest, AWatchedVideoOfEitherNetworkPaysAndOneClosedEarlyDoesNot) {
    const VideoCase& c = GetParam();
    // Fill and outcome are set before the scene loads, so they are in place when the ad stack
    // starts.
    Set("mediated.fill.rewarded", c.mediatedFill ? 1.0 : 0.0);
    Set("rewarded", c.outcome);
    LoadScene(kAdStack);
    RunFor(2.0);
    Callbacks::adType = "RewardItem";
    AdsCaller::Instance->ShowRewardedAd();
    RunFor(0.1);
    EXPECT_TRUE(SdkHost::Screen().OverlayOpen());
    // An open video has paid nothing yet; the two runs add up to 3.1 s, just past its 3 s length.
    EXPECT_EQ(items, 0);
    RunFor(3.0);  // the video closes itself after 3 s
    EXPECT_FALSE(SdkHost::Screen().OverlayOpen());
    EXPECT_EQ(items, c.items);
    EXPECT_EQ(LogCount(c.earnedLine), c.items);
}

// Both networks times both outcomes. The closedEarly rows name the same log line as the watched
// ones, there to prove it is absent.
INSTANTIATE_TEST_SUITE_P(
    Networks, RewardedVideoTest,
    ::testing::Values(VideoCase{true, "watched", 1, "Rewarded ad received reward"},
                      VideoCase{false, "watched", 1, "Admob rewardedAd Ad OnUserEarnedReward event received:"},
                      VideoCase{true, "closedEarly", 0, "Rewarded ad received reward"},
                      VideoCase{false, "closedEarly", 0, "Admob rewardedAd Ad OnUserEarnedReward event received:"}));

}  // namespace
}  // namespace dd
