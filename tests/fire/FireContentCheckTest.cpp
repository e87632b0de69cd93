// The content check on fires: each one tagged "Fire", with a collider and a flame, under a FireHandler that lists
// only its own fires, and every listed fire found.
#include <gtest/gtest.h>

#include <filesystem>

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

}  // namespace
}  // namespace dd
