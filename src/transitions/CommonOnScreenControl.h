// CommonOnScreenControl: a marker that content may carry on an on-screen control; it has no fields and does nothing, so
// content naming it loads. No callbacks. Owned by its object.
#pragma once

#include "platform/engine/object/Behaviour.h"

namespace dd {

class TypeRegistry;

class CommonOnScreenControl : public Behaviour {
public:
    static void Describe(TypeRegistry& registry);
};

}  // namespace dd
