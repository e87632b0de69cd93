// SimpleTrigger: a trigger volume that invokes its hook when an object with an accepted tag and layer (normally the
// player's vehicle) enters or leaves it. Uses OnTriggerEnter and OnTriggerExit. Owned by the volume's object; the
// level wires its hooks to markers, pickups and the level script.
#pragma once

#include "common/TriggerVolume.h"

namespace dd {

class TypeRegistry;

class SimpleTrigger : public TriggerVolume {
public:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    static void Describe(TypeRegistry& registry);
};

}  // namespace dd
