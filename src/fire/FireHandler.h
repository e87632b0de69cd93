// FireHandler: a group of fires that make one task. When a fire of the group goes out it asks here; once none of
// the listed fires burns, onFireEnds runs (the level binds it to its script). No frame callbacks. Owned by the
// parent object of the group's fires.
#pragma once

#include <vector>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/EventHook.h"
#include "platform/engine/object/Ref.h"

namespace dd {

class FirePoint;
class TypeRegistry;

class FireHandler : public Behaviour {
public:
    std::vector<Ref<FirePoint>> firePoints;  // the fires whose state decides the end
    EventHook onFireEnds;

    // Runs onFireEnds when no listed fire burns any more.
    void IsAllFireExtinguished();

    static void Describe(TypeRegistry& registry);
};

}  // namespace dd
