// The editor tooling paths for content.
#include "transitions/CustomMenuDatabase.h"

#include "platform/engine/object/TypeRegistry.h"

namespace dd {

// Registers the path record and the asset that holds it, each through its own Describe.
void CustomMenusInput::Describe(TypeRegistry& registry) {
    registry.Record<CustomMenusInput>("CustomMenusInput")
        .Field("ScenePath1", &CustomMenusInput::ScenePath1)
        .Field("ScenePath2", &CustomMenusInput::ScenePath2)
        .Field("ScenePath3", &CustomMenusInput::ScenePath3)
        .Field("PrefabSavePath", &CustomMenusInput::PrefabSavePath);
}

void CustomMenuDatabase::Describe(TypeRegistry& registry) {
    // The field is private, so its pointer is taken inside the class; the paths within it are
    // described by CustomMenusInput::Describe, which this does not call.
    registry.Record<CustomMenuDatabase>("CustomMenuDatabase").Field("_inputValues", &CustomMenuDatabase::_inputValues);
}

}  // namespace dd
