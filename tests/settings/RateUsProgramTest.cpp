// The rate-us prompt end to end on the shipped content, headless: completing a level (its completion called as
// its triggers would call it) opens the level-complete popup, which brings the prompt when the stored level is
// due; a good rating keeps it away for good, and a review that fails is one log line and the game goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/Program.h"
#include "support/TempDir.h"

namespace dd {
namespace {

constexpr const char* kPanel = "/GameplayUI/LevelComplete/RateUs/Panel";
// The level's start, its completion, and the popup a second later (after the interstitial some levels show).
constexpr const char* kComplete = "wait 4.5\ncall @LevelBasedParams LevelComplete 0\nwait 5\n";

class RateUsProgramTest : public ::testing::Test {
protected:
    // The shipped content with the played levels copied from level 0, so any stored level can be completed.
    RateUsProgramTest() {
        std::filesystem::copy(DD_SOURCE_CONTENT, Content(), std::filesystem::copy_options::recursive);
        for (int level : {3, 4, 5, 9, 14, 19})
            std::filesystem::copy_file(Content() / "Levels/Level0.json",
                                       Content() / ("Levels/Level" + std::to_string(level) + ".json"),
                                       std::filesystem::copy_options::overwrite_existing);
        Settings(R"({})");
    }
    std::filesystem::path Content() const { return _dir.Path() / "content"; }
    // No app-open ad and no interstitial on completion: neither would let the popup open on time.
    void Settings(const std::string& review) {
        WriteFile(_dir.Path(), "data/sdk-settings.json",
                  R"({"direct": {"fill": {"appOpen": 0}}, "remoteConfig": {"values": {"ExperimentAdsStrategy": false}},
                      "review": )" +
                      review + "}");
    }
    // Plays level `level` (the data folder kept between runs of one test).
    ProgramRun Play(int level, const std::string& script) {
        return PlayScript(_dir.Path(), script, {.content = Content(), .level = level, .more = {"--seed", "7"}});
    }
    static std::string Star(int k) {
        return std::string("press ") + kPanel + "/Box/Stars/Star" + std::to_string(k) + "\n";
    }
    static int Count(const ProgramRun& run, const std::string& line) {
        return static_cast<int>(std::count(run.lines.begin(), run.lines.end(), line));
    }
    TempDir _dir;
};

TEST_F(RateUsProgramTest, CompletingTheLevelBeforeEachFifthShowsThePrompt) {
    struct Case {
        int played;
        bool shown;
    };
    for (const Case& c :
         {Case{0, false}, Case{3, false}, Case{4, true}, Case{9, true}, Case{14, true}, Case{19, true}}) {
        SCOPED_TRACE(testing::Message() << "played level " << c.played);
        const ProgramRun run = Play(c.played, std::string(kComplete) + "print active " + kPanel + "\n");
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_TRUE(run.Has(std::string("active ") + kPanel + (c.shown ? " true" : " false")));
    }
}

TEST_F(RateUsProgramTest, AGoodRatingIsStoredAndThePromptNeverComesBackALowOneLeavesItDue) {
    const ProgramRun low =
        Play(4, std::string(kComplete) + Star(3) + "wait 1.2\nprint active " + kPanel + "\nprint pref RateUs\n");
    EXPECT_TRUE(low.Has("log: RateUs_Panel_Closed"));
    EXPECT_TRUE(low.Has(std::string("active ") + kPanel + " false"));
    EXPECT_TRUE(low.Has("pref RateUs absent"));

    const ProgramRun good = Play(9, std::string(kComplete) + "print active " + kPanel + "\n" + Star(4) +
                                        "print pref RateUs\nwait 5\nprint active " + kPanel + "\n");
    EXPECT_EQ(Count(good, std::string("active ") + kPanel + " true"), 1);
    EXPECT_TRUE(good.Has("pref RateUs 1"));
    EXPECT_TRUE(good.Has(R"(event: Review OnReviewFlowLaunched {"error":"NoError"})"));
    EXPECT_TRUE(good.Has(std::string("active ") + kPanel + " false"));

    for (int played : {14, 19}) {
        const ProgramRun later = Play(played, std::string(kComplete) + "print active " + kPanel + "\n");
        EXPECT_TRUE(later.Has(std::string("active ") + kPanel + " false")) << "played level " << played;
    }
}

TEST_F(RateUsProgramTest, AFailedReviewStepIsOneLogLineAndTheGameGoesOnToTheNextLevel) {
    struct Case {
        const char* review;
        const char* line;
        int launches;
    };
    for (const Case& c :
         {Case{R"({"requestError": "ErrorRequestingFlow"})", "log: True RateUs_Error_ErrorRequestingFlow", 0},
          Case{R"({"launchError": "ErrorLaunchingFlow"})", "log: True RateUs_Error_Lunch_ErrorLaunchingFlow", 1}}) {
        SCOPED_TRACE(c.review);
        std::filesystem::remove_all(_dir.Path() / "data");
        Settings(c.review);
        const ProgramRun run =
            Play(4, std::string(kComplete) + Star(5) + "wait 2\nprint active " + kPanel +
                        "\ncall /GameplayUI/LevelComplete/Container/Continue:OnClickEvents Release\nwait 6\n"
                        "print scene\nprint pref currentLevel\n");
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(Count(run, c.line), 1);
        EXPECT_EQ(std::count_if(run.lines.begin(), run.lines.end(),
                                [](const std::string& l) { return l.starts_with("log: True RateUs_Error"); }),
                  1);
        EXPECT_EQ(std::count_if(run.lines.begin(), run.lines.end(),
                                [](const std::string& l) { return l.starts_with("event: Review LaunchReviewFlow"); }),
                  c.launches);
        EXPECT_FALSE(run.HasPrefix("event: Screen OverlayOpened {\"title\":\"Rate"));
        EXPECT_TRUE(run.Has(std::string("active ") + kPanel + " false"));
        EXPECT_TRUE(run.Has("log: True StartLevel_6"));  // the next level started after Continue
        EXPECT_TRUE(run.Has("pref currentLevel 5"));
    }
}

// The prompt comes first on the level-complete popup and covers its card row: a tap on a card meets the prompt. The
// store's review sheet then covers the game as an ad does: game time holds while it is up (the prompt's close, 1 s
// after the rating, waits for the sheet) and coming back from it shows no app-open ad. Then the cards take taps.
TEST_F(RateUsProgramTest, ThePromptComesBeforeTheCardsAndTheReviewSheetHoldsTheGameAsAnAdDoes) {
    const std::string card = "/GameplayUI/LevelComplete/CardsGame/Cards/Card0";
    const std::string panel = std::string("print active ") + kPanel + "\n";
    const ProgramRun run = Play(4, std::string(kComplete) + "press " + card + "\n" + Star(5) + "wait 2.5\n" + panel +
                                       "wait 3\n" + panel + "print field " + card + ":Card isClicked\npress " + card +
                                       "\nwait 2.2\nprint active /GameplayUI/LevelComplete/CardsGame/Next\n");
    EXPECT_EQ(run.exitCode, 0);
    const auto opened = std::find(run.lines.begin(), run.lines.end(),
                                  R"x(event: Screen OverlayOpened {"title":"Rate this game\n(store review sheet)"})x");
    ASSERT_NE(opened, run.lines.end());
    const auto paused = std::find(opened, run.lines.end(), "log: paused:True");
    const auto held = std::find(opened, run.lines.end(), std::string("active ") + kPanel + " true");
    const auto resumed = std::find(opened, run.lines.end(), "log: paused:False");
    EXPECT_LT(paused, held);  // 2.5 s after the rating the prompt is still up: its 1 s waited for the sheet
    EXPECT_LT(held, resumed);
    EXPECT_NE(std::find(resumed, run.lines.end(), std::string("active ") + kPanel + " false"), run.lines.end());
    EXPECT_FALSE(run.Has("log: AppOpenAd show on pause:"));
    EXPECT_TRUE(run.Has("field " + card + ":Card isClicked false"));  // the tap under the prompt turned nothing
    EXPECT_TRUE(run.Has("active /GameplayUI/LevelComplete/CardsGame/Next true"));
}

// The back key on the prompt is its close button: the prompt goes, no rating is stored, the card row stays.
TEST_F(RateUsProgramTest, TheBackKeyClosesThePromptWithoutARating) {
    const ProgramRun run = Play(4, std::string(kComplete) + "key Escape 0.1\nwait 0.5\nprint active " + kPanel +
                                       "\nprint active /GameplayUI/LevelComplete/CardsGame\nprint pref RateUs\n");
    EXPECT_TRUE(run.Has(std::string("active ") + kPanel + " false"));
    EXPECT_TRUE(run.Has("active /GameplayUI/LevelComplete/CardsGame true"));
    EXPECT_TRUE(run.Has("pref RateUs absent"));
}

}  // namespace
}  // namespace dd
