// GuideMarker: a place the level sends the player to next (a checkpoint, a bay). While its object is active it is
// the marker the HUD pointer shows; of several, the one switched on last, and when it goes the one before it
// again. Uses OnEnable and OnDisable. Owned by the marker's object in the level; the list holds no owner.
#pragma once

#include <vector>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"

namespace dd {

class TypeRegistry;

class GuideMarker : public Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    // The marker to show now, or null when none is active.
    static GuideMarker* Current();

    static void Describe(TypeRegistry& registry);

private:
    static inline std::vector<Ref<GuideMarker>> _enabled;  // in the order they were switched on
};

}  // namespace dd
