// Keeping the HUD's speed label up to date with the player vehicle.
#include "platform/vehiclekit/Speedometer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/engine/base/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/vehiclekit/VehicleSceneManager.h"

namespace dd {

// Rounds the vehicle's speed to whole km/h each frame and rewrites the label only when that number
// changes; without the Text that Awake looks for, Update does nothing.
void Speedometer::Awake() {
    _label = GetComponent<Text>();
    if (!_label) Log::Write("speedometer: \"" + gameObject().name + "\" has no Text");
}

void Speedometer::Update() {
    const VehicleSceneManager* scene = VehicleSceneManager::Instance;
    const CarController* car = scene ? scene->activePlayerVehicle.Get() : nullptr;
    Text* label = _label.Get();
    if (!label) return;
    // With no scene or no active vehicle the label reads 0; a speed of -12.6 shows as 13.
    const int kmh = car ? static_cast<int>(std::lround(std::abs(car->speed()))) : 0;
    if (kmh == _shown) return;
    _shown = kmh;
    // Ten digits at most, five characters of unit and the terminator just fill the 16 bytes.
    const int length = std::snprintf(_buffer.data(), _buffer.size(), "%d km/h", kmh);
    label->SetText({_buffer.data(), static_cast<size_t>(std::max(length, 0))});
}

void Speedometer::Describe(TypeRegistry& registry) { registry.Component<Speedometer>("Speedometer"); }

}  // namespace dd
