// GuideMarker: the marker the HUD pointer shows is the one switched on last, and the one before it again when
// that one goes; none once every marker is off or unloaded.
#include <gtest/gtest.h>

#include "missions/GuideMarker.h"
#include "missions/MissionWorld.h"

namespace dd {
namespace {

using GuideMarkerTest = MissionWorldTest;

TEST_F(GuideMarkerTest, TheMarkerSwitchedOnLastIsCurrentAndTheOneBeforeItComesBack) {
    Open(R"(, {"name": "A", "components": [{"type": "GuideMarker"}]},
              {"name": "B", "active": false, "components": [{"type": "GuideMarker"}]},
              {"name": "C", "components": [{"type": "GuideMarker"}]})");
    auto marker = [this](const char* name) { return Object(name).GetComponent<GuideMarker>(); };
    EXPECT_EQ(GuideMarker::Current(), marker("C"));
    Object("B").SetActive(true);
    EXPECT_EQ(GuideMarker::Current(), marker("B"));
    Object("B").SetActive(false);
    EXPECT_EQ(GuideMarker::Current(), marker("C"));
    Object("C").SetActive(false);
    EXPECT_EQ(GuideMarker::Current(), marker("A"));
    marker("A")->SetEnabled(false);
    EXPECT_EQ(GuideMarker::Current(), nullptr);
    Object("C").SetActive(true);
    LoadScene("[]");  // the level goes with its scene
    Step(1);
    EXPECT_EQ(GuideMarker::Current(), nullptr);
}

}  // namespace
}  // namespace dd
