// GameGizmos: a level-editing marker that content may carry; it has no fields and the game does nothing with it, so
// content naming it loads. No callbacks. Owned by its object.
#pragma once

#include "platform/engine/object/Behaviour.h"

namespace dd {

class TypeRegistry;

class GameGizmos : public Behaviour {
public:
    static void Describe(TypeRegistry& registry);
};

}  // namespace dd
