// TaskPanelSide: the task panel opens on the side of the screen away from the current marker, and centred when no
// marker is in front of the camera.
#include <gtest/gtest.h>

#include <optional>

#include <glm/glm.hpp>

#include "missions/MissionWorld.h"
#include "platform/engine/base/Screen.h"
#include "platform/engine/ui/RectTransform.h"

namespace dd {
namespace {

class TaskPanelSideTest : public MissionWorldTest {
protected:
    TaskPanelSideTest() {
        Screen::width = 1280;
        Screen::height = 720;
    }
};

TEST_F(TaskPanelSideTest, ThePanelOpensAwayFromTheMarker) {
    struct Case {
        const char* what;
        std::optional<glm::vec3> marker;  // where it stands; none: no marker
        float pivot;                      // of the opened panel across: 0 hangs from the left, 1 from the right
        float anchor;
    };
    const Case cases[] = {
        {"ahead on the left", glm::vec3(-6, 0, 30), 1.0f, 0.98f},
        {"ahead on the right", glm::vec3(6, 0, 30), 0.0f, 0.02f},
        {"just left of straight ahead", glm::vec3(-0.5f, 0, 60), 1.0f, 0.98f},
        {"behind the camera", glm::vec3(6, 0, -30), 0.5f, 0.5f},
        {"no marker", std::nullopt, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string marker;
        if (c.marker)
            marker = ", {\"name\": \"Marker\", \"position\": [" + std::to_string(c.marker->x) + ", 0, " +
                     std::to_string(c.marker->z) + "], \"components\": [{\"type\": \"GuideMarker\"}]}";
        Open(marker + R"(,
          {"name": "View", "tag": "MainCamera", "position": [0, 8, -12], "rotation": [15, 0, 0],
           "components": [{"type": "Camera"}]},
          {"name": "UI", "components": [{"type": "Canvas"}], "children": [
            {"name": "Panel", "active": false, "components": [
              {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
               "sizeDelta": [780, 170]},
              {"type": "TaskPanelSide"}]}]})");
        Object("/UI/Panel").SetActive(true);
        const RectTransform& place = *Object("/UI/Panel").GetComponent<RectTransform>();
        EXPECT_FLOAT_EQ(place.pivot.x, c.pivot);
        EXPECT_FLOAT_EQ(place.anchorMin.x, c.anchor);
        EXPECT_FLOAT_EQ(place.anchorMax.x, c.anchor);
    }
}

}  // namespace
}  // namespace dd
