// RaycastHit: what PhysicsWorld::Raycast found: collider, point, normal and distance, filled only on a hit.
// A plain record with no callbacks, owned by the caller. The collider stays valid until the end of the frame,
// when destroyed objects go.
#pragma once

#include <glm/glm.hpp>

namespace dd {

class Collider;

struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};   // world position of the hit
    glm::vec3 normal{0.0f};  // unit surface normal at the hit, facing the ray
    float distance = 0.0f;   // metres from the ray's origin
};

}  // namespace dd
