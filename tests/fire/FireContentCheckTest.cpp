// The content check on fires: each one tagged "Fire", with a collider and a flame, under a FireHandler that lists
// only its own fires, and every listed fire found.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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
// them out, or the group's end calls nothing, so the level waits for ever once they are out.
TEST(FireContentCheckTest, TheContentCheckCatchesFireLevelsThatCannotMoveOnOnceTheFiresAreOut) {
    struct Case {
        const char* vehicle;
        const char* spawned;  // a SpawnVehicle's vehicle, or empty for none
        const char* ends;     // the group's onFireEnds
        const char* line;     // the problem reported, or empty for none
    };
    const std::string cannon = "log: content: Levels/Level6: fires, but no vehicle of the level has a water cannon";
    const std::string idle = "log: content: Levels/Level6: fire group \"Group\" does nothing when its fires are out";
    const std::string complete =
        R"([{"target": ".", "method": "LevelComplete", "type": "LevelBasedParams", "arg": 1}])";
    for (const Case& c :
         {Case{"Truck", "", complete.c_str(), cannon.c_str()}, Case{"Truck", "FireFighter", complete.c_str(), ""},
          Case{"FireFighter", "", "[]", idle.c_str()}}) {
        SCOPED_TRACE(std::string(c.vehicle) + " " + c.spawned + " " + c.ends);
        TempDir dir;
        const auto content = dir.Path() / "content";
        std::filesystem::copy(DD_SOURCE_CONTENT, content, std::filesystem::copy_options::recursive);
        const std::string spawn = *c.spawned ? std::string(R"({"name": "Second", "components": [{"type":
            "SpawnVehicle", "vehicleName": ")") + c.spawned +
                                                   "\"}]},"
                                             : "";
        WriteFile(
            content, "Levels/Level6.json",
            std::string(R"({"name": "Level6", "components": [{"type": "LevelBasedParams", "currentVehicleName": ")") +
                c.vehicle + R"(", "tasks": ["Put it out"]}], "children": [)" + spawn +
                R"({"name": "Group", "components": [{"type": "FireHandler", "firePoints": ["Group/Fire"],
                          "onFireEnds": )" +
                c.ends + R"(}], "children": [
                        {"name": "Fire", "tag": "Fire", "components": [{"type": "BoxCollider"}, {"type": "FirePoint"}],
                         "children": [{"name": "Flame"}]}]}]})");
        const ProgramRun run = RunProgram({"--validate-content", "--content", content.string()});
        EXPECT_EQ(run.exitCode, *c.line ? 1 : 0);
        for (const std::string& line : {cannon, idle}) EXPECT_EQ(run.Has(line), line == c.line) << line;
    }
}

}  // namespace
}  // namespace dd
