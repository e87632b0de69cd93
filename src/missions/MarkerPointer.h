// MarkerPointer: points the player at the current guide marker — a 3D arrow that circles the driven vehicle on the
// ground, turned toward the marker, and a HUD label beside the vehicle on screen with the distance ("85 m"). Both hide
// when there is no marker or vehicle, when the marker is near enough to see plainly, and with the HUD. Uses LateUpdate
// (after the cars and the camera have moved) and OnDisable (hides the arrow). Owned by an object of the HUD, the
// label's parent; the arrow is an object of the gameplay scene that it only places.
#pragma once

#include <array>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Ref.h"

namespace dd {

class CarController;
class GuideMarker;
class Text;
class Trailer;
class TypeRegistry;
struct UiRect;
struct UiSpace;

// The label's text changes only when the whole metre shown changes, formatted into a buffer kept for the purpose,
// so a frame allocates nothing and looks nothing up by name. The label goes above the vehicle's box as the camera
// sees it (with the box of the trailer it tows), else beside it, else under it, never into the bands kept for the top
// bar and for the driving controls, and of those places the first clear of the marker's own ring and beam on screen;
// each box (every renderer of the vehicle, the trailer or the marker, in its own frame) is measured once each time
// the vehicle, its trailer or the marker changes.
class MarkerPointer : public Behaviour {
public:
    Ref<GameObject> arrow;      // placed and turned each frame; its forward (+z) points at the marker
    Ref<GameObject> label;      // a child of this object with a RectTransform anchored at its bottom left
    Ref<Text> distanceText;     // on or under the label
    float radius = 6.5f;        // metres from the vehicle to the arrow, along the ground, clear of the nose
    float gap = 12.0f;          // canvas units between the vehicle's box on screen and the label
    float topBand = 270.0f;     // canvas units at the top kept for the top bar and the task panel
    float bottomBand = 440.0f;  // canvas units at the bottom kept for the driving controls
    float height = 1.0f;        // metres above the vehicle's position: seen over the car from the low view
    float hideWithin = 12.0f;   // metres: a marker this near is in plain sight

    void LateUpdate() override;
    void OnDisable() override;

    static void Describe(TypeRegistry& registry);

private:
    void Show(bool shown);
    void ShowDistance(float metres);
    // The boxes of every renderer under `car` and under the trailer it tows, each in its own frame.
    void Measure(const CarController& car);
    // Puts the label clear of the boxes as seen by the main camera, or hides it when the car is behind it.
    void PlaceLabel(const CarController& car, const GuideMarker& marker);
    // Where the label of `size` is centred for a box seen from `low` to `high`, off `avoid` (the marker) where it
    // can be, all in `space`'s layout units.
    glm::vec2 LabelCentre(glm::vec2 low, glm::vec2 high, const UiRect& avoid, const UiSpace& space,
                          glm::vec2 size) const;

    int _shown = -1;  // whole metres on the label now; -1 before the first
    std::array<char, 16> _buffer{};
    const CarController* _measured = nullptr;  // the car _boxMin/_boxMax belong to
    glm::vec3 _boxMin{0.0f}, _boxMax{0.0f};
    const Trailer* _measuredTrailer = nullptr;  // the trailer it towed then, whose box is _trailerMin/_trailerMax
    glm::vec3 _trailerMin{0.0f}, _trailerMax{0.0f};
    const GuideMarker* _measuredMarker = nullptr;  // the marker whose box is _markerMin/_markerMax
    glm::vec3 _markerMin{0.0f}, _markerMax{0.0f};
};

}  // namespace dd
