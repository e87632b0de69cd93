// The rate-us prompt over the real analytics service and review stand-in: when the prompt opens, what each star
// fills, stores and reports, and the review's two steps with their failures reported by name.
#include <gtest/gtest.h>

#include <string>

#include "ads/AppOpenAdManager.h"
#include "common/PlayerPrefsHandler.h"
#include "platform/engine/object/GameObject.h"
#include "settings/RateUsHandler.h"
#include "support/game/SdkWorld.h"

namespace dd {
namespace {

// A screen with the invoker, the prompt with five stars and a hand, and the review object.
constexpr const char* kScene = R"([
    {"name": "FirebaseManager", "components": [{"type": "FirebaseManager"}]},
    {"name": "Screen", "active": false, "components": [{"type": "RateUsInvoker", "rateUsPanel": "/Prompt"}]},
    {"name": "Prompt", "active": false, "components": [{"type": "RateUsHandler", "Hand": "/Prompt/Hand",
        "AllStars": ["/Prompt/S1", "/Prompt/S2", "/Prompt/S3", "/Prompt/S4", "/Prompt/S5"], "reviewManager": "/Review"}],
     "children": [{"name": "Hand"}, {"name": "S1", "active": false}, {"name": "S2", "active": false},
                  {"name": "S3", "active": false}, {"name": "S4", "active": false}, {"name": "S5", "active": false}]},
    {"name": "Review", "active": false, "components": [{"type": "ReviewManger"}]}])";

// Shared helpers for the three tests below. Each test loops over its cases inside one fixture
// instance, so stored flags, recorded events and log lines carry over from case to case unless the
// loop resets them.
class RateUsTest : public SdkWorldTest {
protected:
    void Load() {
        LoadScene(kScene);
        RunFor(1.0);  // the analytics service is ready
    }
    // The result of Find is dereferenced unchecked, so the path must exist in the loaded scene.
    // Inactive objects are found too, which is how Screen and Prompt get switched on.
    GameObject& Object(const char* path) { return *world.Find(path); }
    bool Active(const char* path) { return Object(path).activeSelf(); }
    RateUsHandler& prompt() { return *Object("Prompt").GetComponent<RateUsHandler>(); }
    // Matches the whole event name, so RateUs_Stars_3 does not count RateUs_Stars_3.125.
    int Reported(const std::string& name) const {
        int n = 0;
        for (const auto* e : Events("Analytics", "LogEvent")) n += e->data["name"] == name;
        return n;
    }
    // Gives how many stars are active, not which ones.
    int FilledStars() {
        int n = 0;
        for (const char* star : {"Prompt/S1", "Prompt/S2", "Prompt/S3", "Prompt/S4", "Prompt/S5"}) n += Active(star);
        return n;
    }
};

TEST_F(RateUsTest, ThePromptOpensAtNonZeroMultiplesOfFiveUntilAGoodRatingIsStored) {
    Load();
    struct Case {
        int level;
        bool rated, shown;
    };
    // Zero is a multiple of five but must not open the prompt. The last four cases repeat due
    // levels with the rating stored, so only the flag can keep the prompt away.
    for (const Case& c : {Case{0, false, false}, Case{1, false, false}, Case{4, false, false}, Case{5, false, true},
                          Case{6, false, false}, Case{10, false, true}, Case{15, false, true}, Case{20, false, true},
                          Case{24, false, false}, Case{5, true, false}, Case{10, true, false}, Case{15, true, false},
                          Case{20, true, false}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " rated " << c.rated);
        // Level and flag are stored before Screen is activated, because activation decides. The
        // prompt is checked with no frame in between, so it has to open within that call.
        PlayerPrefsHandler::currentLevel(c.level);
        PlayerPrefsHandler::SetBool(PlayerPrefsHandler::RateUs, c.rated);
        Object("Screen").SetActive(true);
        EXPECT_EQ(Active("Prompt"), c.shown);
        // Both go inactive again so that the next case gets a fresh activation and cannot pass on
        // a prompt left open.
        Object("Screen").SetActive(false);
        Object("Prompt").SetActive(false);
    }
}

