// The crane as the player hears it: level 6 played headless through its route with its sound recorded (the music
// off), the hook block's and the turntable's poses printed beside the recording.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "SoundMeter.h"
#include "level/LevelRoutes.h"
#include "support/Program.h"
#include "support/TempDir.h"

namespace dd {
namespace {

constexpr double kStart = 4.5;  // kLevelStarted
constexpr double kEvery = 0.1;  // seconds between the printed poses (6 frames)
constexpr const char* kHook = "/Crane (Clone)/TurntableBase/Turntable/Boom/Tip/HookHead/Block:Transform";
constexpr const char* kTurntable = "/Crane (Clone)/TurntableBase/Turntable:Transform";

// Degrees the most turned of the three Euler angles moved between two prints, either way round.
double Turned(const glm::vec3& from, const glm::vec3& to) {
    double most = 0.0;
    for (int i = 0; i < 3; ++i) {
        const double d = std::fmod(std::abs(static_cast<double>(to[i] - from[i])), 360.0);
        most = std::max(most, std::min(d, 360.0 - d));
    }
    return most;
}

// The number of `target`'s prints before the level was complete.
size_t PrintsBeforeComplete(const ProgramRun& run, const std::string& target) {
    size_t prints = 0;
    for (const std::string& line : run.lines) {
        if (line.find(R"("status":"Complete")") != std::string::npos) break;
        if (line.starts_with("field " + target + " ")) ++prints;
    }
    return prints;
}

// The winch whirs while the hook block rises and falls (the turntable still, so the slew is not what is heard), and
// nothing but the idling engine is heard while neither moves; the recording has no click anywhere.
TEST(CraneSoundProgramTest, TheWinchIsHeardWhileTheHookMovesAndStopsWithIt) {
    const LevelRoute* route = RouteOf(5);
    ASSERT_NE(route, nullptr);
    TempDir dir;
    const auto wav = dir.Path() / "heard.wav";
    const std::string script = "call @SoundController MuteBackgroundMusic\n" + std::string(kLevelStarted) +
                               "watch 6 field \"" + kHook + "\" localPosition\nwatch 6 field \"" + kTurntable +
                               "\" localEulerAngles\n" + route->keys + "watch off\n";
    const ProgramRun run = PlayLevel(dir.Path(), 5, script, {"--record-audio", wav.string()});
    ASSERT_EQ(run.exitCode, 0);
    std::string why;
    const auto recording = ReadRecording(wav, false, why);
    ASSERT_TRUE(recording) << why;
    const SoundMeter meter(*recording);
    const auto hook = run.Vectors(kHook, "localPosition");
    const auto turntable = run.Vectors(kTurntable, "localEulerAngles");
    ASSERT_EQ(hook.size(), turntable.size());
    ASSERT_GT(hook.size(), 100u);
    auto hookMoves = [&](size_t k) { return std::abs(hook[k + 1].y - hook[k].y) > 1e-3f; };
    auto turns = [&](size_t k) { return Turned(turntable[k], turntable[k + 1]) > 0.05; };
    // Judged from the crane's stand on, where the engine idles (driving there, its revs brighten the high band), until
    // the level is complete (its end mutes the vehicle).
    size_t atStand = 1;
    while (atStand + 1 < hook.size() && !turns(atStand)) ++atStand;
    const size_t end = std::min(hook.size(), PrintsBeforeComplete(run, kHook));
    int winching = 0, still = 0;
    for (size_t k = atStand; k + 2 < end; ++k) {
        const double t = kStart + kEvery * static_cast<double>(k);
        SCOPED_TRACE(::testing::Message() << "at " << t << " s");
        // The motors' hiss fills the high band; the engine alone stays near -80 dB there.
        const double high = meter.Measure({t, t + kEvery}).high;
        const bool winds = hookMoves(k - 1) && hookMoves(k) && hookMoves(k + 1);
        if (winds && !turns(k - 1) && !turns(k) && !turns(k + 1)) {
            ++winching;
            EXPECT_GT(high, -60.0) << "the winch";
        }
        // Nothing moved for the 0.4 s before, during and the 0.1 s after this stretch (which leaves out the click of
        // the Action button that starts each approach).
        bool quiet = true;
        for (size_t j = k - 4; j <= k + 1; ++j) quiet = quiet && !hookMoves(j) && !turns(j);
        if (quiet) {
            ++still;
            EXPECT_LT(high, -70.0) << "the crane at rest";
        }
    }
    EXPECT_GE(winching, 3);
    EXPECT_GE(still, 10);
    for (double at : meter.Clicks()) ADD_FAILURE() << "a click at " << at << " s";
}

}  // namespace
}  // namespace dd
