// TriggerVolume: what every trigger volume of levels and vehicles shares: the tag and layer filter for what enters
// it (judged by the object of the collider's Rigidbody when it has one) and the hooks content wires to an accepted
// entry and exit. SimpleTrigger and the crane's LifterDetector derive from it and use OnTriggerEnter and
// OnTriggerExit. Owned by the volume's object.
#pragma once

#include <string>
#include <vector>

#include "common/TriggerFilter.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/EventHook.h"

namespace dd {

class Collider;
class GameObject;
class TypeRegistry;

class TriggerVolume : public Behaviour {
public:
    std::vector<std::string> tagsToDetect{"Player"};  // exact, case-sensitive
    int layerToDetect = 0;                            // layer mask; 0 accepts no layer
    EventHook onTriggerEnter;
    EventHook onTriggerExit;

    // The mask has the object's layer bit, read as a signed 32-bit number: layer 31 never matches.
    static bool IsInLayerMask(const GameObject& object, int mask) { return dd::IsInLayerMask(object, mask); }

    static void Describe(TypeRegistry& registry);

protected:
    TriggerVolume() = default;

    // Whom the trigger event is about when it passes the filter, else null.
    GameObject* Accepted(Collider& other) const;
};

}  // namespace dd