TEST_F(RateUsTest, EachStarFillsUpToItselfAndOnlyFourOrFiveStoreTheRatingAndStartTheReview) {
    struct Case {
        float amount;
        int filled;
        const char* starsEvent;
        bool good;
    };
    // The amount is a fraction of five stars: 0.6 gives 3 and 0.8 gives 4. The 0.625 case gives
    // 3.125, which fills a fourth star but still counts as a low rating, so the number of filled
    // stars alone does not decide.
    for (const Case& c : {Case{0.2f, 1, "RateUs_Stars_1", false}, Case{0.4f, 2, "RateUs_Stars_2", false},
                          Case{0.6f, 3, "RateUs_Stars_3", false}, Case{0.625f, 4, "RateUs_Stars_3.125", false},
                          Case{0.8f, 4, "RateUs_Stars_4", true}, Case{1.0f, 5, "RateUs_Stars_5", true}}) {
        SCOPED_TRACE(testing::Message() << "amount " << c.amount);
        // A good case leaves the flag set, so it is cleared here for the stored value below to
        // come from this tap.
        PlayerPrefsHandler::SetBool(PlayerPrefsHandler::RateUs, false);
        events.clear();
        log.Clear();
        Load();
        Object("Prompt").SetActive(true);
        prompt().FillImage(c.amount);
        EXPECT_EQ(FilledStars(), c.filled);
        EXPECT_EQ(Reported(c.starsEvent), 1);
        EXPECT_FALSE(Active("Prompt/Hand"));
        EXPECT_EQ(PlayerPrefsHandler::GetBool(PlayerPrefsHandler::RateUs), c.good);
        // Each tap yields one of two traces: a good rating the Opened analytics event, a low one
        // the Closed log line.
        EXPECT_EQ(Reported("RateUs_Panel_Opened"), c.good ? 1 : 0);
        EXPECT_EQ(LogCount("RateUs_Panel_Closed"), c.good ? 0 : 1);
        EXPECT_EQ(Active("Review"), c.good);
        RunFor(0.9);
        EXPECT_TRUE(Active("Prompt"));
        // A low rating has had 0.9 + 0.2 = 1.1 s by the check. A good one has had 4.9 s, of which
        // the sheet holds 3, leaving about 1.9 s of game time, past the one second needed.
        RunFor(c.good ? 4.0 : 0.2);      // the store's sheet, up for 3 s, holds game time
        EXPECT_FALSE(Active("Prompt"));  // closed a second of game time after the tap
    }
}

TEST_F(RateUsTest, TheReviewRequestsThenLaunchesOnceAndReportsAFailedStepByTheErrorsName) {
    struct Case {
        const char* requestError;
        const char* launchError;
        int launches;
        const char* reported;  // nullptr: no error event
    };
    // A failed request means no launch at all, while a failed launch still counts as one launch
    // and is reported with Lunch_ in its name.
    for (const Case& c : {Case{"NoError", "NoError", 1, nullptr},
                          Case{"ErrorRequestingFlow", "NoError", 0, "RateUs_Error_ErrorRequestingFlow"},
                          Case{"StoreNotFound", "NoError", 0, "RateUs_Error_StoreNotFound"},
                          Case{"NoError", "ErrorLaunchingFlow", 1, "RateUs_Error_Lunch_ErrorLaunchingFlow"}}) {
        SCOPED_TRACE(testing::Message() << c.requestError << " " << c.launchError);
        events.clear();
        // Both settings are written in every case, NoError included, so no error is inherited from
        // the case before.
        Set("review.requestError", c.requestError);
        Set("review.launchError", c.launchError);
        Load();
        // The flag is static and outlives a scene load, so it is lowered first to show that this
        // rating raised it.
        AppOpenAdManager::isInterstialAdPresent = false;
        Object("Prompt").SetActive(true);
        prompt().FillImage(1.0f);
        Step();
        EXPECT_TRUE(AppOpenAdManager::isInterstialAdPresent);  // no app-open ad on the way back from the store
        RunFor(5.0);
        Object("Review").SetActive(false);
        Object("Review").SetActive(true);  // a second activation starts nothing new
        RunFor(5.0);
        EXPECT_EQ(Count("Review", "RequestReviewFlow"), 1);
        EXPECT_EQ(Count("Review", "LaunchReviewFlow"), c.launches);
        // The sheet opens only when the launch succeeds: with ErrorLaunchingFlow there is one
        // launch but no overlay.
        EXPECT_EQ(Count("Screen", "OverlayOpened"), c.launches == 1 && !c.reported ? 1 : 0);
        int errors = 0;
        for (const auto* e : Events("Analytics", "LogEvent"))
            errors += e->data["name"].get<std::string>().starts_with("RateUs_Error");
        // Counting by prefix also catches an error reported under an unexpected name, which the
        // exact match below would miss.
        EXPECT_EQ(errors, c.reported ? 1 : 0);
        if (c.reported) {
            EXPECT_EQ(Reported(c.reported), 1);
        }
        EXPECT_TRUE(PlayerPrefsHandler::GetBool(PlayerPrefsHandler::RateUs));  // stays, whatever the review did
    }
}

}  // namespace
}  // namespace dd
