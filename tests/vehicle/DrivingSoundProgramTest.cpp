// The driven car as the player hears it: level 1 played headless with its sound recorded (the music off, so the
// engine is alone), the engine note measured in the recording beside the engine sound's pitch the game printed; and
// the fire truck's water with the "Sound" setting.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "SoundMeter.h"
#include "support/Program.h"
#include "support/TempDir.h"

namespace dd {
namespace {

constexpr double kEngineHz = 38.0;  // the firing rate of Audio/EngineHum at pitch 1
constexpr double kStart = 4.5;      // kLevelStarted
constexpr double kEvery = 0.1;      // seconds between the printed fields (6 frames)

// Where a drive is played.
struct Where {
    std::filesystem::path folder{};  // the data folder's parent; the test's own when empty
    bool appOpenAd = false;          // the app-open ad a launch shows; left out unless asked for
    int level = 0;                   // the stored level played
};

class DrivingSoundProgramTest : public ::testing::Test {
protected:
    // Plays level 1 (or `where.level`) with the music off, `drive` from the level's start, and reads what was heard.
    void Play(const std::string& drive, Where where = {}) {
        const auto folder = where.folder.empty() ? dir.Path() : where.folder;
        const auto wav = folder / "heard.wav";
        const std::string script = "call @SoundController MuteBackgroundMusic\nwait 4.5\n" + drive;
        run = where.appOpenAd
                  ? PlayScript(folder, script, {.level = where.level, .more = {"--record-audio", wav.string()}})
                  : PlayLevel(folder, where.level, script, {"--record-audio", wav.string()});
        ASSERT_EQ(run.exitCode, 0);
        std::string why;
        recording = ReadRecording(wav, false, why);
        ASSERT_TRUE(recording) << why;
        meter.emplace(*recording);
    }

