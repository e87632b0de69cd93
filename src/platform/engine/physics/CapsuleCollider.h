// CapsuleCollider: an upright capsule along the object's y axis, `height` metres end to end, `radius` metres round.
// Callbacks: those of Collider (OnEnable adds it to the physics world, OnDisable removes it).
// Owned by its GameObject; its shape maker is shared with CharacterController.
#pragma once

#include "platform/engine/physics/Collider.h"

namespace dd {

class TypeRegistry;

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;  // includes both caps; never less than twice the radius

    // The capsule shape for these object-space measures at a world scale (shared with CharacterController).
    static std::unique_ptr<btCollisionShape> MakeCapsule(float radius, float height, const glm::vec3& scale);

    static void Describe(TypeRegistry& registry);

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) override;
};

}  // namespace dd
