// CharacterController: a kinematic upright capsule that game code walks with Move(delta): it slides along walls,
// stops at colliders, climbs ledges up to stepOffset, reports isGrounded; bodies bump into it, triggers see it.
// Callbacks: those of Collider (switched off, it leaves the world). Owned by its GameObject.
#pragma once

#include "platform/engine/physics/Collider.h"

namespace dd {

class TypeRegistry;

class CharacterController : public Collider {
public:
    // What the last Move touched (bits).
    enum CollisionFlags { None = 0, Sides = 1, Above = 2, Below = 4 };

    CharacterController() { _character = true; }

    float height = 2.0f;       // metres from end to end
    float radius = 0.5f;       // metres
    float slopeLimit = 45.0f;  // degrees: steeper ground is a wall
    float stepOffset = 0.3f;   // metres of ledge it walks up
    float skinWidth = 0.02f;   // metres kept between the capsule and what it touches

    // Moves by `motion` metres (world space) as far as the world allows; returns CollisionFlags bits.
    // Does nothing while disabled or outside a physics world.
    int Move(const glm::vec3& motion);
    // The last Move ended standing on walkable ground.
    bool isGrounded() const { return _grounded; }

    static void Describe(TypeRegistry& registry);

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) override;

private:
    struct Sweep {
        bool hit = false;
        float fraction = 1.0f;
        glm::vec3 normal{0.0f};
        glm::vec3 point{0.0f};
    };
    struct Outcome {
        glm::vec3 at{0.0f};  // where the capsule centre ends
        int flags = None;
        bool grounded = false;
    };
    Sweep Cast(const glm::vec3& from, const glm::vec3& to) const;
    // Moves the capsule centre along `motion`, sliding on what it meets; `down` ends on walkable ground
    // (or an edge of it no higher than edgeLimit).
    glm::vec3 Slide(glm::vec3 at, glm::vec3 motion, bool down, float edgeLimit, Outcome& outcome) const;
    // Up by `lift`, across, then down by the lift plus any fall.
    Outcome Attempt(const glm::vec3& from, const glm::vec3& motion, float lift) const;
    bool OnEdgeOfWalkable(const glm::vec3& at, const glm::vec3& point, float walkable) const;
    glm::vec3 Recover(glm::vec3 at);
    void PlaceAt(const glm::vec3& at);  // the capsule centre

    bool _grounded = false;
};

}  // namespace dd
