// DropArea: a zone a crane sets loads down in. A released load becomes the zone's child index 4 (the zone has four
// children of its own, one of them "ForDirection", the point the boom tip aims at); the zone eases that child into
// its rest pose and then invokes onDrop. A zone takes one load: the one it names, or any when it names none, and
// none once it holds a released load. No frame callbacks (one routine). Owned by the zone's object, tagged
// "DropArea", whose trigger volume the crane's detector touches.
#pragma once

#include <glm/glm.hpp>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/EventHook.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Ref.h"

namespace dd {

class TypeRegistry;

class DropArea : public Behaviour {
public:
    // The child a released load becomes: after the zone's own four.
    static constexpr int kReleasedChild = 4;

    glm::vec3 targetPosition{0.0f};  // of a released load, local to the zone
    glm::vec3 targetRotation{0.0f};  // Euler degrees
    glm::vec3 targetScale{1.0f};
    glm::vec3 lifterTargetEulerAngle{0.0f};
    glm::vec3 lifterTargetScale{0.0f};
    EventHook onDrop;         // a released load has settled in the zone
    Ref<GameObject> forLoad;  // the one load this zone is for; empty: any load

    // The zone is free and the load is the one it is for (or it is for any).
    bool Takes(const GameObject* load) const;

    glm::vec3 GetLifterTargetEulerAngle() { return lifterTargetEulerAngle; }
    glm::vec3 GetLifterTargetScale() { return lifterTargetScale; }
    // Eases child index 4 into the rest pose, then onDrop; without such a child, one log line and nothing else.
    void SetObjectPositionInDropArea();

    static void Describe(TypeRegistry& registry);
};

}  // namespace dd
