// A level reached by CONTINUE plays exactly as the same level started afresh: given the same inputs at the
// same frames after its scene loaded, the car is at the same place, to the last bit.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/Program.h"
#include "support/TempDir.h"

namespace dd {
namespace {

constexpr const char* kPrintCar = "print field \"/PoliceCar (Clone):Transform\" localPosition\n";
constexpr const char* kCarPrefix = "field /PoliceCar (Clone):Transform localPosition ";
// Level 0 driven to its end and the reward popup left by CONTINUE, which loads level 1.
constexpr const char* kContinueFromLevel0 =
    "wait 4.5\nkey W 10\nwait 1\nwait 3\n"
    "call /GameplayUI/LevelComplete/Container/Continue:OnClickEvents Release\n";
// The first part of the drive through level 1, once its car stands at the start.
constexpr const char* kDrive = "key W 7.3\nkey S 1.3\nkey D 1.15\nkey W 2.0\n";

// Each run on a fresh install, without the app-open ad (it would stop game time when it shows).
ProgramRun Play(const std::string& script, std::vector<std::string> options = {}) {
    TempDir dir;
    options.insert(options.end(), {"--seed", "7"});
    return PlayScript(dir.Path(), script, {.sdkSettings = kNoAppOpen, .more = std::move(options)});
}

// `prefix`, then one frame at a time asking `query`: the number of frames after the prefix until the
// answer is `loaded`, the frame in which the gameplay scene of the next level loaded.
int FramesUntil(const std::string& prefix, const std::string& query, const std::string& loaded,
                std::vector<std::string> options = {}) {
    std::string script = prefix;
    for (int i = 0; i < 600; ++i) script += "frames 1\n" + query + "\n";
    const ProgramRun run = Play(script, std::move(options));
    int frame = 0;
    for (const std::string& line : run.lines) {
        if (!line.starts_with(query.substr(6))) continue;  // the answer repeats the query after "print "
        ++frame;
        if (line == loaded) return frame;
    }
    return -1;
}

std::vector<std::string> CarPositions(const ProgramRun& run) {
    std::vector<std::string> positions;
    for (const std::string& line : run.lines)
        if (line.starts_with(kCarPrefix)) positions.push_back(line.substr(std::string(kCarPrefix).size()));
    return positions;
}

TEST(ContinueProgramTest, LevelOneAfterContinuePlaysExactlyAsFromAFreshStart) {
    const int freshLoad = FramesUntil("", "print scene", "scene 1 GamePlay", {"--level", "1"});
    const int continueLoad = FramesUntil(kContinueFromLevel0, "print field @GamePlayManager gameCompleteFlag",
                                         "field @GamePlayManager gameCompleteFlag false");
    ASSERT_GT(freshLoad, 0);
    ASSERT_GT(continueLoad, 0);

    // Inputs from 90 frames (1.5 s) after the load: the car has settled on its wheels at the start.
    std::string drive = kPrintCar;
    for (const char* line = kDrive; *line;) {
        const char* end = std::strchr(line, '\n');
        drive += std::string(line, end + 1) + kPrintCar;
        line = end + 1;
    }
    const ProgramRun fresh = Play("frames " + std::to_string(freshLoad + 90) + "\n" + drive, {"--level", "1"});
    const ProgramRun continued =
        Play(std::string(kContinueFromLevel0) + "frames " + std::to_string(continueLoad + 90) + "\n" + drive);
    EXPECT_EQ(fresh.exitCode, 0);
    EXPECT_EQ(continued.exitCode, 0);
    const std::vector<std::string> expected = CarPositions(fresh);
    ASSERT_EQ(expected.size(), 5u);
    EXPECT_EQ(CarPositions(continued), expected);
}

}  // namespace
}  // namespace dd
