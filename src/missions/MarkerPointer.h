// MarkerPointer: points the player at the current guide marker — a 3D arrow that circles the driven vehicle on the
// ground, turned toward the marker, and a HUD label under the vehicle with the distance ("85 m"). Both hide when there
// is no marker or vehicle, when the marker is near enough to see plainly, and with the HUD. Uses LateUpdate (after the
// cars and the camera have moved) and OnDisable (hides the arrow). Owned by an object of the HUD, the label's parent;
// the arrow is an object of the gameplay scene that it only places.
#pragma once

#include <array>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Ref.h"

namespace dd {

class Text;
class TypeRegistry;

// The label's text changes only when the whole metre shown changes, formatted into a buffer kept for the purpose,
// so a frame allocates nothing and looks nothing up by name.
class MarkerPointer : public Behaviour {
public:
    Ref<GameObject> arrow;   // placed and turned each frame; its forward (+z) points at the marker
    Ref<GameObject> label;   // a child of this object with a RectTransform, kept under the vehicle on screen
    Ref<Text> distanceText;  // on or under the label
    float radius = 6.5f;     // metres from the vehicle to the arrow, along the ground, clear of the nose
    glm::vec2 labelOffset{0.0f, -110.0f};  // canvas units from where the vehicle stands on screen to the label
    float height = 1.0f;                   // metres above the vehicle's position: seen over the car from the low view
    float hideWithin = 12.0f;              // metres: a marker this near is in plain sight

    void LateUpdate() override;
    void OnDisable() override;

    static void Describe(TypeRegistry& registry);

private:
    void Show(bool shown);
    void ShowDistance(float metres);
    // Centres the label labelOffset from the window point where `world` is seen, or hides it behind the camera.
    void PlaceLabel(const glm::vec3& world);

    int _shown = -1;  // whole metres on the label now; -1 before the first
    std::array<char, 16> _buffer{};
};

}  // namespace dd
