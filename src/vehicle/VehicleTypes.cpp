// The player vehicle subsystem's component names for content.
#include "vehicle/VehicleTypes.h"

#include "vehicle/BezierCurveCar.h"
#include "vehicle/CameraView.h"
#include "vehicle/DrivingFeedback.h"
#include "vehicle/GearBox.h"
#include "vehicle/GearControl.h"
#include "vehicle/SpawnVehicle.h"
#include "vehicle/TaxiControls.h"
#include "vehicle/TruckTrailer.h"
#include "vehicle/VehicleControl.h"
#include "vehicle/VehicleCustomization.h"

namespace dd {

// Passes the caller's registry to the static Describe of ten component types in turn and keeps
// nothing itself. Each type supplies its own description, so a component added here needs its
// header included above and one more call in this list.
void RegisterVehicleTypes(TypeRegistry& registry) {
    VehicleControl::Describe(registry);
    SpawnVehicle::Describe(registry);
    TaxiControls::Describe(registry);
    GearBox::Describe(registry);
    CameraView::Describe(registry);
    GearControl::Describe(registry);
    BezierCurveCar::Describe(registry);
    VehicleCustomization::Describe(registry);
    DrivingFeedback::Describe(registry);
    TruckTrailer::Describe(registry);
}

}  // namespace dd
