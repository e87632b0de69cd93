// The player vehicle subsystem's component names for content.
#pragma once

namespace dd {

class TypeRegistry;

void RegisterVehicleTypes(TypeRegistry& registry);

}  // namespace dd
