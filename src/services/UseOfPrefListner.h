// UseOfPrefListner (namespace Quorvex): starts the link to the maker's statistics component when its
// object wakes, then passes it a wait time and the handler during the first three seconds.
// Uses Awake (survives scene loads). Owned by its object.
#pragma once

#include "platform/engine/object/Behaviour.h"

namespace dd {

class TypeRegistry;

namespace Quorvex {

class UseOfPrefListner : public Behaviour {
public:
    void Awake() override;

    void SetHandler();
    void SetWaitTimer();

    static void Describe(TypeRegistry& registry);
};

}  // namespace Quorvex
}  // namespace dd
