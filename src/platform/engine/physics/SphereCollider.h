// SphereCollider: a sphere of `radius` metres around the collider's centre, scaled by the object's largest axis.
// Callbacks: those of Collider (OnEnable adds it to the physics world, OnDisable removes it).
// Owned by its GameObject.
#pragma once

#include "platform/engine/physics/Collider.h"

namespace dd {

class TypeRegistry;

class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    static void Describe(TypeRegistry& registry);

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) override;
};

}  // namespace dd
