// The task panel at each shipped level's start, played headless through the program: while it is open with the
// first task, no part of the active marker's beam, as the main camera sees it, lies under the panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include "level/LevelRoutes.h"
#include "platform/engine/object/Transform.h"
#include "support/Program.h"
#include "support/TempDir.h"

namespace dd {
namespace {

constexpr const char* kPanelOpen = "wait 1\n";  // the first task shows 0.5 s after the start; it opens in 0.3 s
constexpr const char* kPanel = "/GameplayUI/HUD/TaskUI";
constexpr float kCanvasHeight = 1080.0f;  // the HUD's layout units over the screen's height
constexpr float kAspect = 1280.0f / 720.0f;
constexpr float kBeamHeight = 40.0f;  // metres, as a marker's beam stands
constexpr float kBeamRadius = 1.2f;
// Levels that start at a trailer's hitch: the first task is to back onto it, and no marker is up yet.
constexpr int kStartAtAHitch[] = {7, 16, 23};

// The active objects with a GuideMarker, by path, from a "print tree" listing.
std::vector<std::string> ActiveMarkers(const ProgramRun& run) {
    std::vector<std::string> found, path;
    std::vector<bool> active;
    for (const std::string& line : run.lines) {
        if (!line.starts_with("tree ")) continue;
        std::string rest = line.substr(5);
        const size_t depth = rest.find_first_not_of(' ') / 2;
        rest = rest.substr(depth * 2);
        std::string types;
        if (rest.ends_with(']')) {
            types = rest.substr(rest.rfind(" ["));
            rest = rest.substr(0, rest.rfind(" ["));
        }
        const bool on = !rest.ends_with(" (inactive)");
        if (!on) rest = rest.substr(0, rest.size() - 11);
        path.resize(depth);
        active.resize(depth);
        path.push_back(rest);
        active.push_back(on && (depth == 0 || active[depth - 1]));
        if (active.back() && types.find("GuideMarker") != std::string::npos) {
            std::string joined;
            for (const std::string& name : path) joined += "/" + name;
            found.push_back(joined);
        }
    }
    return found;
}

glm::vec3 Vec3(const nlohmann::json& xyz) { return {xyz[0].get<float>(), xyz[1].get<float>(), xyz[2].get<float>()}; }

// The printed value of `field` of `target`.
nlohmann::json Field(const ProgramRun& run, const std::string& target, const std::string& field) {
    const std::string prefix = "field " + target + " " + field + " ";
    for (const std::string& line : run.lines)
        if (line.starts_with(prefix)) return nlohmann::json::parse(line.substr(prefix.size()));
    ADD_FAILURE() << "no " << prefix;
    return nlohmann::json::array({0, 0, 0});
}

std::string PrintPose(const std::string& path) {
    std::string lines;
    for (const char* field : {"localPosition", "localEulerAngles", "localScale"})
        lines += "print field \"" + path + ":Transform\" " + field + "\n";
    return lines;
}

glm::mat4 Pose(const ProgramRun& run, const std::string& path, bool scaled = true) {
    const std::string target = path + ":Transform";
    return glm::translate(glm::mat4(1.0f), Vec3(Field(run, target, "localPosition"))) *
           glm::mat4_cast(Transform::Euler(Vec3(Field(run, target, "localEulerAngles")))) *
           glm::scale(glm::mat4(1.0f), scaled ? Vec3(Field(run, target, "localScale")) : glm::vec3(1.0f));
}

// Each path from the root down to `path`: "/A", "/A/B", ...
std::vector<std::string> Ancestry(const std::string& path) {
    std::vector<std::string> all;
    for (size_t at = path.find('/', 1); at != std::string::npos; at = path.find('/', at + 1))
        all.push_back(path.substr(0, at));
    all.push_back(path);
    return all;
}

}  // namespace

// A route is named by its level in the test's listing.
void PrintTo(const LevelRoute& route, std::ostream* os) { *os << "level " << route.level; }

namespace {

class MarkerInSightProgramTest : public ::testing::TestWithParam<LevelRoute> {};

TEST_P(MarkerInSightProgramTest, TheOpenTaskPanelLeavesTheActiveMarkersBeamInSight) {
    const int level = GetParam().level;
    TempDir dir;
    const ProgramRun listing =
        PlayLevel(dir.Path() / "listing", level, std::string(kLevelStarted) + kPanelOpen + "print tree\n");
    const std::vector<std::string> markers = ActiveMarkers(listing);
    const bool atAHitch = std::ranges::find(kStartAtAHitch, level) != std::end(kStartAtAHitch);
    ASSERT_EQ(markers.empty(), atAHitch) << "every other level starts with a marker to drive to";
    if (atAHitch) return;

    std::string script = std::string(kLevelStarted) + kPanelOpen + "print active " + kPanel + "\n" +
                         PrintPose("/Main Camera") + "print field \"/Main Camera:Camera\" fieldOfView\n";
    for (const char* field : {"anchorMin", "pivot", "anchoredPosition", "sizeDelta"})
        script += std::string("print field ") + kPanel + ":RectTransform " + field + "\n";
    for (const std::string& marker : markers)
        for (const std::string& step : Ancestry(marker)) script += PrintPose(step);
    const ProgramRun run = PlayLevel(dir.Path() / "poses", level, script);
    ASSERT_TRUE(run.Has(std::string("active ") + kPanel + " true"));

    // The panel's rectangle in layout units from the screen's top left (it hangs from the top edge).
    const std::string panel = std::string(kPanel) + ":RectTransform";
    const float canvasWidth = kCanvasHeight * kAspect;
    const nlohmann::json sized = Field(run, panel, "sizeDelta");
    const glm::vec2 size(sized[0].get<float>(), sized[1].get<float>());
    const float left = Field(run, panel, "anchorMin")[0].get<float>() * canvasWidth -
                       Field(run, panel, "pivot")[0].get<float>() * size.x;
    const float top = -Field(run, panel, "anchoredPosition")[1].get<float>();
    const glm::vec2 low(left, top), high(left + size.x, top + size.y);

    const glm::mat4 view =
        glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(Pose(run, "/Main Camera", false));
    const float fieldOfView = Field(run, "/Main Camera:Camera", "fieldOfView").get<float>();
    const glm::mat4 toClip = glm::perspective(glm::radians(fieldOfView), kAspect, 0.3f, 1000.0f) * view;
    for (const std::string& marker : markers) {
        SCOPED_TRACE(marker);
        glm::mat4 world(1.0f);
        for (const std::string& step : Ancestry(marker)) world *= Pose(run, step);
        const glm::vec3 foot(world * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
        // Points up the beam's two sides, every half metre, on screen in layout units.
        int under = 0;
        for (float up = 0.0f; up <= kBeamHeight; up += 0.5f)
            for (float side : {-kBeamRadius, kBeamRadius}) {
                const glm::vec4 clip = toClip * glm::vec4(foot + glm::vec3(side, up, 0.0f), 1.0f);
                if (clip.w <= 0.0f) continue;
                const glm::vec2 seen((clip.x / clip.w * 0.5f + 0.5f) * canvasWidth,
                                     (0.5f - clip.y / clip.w * 0.5f) * kCanvasHeight);
                if (seen.x > low.x && seen.x < high.x && seen.y > low.y && seen.y < high.y) ++under;
            }
        EXPECT_EQ(under, 0) << "points of the beam under the panel spanning " << low.x << ".." << high.x;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, MarkerInSightProgramTest, ::testing::ValuesIn(kLevelRoutes),
                         [](const auto& test) { return "Level" + std::to_string(test.param.level); });

}  // namespace
}  // namespace dd
