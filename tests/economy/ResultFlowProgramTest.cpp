// The result flow end to end on the shipped content, headless: the level-complete summary and its count-up,
// paying the reward, leaving by Continue (once, with or without the countdown interstitial), and the loading
// screen's percentage.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "support/Program.h"
#include "support/TempDir.h"

namespace dd {
namespace {

constexpr const char* kComplete = "/GameplayUI/LevelComplete";
constexpr const char* kTotal = "/GameplayUI/LevelComplete/Container/TotalReward/RewardValue";
constexpr const char* kCash = "/GameplayUI/CurrencyCounter/Cash";

class ResultFlowProgramTest : public ::testing::Test {
protected:
    ProgramRun Play(const std::string& script) {
        return PlayScript(_dir.Path(), script, {.sdkSettings = kNoAppOpenNoExperiment});
    }
    // Level 0 driven to its point and its popup open (3 s after the point); the first card, made one without a reward
    // so that the level's rewards stay as they are, turned for free; then the next button, shown 2 s after the turn.
    static std::string ToSummary() {
        const std::string card = std::string(kComplete) + "/CardsGame/Cards/Card0";
        return "wait 4.5\nkey W 10\nwait 1\nwait 3\nset " + card + ":Card rewardType \"\"\npress " + card +
               "\nwait 2.2\npress " + kComplete + "/CardsGame/Next\n";
    }
    // The number a label shows in the line "text PATH N", or -1.
    static int Shown(const ProgramRun& run, const std::string& path, int nth) {
        for (const std::string& line : run.lines)
            if (line.starts_with("text " + path + " ") && nth-- == 0) return std::stoi(line.substr(path.size() + 6));
        return -1;
    }
    static int Count(const ProgramRun& run, const std::string& prefix) {
        return static_cast<int>(std::count_if(run.lines.begin(), run.lines.end(),
                                              [&](const std::string& l) { return l.starts_with(prefix); }));
    }
    TempDir _dir;
};

TEST_F(ResultFlowProgramTest, TheSummaryShowsTheRewardsAndCountsTheTotalUpAfterASecond) {
    const std::string total = std::string("print text ") + kTotal + "\n";
    const ProgramRun run = Play(ToSummary() + "print text " + kComplete + "/Container/CashReward/RewardValue\n" +
                                "print text " + kComplete + "/Container/CoinsReward/RewardValue\n" + "wait 0.9\n" +
                                total + "wait 1\n" + total + "wait 1\n" + total + "wait 0.4\n" + total);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.Has(std::string("text ") + kComplete + "/Container/CashReward/RewardValue +500"));
    EXPECT_TRUE(run.Has(std::string("text ") + kComplete + "/Container/CoinsReward/RewardValue +0"));
    EXPECT_EQ(Shown(run, kTotal, 0), 0);  // still waiting its first second
    const int half = Shown(run, kTotal, 1), late = Shown(run, kTotal, 2);
    EXPECT_GT(half, 150);  // 500 over 2 s: about 240 after one second of counting
    EXPECT_LT(half, 350);
    EXPECT_LT(late, 500);
    EXPECT_GT(late, half);
    EXPECT_EQ(Shown(run, kTotal, 3), 500);
}

TEST_F(ResultFlowProgramTest, PayingStoresTheRewardAtOnceAndTheBalanceCountsUpToIt) {
    const std::string cash = std::string("print text ") + kCash + "\n";
    const ProgramRun run = Play(ToSummary() + "print pref Coins\n" + cash + "press " + kComplete +
                                "/Container/Collect\nprint pref Coins\nwait 0.5\n" + cash + "wait 2\n" + cash +
                                "print active /GameplayUI/CurrencyCounter/CashEffect\n");
    EXPECT_TRUE(run.Has("pref Coins absent"));  // a fresh install: 1000 on the label
    EXPECT_EQ(Shown(run, kCash, 0), 1000);
    EXPECT_TRUE(run.Has("pref Coins 1500"));
    const int counting = Shown(run, kCash, 1);
    EXPECT_GT(counting, 1000);
    EXPECT_LT(counting, 1500);
    EXPECT_EQ(Shown(run, kCash, 2), 1500);
    EXPECT_TRUE(run.Has("active /GameplayUI/CurrencyCounter/CashEffect false"));
}

TEST_F(ResultFlowProgramTest, ContinueLeavesForTheNextLevelOnceAndWithoutAnInterstitialBeforeTheCountdownEnds) {
    const std::string press = std::string("press ") + kComplete + "/Container/Continue\n";
    const ProgramRun run =
        Play(ToSummary() + press + "frames 1\n" + press + "wait 5\nprint scene\nprint pref currentLevel\n");
    EXPECT_EQ(Count(run, R"(event: Progression AddProgressionEvent {"status":"Start","progression":"Level 2"})"), 1);
    EXPECT_TRUE(run.Has("pref currentLevel 1"));
    EXPECT_EQ(Count(run, "event: MediatedAds ShowInterstitial"), 0);
    EXPECT_EQ(Count(run, "event: Progression AddAdEvent"), 0);
}

// The reward is the player's whether or not COLLECT was pressed before CONTINUE, and it is paid once.
TEST_F(ResultFlowProgramTest, ContinueBeforeCollectPaysTheRewardAndAfterCollectPaysNothingMore) {
    const std::string collect = std::string("press ") + kComplete + "/Container/Collect\n";
    for (const std::string& first : {std::string(), collect}) {
        std::filesystem::remove_all(_dir.Path() / "data");  // a fresh install each time
        const ProgramRun run = Play(ToSummary() + first + "press " + kComplete + "/Container/Continue\nwait 5\n" +
                                    "print scene\nprint pref Coins\nprint text " + kCash + "\n");
        EXPECT_TRUE(run.Has("scene 1 GamePlay")) << first;
        EXPECT_TRUE(run.Has("pref Coins 1500")) << first;
        EXPECT_EQ(Shown(run, kCash, 0), 1500) << first;
    }
}

TEST_F(ResultFlowProgramTest, ContinueAfterTheTwentySecondCountdownShowsOneInterstitial) {
    const ProgramRun run = Play(ToSummary() + "wait 21\npress " + kComplete + "/Container/Continue\nwait 8\n");
    EXPECT_EQ(Count(run, "event: MediatedAds ShowInterstitial"), 1);
    EXPECT_EQ(Count(run, R"(event: Progression AddProgressionEvent {"status":"Start","progression":"Level 2"})"), 1);
}

TEST_F(ResultFlowProgramTest, TheLoadingScreenCountsToNinetyNineAndShowsAHundredOnlyAtTheEnd) {
    std::string script;
    for (int i = 0; i < 200; ++i) script += "frames 1\nprint text /SharedUI/Loading/Percentage\n";
    const ProgramRun run = Play(script);
    std::vector<std::string> shown;
    for (const std::string& line : run.lines)
        if (line.starts_with("text /SharedUI/Loading/Percentage ")) shown.push_back(line.substr(34));
    const auto hundred = std::find(shown.begin(), shown.end(), "100%");
    ASSERT_NE(hundred, shown.end());
    // 3 s at 60 frames per second: the last frame before the end still reads 99%.
    EXPECT_GE(hundred - shown.begin(), 179);
    EXPECT_EQ(*(hundred - 1), "99%");
    EXPECT_EQ(shown.front(), "0%");
}

// The back key on the result popups presses each one's safe way on: nothing while the free card is still to be
// turned, NEXT once it is shown, CONTINUE on the summary (which pays the reward), RETRY on the failed popup (after its
// interstitial).
TEST_F(ResultFlowProgramTest, TheBackKeyTakesEachResultPopupItsSafeWayOn) {
    struct Case {
        const char* what;
        std::string script;
        std::vector<std::string> lines;
        int levelOneStarts;  // RETRY plays the level again
    };
    const std::string popup = std::string(kComplete);
    const std::string card = popup + "/CardsGame/Cards/Card0";
    const std::string opened = "wait 4.5\nkey W 10\nwait 1\nwait 3\n";
    const std::string shown = "print active " + popup + "/CardsGame\nprint active " + popup + "/Container\n";
    const Case cases[] = {
        {"the card row before a card is turned",
         opened + "key Escape 0.1\n" + shown,
         {"active " + popup + "/CardsGame true", "active " + popup + "/Container false"},
         1},
        {"the card row with its next button",
         opened + "press " + card + "\nwait 2.2\nkey Escape 0.1\n" + shown,
         {"active " + popup + "/CardsGame false", "active " + popup + "/Container true"},
         1},
        {"the summary",
         ToSummary() + "key Escape 0.1\nwait 5\nprint scene\nprint pref currentLevel\nprint pref Coins\n",
         {"scene 1 GamePlay", "pref currentLevel 1", "pref Coins 1500"},
         1},
        {"the failed popup",
         "wait 4.5\ncall @GamePlayManager GameOver 3\nwait 7\nprint active /GameplayUI/LevelFail\nkey Escape 0.1\n"
         "wait 9\nprint active /GameplayUI/LevelFail\nprint active /GameplayUI/HUD\nprint pref currentLevel\n",
         {"active /GameplayUI/LevelFail true", "active /GameplayUI/LevelFail false", "active /GameplayUI/HUD true",
          "pref currentLevel absent"},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(_dir.Path() / "data");
        const ProgramRun run = Play(c.script);
        EXPECT_EQ(run.exitCode, 0);
        for (const std::string& line : c.lines) EXPECT_TRUE(run.Has(line)) << line;
        EXPECT_EQ(Count(run, R"(event: Progression AddProgressionEvent {"status":"Start","progression":"Level 1"})"),
                  c.levelOneStarts);
    }
}

}  // namespace
}  // namespace dd
