// WheelSettings: one wheel of a car or trailer as the vehicle's content gives it (place, size, springs, grip,
// steering, drive, model). A plain record without callbacks, owned by the `wheels` list that holds it;
// Describe registers its fields.
#pragma once

#include <glm/glm.hpp>

#include "platform/engine/object/Ref.h"

namespace dd {

class GameObject;
class TypeRegistry;

struct WheelSettings {
    glm::vec3 position{0.0f};           // wheel centre in the car's local space, spring at rest length
    float radius = 0.35f;               // metres
    float suspensionRestLength = 0.3f;  // metres
    float suspensionStiffness = 30.0f;  // spring force per metre of compression, per kg of car
    float dampingCompression = 4.4f;    // per kg of car, while compressing
    float dampingRelaxation = 2.3f;     // per kg of car, while extending
    float maxSuspensionTravel = 0.3f;   // metres
    float friction = 1.6f;              // grip: the largest tyre force over the load on the wheel
    bool steering = false;              // turns with the steering
    bool powered = false;               // driven by the engine
    Ref<GameObject> model;              // the visible wheel, moved and spun each frame; may be empty

    static void Describe(TypeRegistry& registry);
};

}  // namespace dd
