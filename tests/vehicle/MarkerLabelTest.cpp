// Where the marker pointer puts its distance label on the HUD: clear of the driven vehicle as the camera sees it,
// however long the vehicle, and clear of the bands kept for the top bar and the driving controls.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <ostream>

#include <glm/glm.hpp>

#include "platform/engine/base/Screen.h"
#include "platform/engine/object/World.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/ui/UiLayout.h"
#include "platform/vehiclekit/CarController.h"
#include "platform/vehiclekit/VehicleSceneManager.h"
#include "vehicle/VehicleControl.h"
#include "vehicle/VehicleWorld.h"

namespace dd {
namespace {

// A marker far up the road, a camera behind and above the vehicle looking up the road, and the HUD's pointer with
// its label (sized as on the HUD) on a canvas.
const char* kObjects = R"(,
  {"name": "Marker", "position": [0, 0, 90], "components": [{"type": "GuideMarker"}]},
  {"name": "View", "tag": "MainCamera", "position": [0, 9, -19], "rotation": [22, 0, 0],
   "components": [{"type": "Camera"}]},
  {"name": "UI", "components": [{"type": "Canvas"}], "children": [
    {"name": "Pointer", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"type": "MarkerPointer", "label": "Pointer/Label"}],
     "children": [{"name": "Label", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [170, 64]}]}]}]})";

struct Body {
    const char* name;
    glm::vec3 size;    // the body's box
    glm::vec3 centre;  // its centre, from the vehicle's origin
};
void PrintTo(const Body& body, std::ostream* out) { *out << body.name; }

class MarkerLabelTest : public VehicleWorldTest, public ::testing::WithParamInterface<Body> {
protected:
    MarkerLabelTest() {
        Screen::width = 1280;
        Screen::height = 720;
        WriteVehicle("Long");
        Open(kObjects);
        car = Place("Long").carController.Get();
        GameObject& body = GameObject::Create("Shell", &car->transform());
        body.transform().SetLocalPosition(GetParam().centre);
        body.AddComponent<MeshRenderer>().SetSize(GetParam().size);
        Vehicles().SetPlayerVehicle(car);
        Step(3);
    }
    // The rectangle in window pixels where the camera sees the body's box.
    UiRect BodyOnScreen() const {
        const dd::Camera& camera = *dd::Camera::main();
        const glm::mat4 toClip = camera.ProjectionMatrix(1280.0f / 720.0f) * camera.ViewMatrix() *
                                 world.Find("Long (Clone)/Shell")->transform().localToWorldMatrix();
        UiRect seen{glm::vec2(std::numeric_limits<float>::max()), glm::vec2(-std::numeric_limits<float>::max())};
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 at((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f, (corner & 4) ? 0.5f : -0.5f);
            const glm::vec4 clip = toClip * glm::vec4(at * GetParam().size, 1.0f);
            const glm::vec2 window((clip.x / clip.w * 0.5f + 0.5f) * 1280.0f, (0.5f - clip.y / clip.w * 0.5f) * 720.0f);
            seen.min = glm::min(seen.min, window);
            seen.max = glm::max(seen.max, window);
        }
        return seen;
    }
    CarController* car = nullptr;
};

TEST_P(MarkerLabelTest, TheLabelStaysClearOfTheVehicleAndOfTheControls) {
    GameObject& label = *world.Find("UI/Pointer/Label");
    ASSERT_TRUE(label.activeSelf());
    const UiSpace space = *UiLayout::SpaceOf(label);
    const UiRect onScreen{space.min * space.scale + space.offset, space.max * space.scale + space.offset};
    const float top = std::min(onScreen.min.y, onScreen.max.y), bottom = std::max(onScreen.min.y, onScreen.max.y);
    const UiRect body = BodyOnScreen();
    const bool overlaps =
        onScreen.min.x < body.max.x && onScreen.max.x > body.min.x && top < body.max.y && bottom > body.min.y;
    EXPECT_FALSE(overlaps) << "label " << onScreen.min.x << ".." << onScreen.max.x << " x " << top << ".." << bottom
                           << ", body " << body.min.x << ".." << body.max.x << " x " << body.min.y << ".."
                           << body.max.y;
    // The HUD keeps 270 canvas units at the top and 440 at the bottom (the window shows 2/3 px a unit).
    EXPECT_GE(top, 270.0f * 2.0f / 3.0f - 0.5f);
    EXPECT_LE(bottom, 720.0f - 440.0f * 2.0f / 3.0f + 0.5f);
}

// A car, a bus whose back reaches towards the camera, and a truck with a trailer's length behind it.
INSTANTIATE_TEST_SUITE_P(Bodies, MarkerLabelTest,
                         ::testing::Values(Body{"Car", {1.8f, 1.4f, 4.2f}, {0.0f, 0.9f, 0.0f}},
                                           Body{"Bus", {2.5f, 3.2f, 12.0f}, {0.0f, 1.8f, -3.5f}},
                                           Body{"TruckAndTrailer", {2.5f, 3.6f, 16.0f}, {0.0f, 2.0f, -6.0f}}),
                         [](const auto& body) { return std::string(body.param.name); });

}  // namespace
}  // namespace dd
