// Registration of the vehicle-kit components: fields in declaration order and content-callable operations.
// No callbacks; called once by the program's start-up (src/app/main.cpp) and by tests that load content.
// Owns nothing: the TypeRegistry keeps what is registered.
#pragma once

namespace dd {

class TypeRegistry;

void RegisterVehicleKitTypes(TypeRegistry& registry);

}  // namespace dd
