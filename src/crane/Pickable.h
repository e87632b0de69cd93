// Pickable: a load a crane can lift. Knows the pose it takes on the crane's hook (local to the mount point it is
// parented to) and eases into it, then invokes onPick; it also hands the crane the two target vectors the level gave
// it. No frame callbacks (one routine). Owned by the load's object, which is tagged "Pickable" and has a child
// "ForDirection", the point the crane's boom tip aims at.
#pragma once

#include <glm/glm.hpp>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/EventHook.h"

namespace dd {

class TypeRegistry;

class Pickable : public Behaviour {
public:
    glm::vec3 targetPosition{0.0f};  // on the hook, local to the mount point
    glm::vec3 targetRotation{0.0f};  // Euler degrees
    glm::vec3 targetScale{1.0f};
    EventHook onPick;  // the load has settled on the hook
    glm::vec3 lifterTargetEulerAngle{0.0f};
    glm::vec3 lifterTargetScale{0.0f};

    glm::vec3 GetLifterTargetEulerAngle() { return lifterTargetEulerAngle; }
    glm::vec3 GetLifterTargetScale() { return lifterTargetScale; }
    // At once (no onPick) or eased over a second, then onPick.
    void SetPickablePositionInLifter(bool instantPlacement);

    static void Describe(TypeRegistry& registry);
};

}  // namespace dd
