// Where the marker pointer puts its distance label on the HUD: clear of the driven vehicle as the camera sees it,
// however long the vehicle and with the trailer it tows, clear of a near marker's ring and beam, and clear of the
// bands kept for the top bar and the driving controls.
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
#include "platform/vehiclekit/Trailer.h"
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

// The rectangle in window pixels where the main camera sees a box of `size` centred on `object`.
UiRect BoxOnScreen(const GameObject& object, const glm::vec3& size) {
    const dd::Camera& camera = *dd::Camera::main();
    const glm::mat4 toClip =
        camera.ProjectionMatrix(1280.0f / 720.0f) * camera.ViewMatrix() * object.transform().localToWorldMatrix();
    UiRect seen{glm::vec2(std::numeric_limits<float>::max()), glm::vec2(-std::numeric_limits<float>::max())};
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 at((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f, (corner & 4) ? 0.5f : -0.5f);
        const glm::vec4 clip = toClip * glm::vec4(at * size, 1.0f);
        const glm::vec2 window((clip.x / clip.w * 0.5f + 0.5f) * 1280.0f, (0.5f - clip.y / clip.w * 0.5f) * 720.0f);
        seen.min = glm::min(seen.min, window);
        seen.max = glm::max(seen.max, window);
    }
    return seen;
}

// The label, on screen, overlaps nothing of `box` (window pixels) and keeps out of the HUD's bands.
void ExpectClear(const GameObject& label, const UiRect& box) {
    const UiSpace space = *UiLayout::SpaceOf(label);
    const UiRect onScreen{space.min * space.scale + space.offset, space.max * space.scale + space.offset};
    const float top = std::min(onScreen.min.y, onScreen.max.y), bottom = std::max(onScreen.min.y, onScreen.max.y);
    const bool overlaps =
        onScreen.min.x < box.max.x && onScreen.max.x > box.min.x && top < box.max.y && bottom > box.min.y;
    EXPECT_FALSE(overlaps) << "label " << onScreen.min.x << ".." << onScreen.max.x << " x " << top << ".." << bottom
                           << ", box " << box.min.x << ".." << box.max.x << " x " << box.min.y << ".." << box.max.y;
    // The HUD keeps 270 canvas units at the top and 440 at the bottom (the window shows 2/3 px a unit).
    EXPECT_GE(top, 270.0f * 2.0f / 3.0f - 0.5f);
    EXPECT_LE(bottom, 720.0f - 440.0f * 2.0f / 3.0f + 0.5f);
}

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
    UiRect BodyOnScreen() const { return BoxOnScreen(*world.Find("Long (Clone)/Shell"), GetParam().size); }
    CarController* car = nullptr;
};

TEST_P(MarkerLabelTest, TheLabelStaysClearOfTheVehicleAndOfTheControls) {
    GameObject& label = *world.Find("UI/Pointer/Label");
    ASSERT_TRUE(label.activeSelf());
    ExpectClear(label, BodyOnScreen());
}

// A car, a bus whose back reaches towards the camera, and a truck with a trailer's length behind it.
INSTANTIATE_TEST_SUITE_P(Bodies, MarkerLabelTest,
                         ::testing::Values(Body{"Car", {1.8f, 1.4f, 4.2f}, {0.0f, 0.9f, 0.0f}},
                                           Body{"Bus", {2.5f, 3.2f, 12.0f}, {0.0f, 1.8f, -3.5f}},
                                           Body{"TruckAndTrailer", {2.5f, 3.6f, 16.0f}, {0.0f, 2.0f, -6.0f}}),
                         [](const auto& body) { return std::string(body.param.name); });

// A marker 15 m up the road with a ring on the ground and a beam over it, as the level's checkpoints have, switched
// on after the far one so the pointer shows it: the place above the car is on the ring, so the label goes elsewhere.
const char* kNearMarker = R"(,
  {"name": "Near", "position": [0, 0, 15], "components": [{"type": "GuideMarker"}], "children": [
    {"name": "Ring", "position": [0, 0.05, 0], "components": [{"type": "MeshRenderer", "shape": "Cylinder",
     "size": [7, 0.05, 7]}]},
    {"name": "Beam", "position": [0, 20, 0], "components": [{"type": "MeshRenderer", "shape": "Cylinder",
     "size": [2.4, 40, 2.4]}]}]})";

