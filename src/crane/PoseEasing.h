// PoseEasing: the easing that loads and cranes share. Each frame a value moves from where it is toward its target by
// a factor that grows with the time passed (clamped to 0..1), so the motion eases out and lands exactly on the target.
// No callbacks of its own: the routine runs on the behaviour that starts it and stops with it.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/object/EventHook.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/object/Routine.h"

namespace dd {

class Transform;

// The normalised linear blend of two rotations along the shorter way, the factor clamped to 0..1.
glm::quat BlendRotation(const glm::quat& from, const glm::quat& to, float factor);

// A local pose to ease into: position, Euler degrees, scale.
struct LocalPoseTarget {
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};
    glm::vec3 scale{1.0f};
};

// Sets the local pose of `target` at once.
void PlaceAt(Transform& target, const LocalPoseTarget& pose);

// Eases `target` into `pose` over one second of game time: the first step at once, one step a frame, the pose
// exact in the frame the second is full; `done` is invoked in the frame after that. A target that is gone
// meanwhile is left alone, and `done` still runs.
Routine EaseIntoPose(Ref<Transform> target, LocalPoseTarget pose, const EventHook& done);

}  // namespace dd
