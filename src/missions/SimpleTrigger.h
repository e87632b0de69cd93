// SimpleTrigger: a trigger volume that invokes a hook when an object with an accepted tag and layer (normally the
// player's vehicle, judged by the object of its Rigidbody) enters or leaves it. Uses OnTriggerEnter and OnTriggerExit.
// Owned by the volume's object; the level wires its hooks to markers, pickups and the level script.
#pragma once

#include <string>
#include <vector>

#include "common/TriggerFilter.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/EventHook.h"

namespace dd {

class GameObject;
class TypeRegistry;

class SimpleTrigger : public Behaviour {
public:
    std::vector<std::string> tagsToDetect{"Player"};  // exact, case-sensitive
    int layerToDetect = 0;                            // layer mask; 0 accepts no layer
    EventHook onTriggerEnter;
    EventHook onTriggerExit;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    // The mask has the object's layer bit, read as a signed 32-bit number: layer 31 never matches.
    static bool IsInLayerMask(const GameObject& object, int mask) { return dd::IsInLayerMask(object, mask); }

    static void Describe(TypeRegistry& registry);
};

}  // namespace dd
