// Finding where passengers get into the taxi.
#include "vehicle/TaxiControls.h"

#include "platform/engine/object/TypeRegistry.h"

namespace dd {

// Looks the direct child up by name once and keeps the reference, so GetPassengerEntryPoint does
// no search and returns null if none was found.
void TaxiControls::Start() { _passengerEntryPoint = transform().Find("PassengerEntryPoint"); }

void TaxiControls::Describe(TypeRegistry& registry) {
    registry.Component<TaxiControls>("TaxiControls")
        .Field("_passengerEntryPoint", &TaxiControls::_passengerEntryPoint)
        .Method("GetPassengerEntryPoint", &TaxiControls::GetPassengerEntryPoint);
}

}  // namespace dd
