// LifterDetector: the trigger volume at a crane's boom tip. An object that passes its TriggerVolume filter is reported
// to the crane of the driven vehicle: a "DropArea" becomes its drop zone, a "Pickable" its load, and the detector takes
// the detection colour; leaving takes the other colour back. Only what the crane can work with counts: a load while its
// hook is empty, a zone that takes the carried load while it holds one. Uses OnTriggerEnter and OnTriggerExit. Owned by
// the detector object, which carries the mesh renderer it colours.
#pragma once

#include "common/TriggerVolume.h"

namespace dd {

class TypeRegistry;

class LifterDetector : public TriggerVolume {
public:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    static void Describe(TypeRegistry& registry);
};

}  // namespace dd
