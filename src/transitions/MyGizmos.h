// MyGizmos: a level-editing marker — the box and sphere an editor draws at its object's world position while the
// object is selected, in one colour. No callbacks: the game itself draws nothing and never reads it.
// Owned by the marked object.
#pragma once

#include <glm/vec3.hpp>

#include "platform/engine/math/Color.h"
#include "platform/engine/object/Behaviour.h"

namespace dd {

class TypeRegistry;

class MyGizmos : public Behaviour {
public:
    bool drawCube = false;
    glm::vec3 cubeSize{0.05f, 0.05f, 0.05f};  // world units, centred on the object
    bool drawSphere = false;
    float sphereRadius = 0.05f;  // world units
    Color gizmosColor{0.5f, 0.5f, 0.5f, 1.0f};

    static void Describe(TypeRegistry& registry);
};

}  // namespace dd
