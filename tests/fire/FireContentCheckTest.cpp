// The content check on fires: each one tagged "Fire", with a collider and a flame, under a FireHandler that lists
// only its own fires, and every listed fire found.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "support/Program.h"
#include "support/TempDir.h"

namespace dd {
namespace {

TEST(FireContentCheckTest, TheContentCheckCatchesFiresTheWaterCannotPutOutOrThatEndNoTask) {
    TempDir dir;
    const auto content = dir.Path() / "content";
    std::filesystem::copy(DD_SOURCE_CONTENT, content, std::filesystem::copy_options::recursive);
    WriteFile(content, "Levels/Level6.json", R"({"name": "Level6", "components": [
        {"type": "LevelBasedParams", "currentVehicleName": "FireFighter", "tasks": ["Put it out"]}], "children": [
        {"name": "Loose", "tag": "Fire", "components": [{"type": "BoxCollider"}, {"type": "FirePoint"}],
         "children": [{"name": "Flame"}]},
        {"name": "Group", "components": [{"type": "FireHandler", "firePoints": ["Loose", "Group/Bare"]}], "children": [
          {"name": "Bare", "components": [{"type": "FirePoint"}]}]},
        {"name": "Other", "components": [{"type": "FireHandler", "firePoints": ["Other/Nowhere"]}]}]})");
    const ProgramRun run = RunProgram({"--validate-content", "--content", content.string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.Has("log: content: Levels/Level6: fire \"Loose\" is not under a FireHandler"));
    EXPECT_TRUE(
        run.Has("log: content: Levels/Level6: fire group \"Group\" lists \"Loose\", which is not one of its children"));
    EXPECT_TRUE(run.Has("log: content: Levels/Level6: fire \"Bare\" is not tagged \"Fire\""));
    EXPECT_TRUE(run.Has("log: content: Levels/Level6: fire \"Bare\" has no collider for the water to hit"));
    EXPECT_TRUE(run.Has("log: content: Levels/Level6: fire \"Bare\" has no flame (child 0)"));
    EXPECT_TRUE(run.HasPrefix("log: content: Levels/Level6.json at /children/2/components/0/firePoints/0"));
    EXPECT_FALSE(run.Has("log: content: Levels/Level6: fire \"Bare\" is not under a FireHandler"));
}

// Fires that are well made in themselves but can never end the task: no vehicle of the level carries a cannon to put
// them out, nothing starts the cannon, or the group's end calls nothing, so the level waits for ever.
TEST(FireContentCheckTest, TheContentCheckCatchesFireLevelsThatCannotMoveOnOnceTheFiresAreOut) {
    const std::string where = "log: content: Levels/Level6: ";
    const std::string cannon = where + "fires, but no vehicle of the level has a water cannon";
    const std::string started = where + "fires, but no hook of the level starts the water cannon";
    const std::string idle = where + "fire group \"Group\" does nothing when its fires are out";
    struct Case {
        std::string vehicle;
        std::string spawned;  // a SpawnVehicle's vehicle, or empty for none
        bool starts;          // the level's start hook starts the cannon
        bool ends;            // the group's end completes the level
        std::string line;     // the problem reported, or empty for none
    };
    const Case cases[] = {
        {"Truck", "", true, true, cannon},         {"Truck", "FireFighter", true, true, ""},
        {"FireFighter", "", false, true, started}, {"FireFighter", "", true, false, idle},
        {"FireFighter", "", true, true, ""},
    };
    const nlohmann::json start = {
        {"target", "."}, {"method", "StartFireFighter"}, {"type", "LevelBasedParams"}, {"arg", 0}};
    const nlohmann::json complete = {
        {"target", "."}, {"method", "LevelComplete"}, {"type", "LevelBasedParams"}, {"arg", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vehicle + " " + c.spawned + (c.starts ? " starts" : "") + (c.ends ? " ends" : ""));
        nlohmann::json fire = {{"name", "Fire"},
                               {"tag", "Fire"},
                               {"components", {{{"type", "BoxCollider"}}, {{"type", "FirePoint"}}}},
                               {"children", {{{"name", "Flame"}}}}};
        nlohmann::json group = {
            {"name", "Group"},
            {"components",
             {{{"type", "FireHandler"},
               {"firePoints", {"Group/Fire"}},
               {"onFireEnds", c.ends ? nlohmann::json::array({complete}) : nlohmann::json::array()}}}},
            {"children", {fire}}};
        nlohmann::json level = {
            {"name", "Level6"},
            {"components",
             {{{"type", "LevelBasedParams"},
               {"currentVehicleName", c.vehicle},
               {"tasks", {"Put it out"}},
               {"onLevelStart", c.starts ? nlohmann::json::array({start}) : nlohmann::json::array()}}}},
            {"children", {group, {{"name", "Stand"}, {"components", {{{"type", "GuideMarker"}}}}}}}};
        if (!c.spawned.empty())
            level["children"].push_back(
                {{"name", "Second"}, {"components", {{{"type", "SpawnVehicle"}, {"vehicleName", c.spawned}}}}});
        TempDir dir;
        const auto content = dir.Path() / "content";
        std::filesystem::copy(DD_SOURCE_CONTENT, content, std::filesystem::copy_options::recursive);
        WriteFile(content, "Levels/Level6.json", level.dump());
        const ProgramRun run = RunProgram({"--validate-content", "--content", content.string()});
        EXPECT_EQ(run.exitCode, c.line.empty() ? 0 : 1);
        for (const std::string& line : {cannon, started, idle}) EXPECT_EQ(run.Has(line), line == c.line) << line;
    }
}

}  // namespace
}  // namespace dd
