// The HUD's speedometer in the real game: level 1 played headless, the label read beside the player car's
// velocity at rest, while driving off and while braking.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "support/Program.h"
#include "support/TempDir.h"

namespace dd {
namespace {

// The trailing space is part of the prefix, so cutting the prefix off a line leaves text that
// starts at the number.
constexpr const char* kLabel = "text /GameplayUI/HUD/Speedometer/Value ";
// Label and velocity are printed back to back, so the nth reading of one pairs with the nth of the
// other. The final newline lets the next command be appended directly.
constexpr const char* kPrintBoth =
    "print text /GameplayUI/HUD/Speedometer/Value\n"
    "print field \"/PoliceCar (Clone):Rigidbody\" velocity\n";

TEST(SpeedometerProgramTest, ShowsThePlayerCarsSpeedInKilometresPerHour) {
    TempDir dir;
    const ProgramRun run = PlayLevel(dir.Path(), 1,
                                     std::string("wait 4.5\n") + kPrintBoth + "key W 1\n" + kPrintBoth + "key W 2\n" +
                                         kPrintBoth + "key S 0.5\n" + kPrintBoth);
    ASSERT_EQ(run.exitCode, 0);
    std::vector<int> shown;
    std::vector<float> actual;
    for (const std::string& line : run.lines) {
        if (line.starts_with(kLabel)) {
            EXPECT_TRUE(line.ends_with(" km/h")) << line;
            // stoi stops at the space before the unit, so "36 km/h" gives 36.
            shown.push_back(std::stoi(line.substr(std::string_view(kLabel).size())));
        }
        if (line.starts_with("field ")) {
            const auto v = nlohmann::json::parse(line.substr(line.find('[')));
            // Metres per second to km/h: a velocity of [0, 0, 10] gives 36. The length has no
            // sign, so direction doesn't matter.
            actual.push_back(glm::length(glm::vec3(v[0], v[1], v[2])) * 3.6f);
        }
    }
    // One reading per kPrintBoth in the script; a missing one must stop the test before the
    // indexing below.
    ASSERT_EQ(shown.size(), 4u);
    ASSERT_EQ(actual.size(), 4u);
    EXPECT_EQ(shown[0], 0) << "at rest at the start";
    EXPECT_GT(shown[2], shown[1]) << "faster the longer the gas is held";
    EXPECT_LT(shown[3], shown[2]) << "slower on the brake";
    for (size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(static_cast<float>(shown[i]), actual[i], 1.5f);
    }
}

}  // namespace
}  // namespace dd
