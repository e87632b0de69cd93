// Registration of the physics components: fields in declaration order and content-callable operations.
// No callbacks; called once by the program's start-up (src/app/main.cpp) and by tests that load content.
// Owns nothing: the TypeRegistry keeps what is registered.
#pragma once

namespace dd {

class TypeRegistry;

void RegisterPhysicsTypes(TypeRegistry& registry);

}  // namespace dd
