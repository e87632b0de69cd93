// BoxCollider: a box of `size` metres, in the object's local axes, around the collider's centre.
// Callbacks: those of Collider (OnEnable adds it to the physics world, OnDisable removes it).
// Owned by its GameObject.
#pragma once

#include "platform/engine/physics/Collider.h"

namespace dd {

class TypeRegistry;

class BoxCollider : public Collider {
public:
    glm::vec3 size{1.0f};

    static void Describe(TypeRegistry& registry);

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) override;
};

}  // namespace dd
