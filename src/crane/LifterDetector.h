// LifterDetector: the trigger volume at a crane's boom tip. An object that passes its tag and layer filter (judged,
// like SimpleTrigger, by the object of the collider's Rigidbody when it has one) is reported to the crane of the
// driven vehicle: a "DropArea" becomes its drop zone, a "Pickable" its load, and the detector takes the detection
// colour; leaving takes the other colour back. Only what the crane can work with counts: a load while its hook is
// empty, a zone that takes the carried load while it holds one. Uses OnTriggerEnter and OnTriggerExit. Owned by the
// detector object, which carries the mesh renderer it colours.
#pragma once

#include <string>
#include <vector>

#include "common/TriggerFilter.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/EventHook.h"

namespace dd {

class GameObject;
class TypeRegistry;

class LifterDetector : public Behaviour {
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