    TempDir dir;
    ProgramRun run;
    std::optional<Recording> recording;
    std::optional<SoundMeter> meter;
};

TEST_F(DrivingSoundProgramTest, TheEngineNoteHeardFollowsTheEngine) {
    ASSERT_NO_FATAL_FAILURE(
        Play("watch 6 field \"/PoliceCar (Clone):AudioSource\" pitch\nwait 1\nkey W 8\nwatch off\n"));
    const auto pitches = run.Fields("/PoliceCar (Clone):AudioSource", "pitch");
    ASSERT_GE(pitches.size(), 80u);
    double lowest = 10.0, highest = 0.0;
    int steady = 0;
    for (size_t k = 2; k + 2 < pitches.size(); ++k) {
        const double now = pitches[k].get<double>();
        const double t = kStart + kEvery * static_cast<double>(k);
        SCOPED_TRACE(::testing::Message() << "at " << t << " s, pitch " << now);
        EXPECT_GT(meter->Measure({t - 0.1, t + 0.1}).rms, -30.0) << "the engine is heard";
        // Where the note holds for the 0.4 s around a print (no gear change, no quick rise), the tone heard is
        // the clip's at that pitch.
        bool holds = true;
        for (size_t j = k - 2; j <= k + 2; ++j) holds = holds && std::abs(pitches[j].get<double>() - now) < 0.03 * now;
        if (!holds) continue;
        ++steady;
        const double expected = kEngineHz * now;
        EXPECT_NEAR(meter->Pitch({t - 0.1, t + 0.1}, 15.0, 200.0), expected, 0.03 * expected);
        lowest = std::min(lowest, now);
        highest = std::max(highest, now);
    }
    EXPECT_GE(steady, 10);
    EXPECT_GT(highest / lowest, 1.8) << "from idle to high revs";
    // Louder pulling hard at high revs than idling.
    const double idling = meter->Measure({kStart + 0.5, kStart + 1.0}).rms;
    const double pulling = meter->Measure({kStart + 3.4, kStart + 3.9}).rms;
    EXPECT_GT(pulling, idling + 3.0);
}

// A handbrake turn on level 1's straight: quiet tyres while pulling away, a squeal heard while they slide that
// swells in and dies away without a click.
TEST_F(DrivingSoundProgramTest, TyresSquealInAHandbrakeTurnWithoutClicks) {
    ASSERT_NO_FATAL_FAILURE(
        Play("watch 6 field @CarController tyreSlip\nkey W 3\nkey W+Space+A 1.2\nkey W 2\nwatch off\n"));
    const auto slips = run.Fields("@CarController", "tyreSlip");
    ASSERT_GE(slips.size(), 60u);
    int sliding = 0;
    double squeal = 0.0, quiet = kSilentDb;  // the quietest sliding stretch's high band, the loudest straight one's
    double firstSlide = 0.0;
    for (size_t k = 0; k + 1 < slips.size(); ++k) {
        const double t = kStart + kEvery * static_cast<double>(k);
        const double slip = slips[k].get<double>();
        const double high = meter->Measure({t, t + kEvery}).high;
        SCOPED_TRACE(::testing::Message() << "at " << t << " s, slip " << slip);
        if (slip > 0.5) {
            if (sliding++ == 0) firstSlide = t;
            EXPECT_GT(high, -35.0) << "the squeal is heard";
            squeal = std::min(squeal, high);
        } else if (slip == 0.0 && slips[k + 1].get<double>() == 0.0 && t < 7.0) {
            quiet = std::max(quiet, high);
        }
    }
    EXPECT_GE(sliding, 4);
    EXPECT_LT(quiet, squeal - 20.0) << "quiet tyres pulling away straight";
    for (double at : meter->Clicks()) EXPECT_LT(at, kStart) << "a click at " << at << " s";
    // The squeal swells: the first 5 ms near the slide's start within 15 dB of its full sound are far quieter than the
    // sound 40 ms on (shorter stretches catch the engine buzz's sharp edges).
    double start = 0.0;
    for (double t = firstSlide - 0.2; t < firstSlide + 0.2 && start == 0.0; t += 0.001)
        if (meter->Measure({t, t + 0.005}).high > squeal - 15.0) start = t;
    ASSERT_GT(start, 0.0);
    EXPECT_GT(meter->Measure({start + 0.04, start + 0.045}).high, meter->Measure({start, start + 0.005}).high + 10.0);
}

// "Sound" switched off in the settings while driving: the engine falls silent at once and stays so; switched on
// again, it comes back.
TEST_F(DrivingSoundProgramTest, SwitchingSoundOffSilencesTheEngine) {
    const std::string toggle =
        "press /GameplayUI/HUD/TopBar/Settings\npress /GameplayUI/Settings/Panel/Sound\n"
        "press /GameplayUI/Settings/Panel/Back\n";
    ASSERT_NO_FATAL_FAILURE(Play("key W 2\n" + toggle + "key W 2\n" + toggle + "key W 1\n"));
    EXPECT_GT(meter->Measure({5.0, 6.4}).rms, -30.0) << "the engine before";
    EXPECT_LT(meter->Measure({6.7, 8.5}).rms, -100.0) << "silence with the sound off";
    EXPECT_GT(meter->Measure({8.9, 9.6}).rms, -30.0) << "the engine again";
}

// Level 7's fire truck at its stand, the water flowing onto the first fire, "Sound" switched off in the settings: the
// water falls silent with the engine; switched on again, both are heard.
TEST_F(DrivingSoundProgramTest, SwitchingSoundOffSilencesTheWater) {
    const std::string toggle =
        "press /GameplayUI/HUD/TopBar/Settings\npress /GameplayUI/Settings/Panel/Sound\n"
        "press /GameplayUI/Settings/Panel/Back\n";
    ASSERT_NO_FATAL_FAILURE(Play("key W 13.5\nwait 1.5\n" + toggle + "wait 1.5\n" + toggle +
                                     "wait 1.5\nprint field @FireFighter startFighting\n",
                                 {.level = 6}));
    EXPECT_TRUE(run.Has("field @FireFighter startFighting true"));
    // The water's hiss fills the high band; the engine alone stays below -50 dB there.
    EXPECT_GT(meter->Measure({18.0, 19.4}).high, -35.0) << "the water before";
    EXPECT_LT(meter->Measure({19.7, 20.9}).rms, -100.0) << "silence with the sound off";
    EXPECT_GT(meter->Measure({21.2, 22.4}).high, -35.0) << "the water again";
}

// Level 1's start turned toward the buildings beside its road and driven into them: the hit is heard (without the sum
// reaching full scale) with "Sound" on and the phone vibrates with "Vibration" on, each setting switched in the
// settings panel first.
TEST_F(DrivingSoundProgramTest, AHitIsHeardAndFeltAsTheSettingsSay) {
    struct Case {
        const char* name;
        const char* switches;  // pressed in the settings panel
        bool heard;
        bool felt;
    };
    const Case cases[] = {
        {"all on", "", true, true},
        {"vibration off", "press /GameplayUI/Settings/Panel/Vibration\n", true, false},
        {"sound off", "press /GameplayUI/Settings/Panel/Sound\n", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto folder = dir.Path() / c.name;
        ASSERT_NO_FATAL_FAILURE(Play(std::string("press /GameplayUI/HUD/TopBar/Settings\n") + c.switches +
                                         "press /GameplayUI/Settings/Panel/Back\nprint pref Vibration\n"
                                         "set \"/PoliceCar (Clone):Transform\" localEulerAngles [0, -45, 0]\n"
                                         "key W 5\n",
                                     {.folder = folder}));
        // Vibrations after the settings (the vibration switch vibrates once itself).
        const auto marker = std::find_if(run.lines.begin(), run.lines.end(),
                                         [](const std::string& line) { return line.starts_with("pref Vibration"); });
        ASSERT_NE(marker, run.lines.end());
        const auto felt = std::count(marker, run.lines.end(), std::string("log: vibrate: no haptic device"));
        EXPECT_EQ(felt > 0, c.felt) << felt << " vibrations";
        double loudest = kSilentDb;
        for (double t = kStart + 0.5; t < recording->seconds(); t += 0.05)
            loudest = std::max(loudest, meter->Measure({t, t + 0.05}).high);
        if (c.heard) EXPECT_GT(loudest, -25.0) << "the crash";
        else EXPECT_EQ(meter->Measure({kStart + 0.5, recording->seconds()}).rms, kSilentDb);
        EXPECT_EQ(recording->clipped, 0);
    }
}

// The app-open ad a launch shows covers the game from about 5 s to 8 s: the game is in the background then, and
// its engine, heard before and after, is not heard under the ad.
TEST_F(DrivingSoundProgramTest, NothingIsHeardUnderAFullScreenAd) {
    ASSERT_NO_FATAL_FAILURE(Play("wait 5\n", {.appOpenAd = true}));
    ASSERT_TRUE(run.Has("log: AppOpenAd presented."));
    ASSERT_TRUE(run.Has("log: AppOpenAd dismissed."));
    EXPECT_GT(meter->Measure({3.5, 4.5}).rms, -30.0) << "the engine before";
    EXPECT_EQ(meter->Measure({5.6, 7.4}).rms, kSilentDb) << "under the ad";
    EXPECT_GT(meter->Measure({8.5, 9.5}).rms, -30.0) << "the engine after";
}

// Each kind of engine starts as its level wakes without a tick: the truck's diesel rumble (level 3), the loader's
// engine (11) and the crane's hum (13) swell in.
TEST_F(DrivingSoundProgramTest, EnginesStartWithoutAClick) {
    for (int level : {2, 10, 12}) {
        SCOPED_TRACE(level);
        ASSERT_NO_FATAL_FAILURE(Play("wait 1\n", {.folder = dir.Path() / std::to_string(level), .level = level}));
        EXPECT_GT(meter->Measure({kStart, kStart + 1.0}).rms, -35.0) << "the engine runs";
        EXPECT_EQ(meter->Clicks(), std::vector<double>{});
    }
}

}  // namespace
}  // namespace dd
