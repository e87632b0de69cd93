// The screen fader's four fades, traced frame by frame as the player would see them: the image's alpha and
// whether the fader is up, the holds between steps, the rate, and the scene change that it survives.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/base/Time.h"
#include "platform/engine/ui/Image.h"
#include "support/game/SdkWorld.h"
#include "transitions/ImageFader.h"

namespace dd {
namespace {

// The fader as the shared UI carries it: on a persistent root, black, up when the scene opens.
constexpr const char* kFaderScene = R"([
    {"name": "SharedUI", "children": [
        {"name": "Fader", "components": [{"type": "Image", "color": [0, 0, 0, 1]},
                                          {"type": "ImageFader", "img": "Fader", "fadeRate": 1}]}]}])";

struct Sample {
    double time;  // game seconds since the trace began
    float alpha;
    bool active;
};

class ImageFaderTest : public SdkWorldTest {
protected:
    void Open() {
        LoadScene(kFaderScene);
        world.DontDestroyOnLoad(*world.Find("SharedUI"));
    }
    // The scene's own fade from black has run out and the fader is down.
    void OpenSettled() {
        Open();
        RunFor(3.0);
        ASSERT_FALSE(faderObject().activeSelf());
    }
    GameObject& faderObject() { return *world.Find("SharedUI/Fader"); }
    ImageFader& fader() { return *faderObject().GetComponent<ImageFader>(); }
    float alpha() { return faderObject().GetComponent<Image>()->color.a; }

    // One sample after each of `frames` frames.
    std::vector<Sample> Trace(int frames, double frameTime = kFrameTime) {
        std::vector<Sample> out;
        const double start = Time::timeAsDouble;
        for (int i = 0; i < frames; ++i) {
            Step(1, frameTime);
            out.push_back({Time::timeAsDouble - start, alpha(), faderObject().activeSelf()});
        }
        return out;
    }
    static double FirstTimeInactive(const std::vector<Sample>& trace) {
        for (const Sample& s : trace)
            if (!s.active) return s.time;
        return -1.0;
    }
    // The first and last times at which the alpha was exactly `value`; -1 when never.
    static std::pair<double, double> HeldAt(const std::vector<Sample>& trace, float value) {
        std::pair<double, double> span{-1.0, -1.0};
        for (const Sample& s : trace)
            if (s.active && s.alpha == value) {
                if (span.first < 0) span.first = s.time;
                span.second = s.time;
            }
        return span;
    }
};

TEST_F(ImageFaderTest, TheSceneOpensByFadingInFromBlackThenTheFaderGoesAway) {
    Open();
    const std::vector<Sample> trace = Trace(200);
    EXPECT_EQ(trace[0].alpha, 1.0f);
    for (size_t i = 1; i < trace.size() && trace[i].active; ++i) EXPECT_LE(trace[i].alpha, trace[i - 1].alpha);
    // About 1 s to clear, then 1 s with the last alpha that was not below 0, then down.
    const double down = FirstTimeInactive(trace);
    EXPECT_NEAR(down, 2.0, 0.05);
    const Sample& held = trace[static_cast<size_t>((down - 0.5) * 60)];
    EXPECT_TRUE(held.active);
    EXPECT_GT(held.alpha, 0.0f);
    EXPECT_LT(held.alpha, 1.0f / 60 + 1e-4f);
    // Once: the fader stays down.
    RunFor(3.0);
    EXPECT_FALSE(faderObject().activeSelf());
}

TEST_F(ImageFaderTest, FadeInStaysBlackOnTheLastAlphaThatDidNotPassOne) {
    OpenSettled();
    fader().FadeIn();
    EXPECT_TRUE(faderObject().activeSelf());
    EXPECT_EQ(alpha(), 0.0f);
    // Steps of 0.03: 33 of them make 0.99, the 34th would pass 1.
    const std::vector<Sample> trace = Trace(150, 0.03);
    EXPECT_NEAR(trace.back().alpha, 0.99f, 1e-4f);
    EXPECT_TRUE(trace.back().active);
    EXPECT_NEAR(trace[32].alpha, 0.99f, 1e-4f);
    EXPECT_NEAR(trace[31].alpha, 0.96f, 1e-4f);
}

TEST_F(ImageFaderTest, TheFadeRateScalesEveryFade) {
    struct Case {
        float rate;
        double clearedAndDown;  // FadeOut: the fade itself and the 1 s hold
        double flashBlack;      // FadeInOut(0.5): when the hold at full black begins
    };
    OpenSettled();
    for (const Case& c : {Case{1.0f, 2.0, 1.0}, Case{2.0f, 1.5, 0.5}}) {
        SCOPED_TRACE(c.rate);
        SetField(fader(), "fadeRate", c.rate);
        fader().FadeOut();
        EXPECT_NEAR(FirstTimeInactive(Trace(200)), c.clearedAndDown, 0.05);
        fader().FadeInOut(0.5f);
        const auto black = HeldAt(Trace(300), 1.0f);
        EXPECT_NEAR(black.first, c.flashBlack, 0.05);
        EXPECT_NEAR(black.second - black.first, 0.5, 0.05);
    }
}

TEST_F(ImageFaderTest, TheBlackFlashHoldsBlackThenClearsToExactlyZeroBeforeItsHold) {
    OpenSettled();
    fader().FadeInOut(0.5f);
    const std::vector<Sample> trace = Trace(300);
    const auto black = HeldAt(trace, 1.0f);
    const auto clear = HeldAt(trace, 0.0f);
    EXPECT_NEAR(black.first, 1.0, 0.05);
    EXPECT_NEAR(black.second, 1.5, 0.05);
    EXPECT_NEAR(clear.first, 2.5, 0.05);  // about 1 s back to clear
    EXPECT_NEAR(clear.second - clear.first, 1.0, 0.05);
    EXPECT_NEAR(FirstTimeInactive(trace), 3.5, 0.05);
    for (const Sample& s : trace) {
        if (s.time > black.second && s.time < clear.first) {
            EXPECT_LT(s.alpha, 1.0f);
        }
    }
}

TEST_F(ImageFaderTest, LoadSceneLoadsTheGamePlaySceneWhileBlackAndComesBackOverIt) {
    OpenSettled();
    std::vector<std::pair<double, int>> loads;
    world.AddSceneLoadedListener([&](Scene& scene) { loads.push_back({Time::timeAsDouble, scene.buildIndex()}); });
    // From the splash scene and again from the gameplay scene itself: scene 1 both times.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const double start = Time::timeAsDouble;
        fader().LoadScene(0.25f);
        const std::vector<Sample> trace = Trace(200);
        ASSERT_EQ(loads.size(), static_cast<size_t>(round + 1));
        EXPECT_EQ(loads.back().second, 1);
        const auto black = HeldAt(trace, 1.0f);
        EXPECT_NEAR(loads.back().first - start, black.first, 1e-6);  // loaded in the frame the screen went black
        EXPECT_NEAR(black.second - black.first, 0.25, 0.05);
        // The fader lived through the load and finished: about 1 s back, then 0.25 s clear, then down.
        const auto clear = HeldAt(trace, 0.0f);
        EXPECT_NEAR(clear.first - black.second, 1.0, 0.05);
        EXPECT_NEAR(FirstTimeInactive(trace) - clear.first, 0.25, 0.05);
        EXPECT_EQ(world.activeScene().buildIndex(), 1);
        EXPECT_EQ(ImageFader::Instance.Get(), &fader());
    }
}

}  // namespace
}  // namespace dd