TEST_F(VehicleWorldTest, TheLabelStaysOffTheNearMarkersRingAndBeam) {
    Screen::width = 1280;
    Screen::height = 720;
    WriteVehicle("Car");
    Open(std::string(kObjects) + kNearMarker);
    CarController* car = Place("Car").carController.Get();
    GameObject& body = GameObject::Create("Shell", &car->transform());
    body.transform().SetLocalPosition(glm::vec3(0.0f, 0.9f, 0.0f));
    body.AddComponent<MeshRenderer>().SetSize(glm::vec3(1.8f, 1.4f, 4.2f));
    Vehicles().SetPlayerVehicle(car);
    Step(3);
    GameObject& label = *world.Find("UI/Pointer/Label");
    ASSERT_TRUE(label.activeSelf());
    ExpectClear(label, BoxOnScreen(body, glm::vec3(1.8f, 1.4f, 4.2f)));
    ExpectClear(label, BoxOnScreen(*world.Find("Near/Ring"), glm::vec3(7.0f, 0.05f, 7.0f)));
    ExpectClear(label, BoxOnScreen(*world.Find("Near/Beam"), glm::vec3(2.4f, 40.0f, 2.4f)));
}

// A truck towing a trailer with a tall load, seen side-on from above and close enough that the label finds no room
// above them: from either side it goes beside the truck and its trailer, never onto the trailer.
const char* kTowedTrailer = R"(,
  {"name": "Trailer", "tag": "Trailer", "position": [0, 0, -8.5], "components": [
    {"type": "Rigidbody", "mass": 800, "centerOfMass": [0, 0.45, 0]},
    {"type": "Trailer", "attachTrigger": "Tongue",
     "wheels": [{"position": [-0.8, 0.35, -1.3]}, {"position": [0.8, 0.35, -1.3]},
                {"position": [-0.8, 0.35, 1.3]}, {"position": [0.8, 0.35, 1.3]}]}],
   "children": [
    {"name": "Bed", "position": [0, 0.9, 0], "components": [{"type": "BoxCollider", "size": [1.8, 0.9, 4.0]}]},
    {"name": "Load", "position": [0, 2.2, 0], "components": [{"type": "MeshRenderer", "shape": "Box",
     "size": [2.4, 2.6, 6.0]}]},
    {"name": "Tongue", "position": [0, 0.5, 3.0],
     "components": [{"type": "BoxCollider", "size": [0.8, 0.8, 0.8], "isTrigger": true}]}]})";

struct SideView {
    const char* name;
    glm::vec3 position;  // of the camera
    glm::vec3 rotation;  // Euler degrees
};
void PrintTo(const SideView& view, std::ostream* out) { *out << view.name; }

class TowedTrailerLabelTest : public VehicleWorldTest, public ::testing::WithParamInterface<SideView> {
protected:
    TowedTrailerLabelTest() {
        Screen::width = 1280;
        Screen::height = 720;
        WriteVehicle("Truck", {.sound = false, .hitch = true});
        Open(std::string(kObjects) + kTowedTrailer);
        car = Place("Truck").carController.Get();
        GameObject& body = GameObject::Create("Cab", &car->transform());
        body.transform().SetLocalPosition(glm::vec3(0.0f, 1.6f, 0.0f));
        body.AddComponent<MeshRenderer>().SetSize(glm::vec3(2.5f, 3.0f, 5.0f));
        Vehicles().SetPlayerVehicle(car);
        Step(60);  // the truck and the trailer settle on their wheels
        world.Find("Trailer")->GetComponent<Trailer>()->Attach(car);
        Transform& view = world.Find("View")->transform();
        view.SetPosition(GetParam().position);
        view.SetRotation(Transform::Euler(GetParam().rotation));
        Step(3);
    }
    CarController* car = nullptr;
};

TEST_P(TowedTrailerLabelTest, TheLabelStaysClearOfTheTrailer) {
    ASSERT_NE(car->towed.Get(), nullptr);
    GameObject& label = *world.Find("UI/Pointer/Label");
    ASSERT_TRUE(label.activeSelf());
    ExpectClear(label, BoxOnScreen(*world.Find("Trailer/Load"), glm::vec3(2.4f, 2.6f, 6.0f)));
}

// Looking down across the road from the west the trailer is on the screen's right of the truck, from the east on
// its left.
INSTANTIATE_TEST_SUITE_P(Sides, TowedTrailerLabelTest,
                         ::testing::Values(SideView{"FromTheWest", {-14, 12, -4}, {55, 90, 0}},
                                           SideView{"FromTheEast", {14, 12, -4}, {55, -90, 0}}),
                         [](const auto& view) { return std::string(view.param.name); });

}  // namespace
}  // namespace dd
