// The editor aids as content carries them: the gizmo marker and the tooling paths asset, each reading what its
// file gives and keeping its defaults for the rest, and the three field-less markers.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/object/Resources.h"
#include "platform/engine/object/TypeRegistry.h"
#include "support/Program.h"
#include "support/game/SdkWorld.h"
#include "transitions/CommonOnScreenControl.h"
#include "transitions/CustomMenuDatabase.h"
#include "transitions/GameGizmos.h"
#include "transitions/MyGizmos.h"
#include "transitions/PEDestoryTimed.h"

namespace dd {
namespace {

// Checks that editor-only types load from JSON without a log line, and that fields the JSON omits
// keep their defaults. The component tests write a scene, load it through the fixture and look
// objects up by name. The asset test skips the scene and loads its file through Resources. Values
// are read back through the registered fields, not the C++ members.
class DeveloperAidsTest : public SdkWorldTest {};

TEST_F(DeveloperAidsTest, TheGizmoMarkerReadsItsShapesAndKeepsItsDefaultSizesAndColour) {
    LoadScene(R"([{"name": "Marker", "components": [{"type": "MyGizmos", "drawCube": true}]},
                  {"name": "Ball", "components": [{"type": "MyGizmos", "drawSphere": true, "sphereRadius": 0.5,
                                                   "gizmosColor": [1, 0, 0, 1]}]}])");
    // Any line logged during the load fails the test, even when the components come out right.
    EXPECT_EQ(log.Lines().size(), 0u);
    MyGizmos& marker = *world.Find("Marker")->GetComponent<MyGizmos>();
    EXPECT_EQ(Field(marker, "drawCube"), true);
    // Built from floats because JSON numbers are held as doubles: 0.05f widens to about
    // 0.0500000007, which would not equal a 0.05 parsed from text. The colours below can be
    // parsed, since 0.5 and 1 are exact in both widths.
    EXPECT_EQ(Field(marker, "cubeSize"), (std::vector<float>{0.05f, 0.05f, 0.05f}));
    EXPECT_EQ(Field(marker, "drawSphere"), false);
    EXPECT_EQ(Field(marker, "gizmosColor"), nlohmann::json::parse("[0.5, 0.5, 0.5, 1]"));
    MyGizmos& ball = *world.Find("Ball")->GetComponent<MyGizmos>();
    EXPECT_EQ(Field(ball, "sphereRadius"), 0.5f);
    EXPECT_EQ(Field(ball, "gizmosColor"), nlohmann::json::parse("[1, 0, 0, 1]"));
}

TEST_F(DeveloperAidsTest, TheFieldlessMarkersAreKnownTypes) {
    LoadScene(R"([{"name": "Controls", "components": [{"type": "CommonOnScreenControl"}]},
                  {"name": "Editor", "components": [{"type": "GameGizmos"}]},
                  {"name": "Smoke", "components": [{"type": "PEDestoryTimed"}]}])");
    EXPECT_EQ(log.Lines().size(), 0u);
    // Finding each component by its C++ class shows that the type name in the scene created that
    // very class.
    EXPECT_NE(world.Find("Controls")->GetComponent<CommonOnScreenControl>(), nullptr);
    EXPECT_NE(world.Find("Editor")->GetComponent<GameGizmos>(), nullptr);
    EXPECT_NE(world.Find("Smoke")->GetComponent<PEDestoryTimed>(), nullptr);
}

TEST_F(DeveloperAidsTest, TheToolingPathsAssetReadsItsRecordAndKeepsTheOtherDefaultPaths) {
    WriteFile(content.Path(), "Editor/Menus.json",
              R"({"type": "CustomMenuDatabase", "_inputValues": {"ScenePath2": "content/Scenes/Demo.json"}})");
    // The asset is named relative to the content folder and without its .json extension.
    CustomMenuDatabase* database = Resources::LoadAsset<CustomMenuDatabase>("Editor/Menus");
    ASSERT_NE(database, nullptr);
    EXPECT_EQ(log.Lines().size(), 0u);
    const TypeInfo& type = *GameServiceTypes().Find("CustomMenuDatabase");
    const nlohmann::json paths = type.FindField("_inputValues")->ToJson(type.castAsset(*database));
    // A default-constructed record supplies the expected paths, so changing a default needs no
    // edit here. Only ScenePath2 is spelled out, as the file sets it; the others show that a
    // partial record is merged over the defaults.
    const CustomMenusInput defaults;
    EXPECT_EQ(paths["ScenePath1"], defaults.ScenePath1);
    EXPECT_EQ(paths["ScenePath2"], "content/Scenes/Demo.json");
    EXPECT_EQ(paths["ScenePath3"], defaults.ScenePath3);
    EXPECT_EQ(paths["PrefabSavePath"], defaults.PrefabSavePath);
}

}  // namespace
}  // namespace dd
