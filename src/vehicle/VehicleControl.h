// VehicleControl: the game's one handle on a drivable vehicle over its car controller — its kind, its own sound,
// its guide line, and stopping, pausing and resuming its engine; it forwards the level's crane commands to the
// vehicle's crane and its water-cannon commands to its cannon, with a log line when the vehicle lacks the part.
// Uses Start (finds its parts, starts its sound). Owned by the root of the vehicle object.
#pragma once

#include <array>
#include <string_view>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Ref.h"

namespace dd {

class AudioSource;
class CarController;
class CraneControls;
class FireFighter;
class TaxiControls;
class TypeRegistry;
class VehicleCustomization;

class VehicleControl : public Behaviour {
public:
    Ref<CarController> carController;
    Ref<VehicleCustomization> vehicleCustomization;  // found on the first frame; may be empty
    Ref<CraneControls> craneControls;                // found on the first frame; may be empty
    Ref<FireFighter> fireFighter;                    // found on the first frame; may be empty
    Ref<TaxiControls> taxiControls;                  // found on the first frame; may be empty
    Ref<GameObject> directionalLine;                 // the steering guide line object; may be empty
    Ref<AudioSource> audioSource;                    // the vehicle's own sound, found on the first frame

    // The vehicle kinds in id order (0..8); levels name their vehicle by one of them.
    static constexpr std::array<std::string_view, 9> VehicleNames{
        "Truck", "PoliceCar", "Hilux", "Crane", "Bus", "FireFighter", "Loader", "AirportCart", "Taxi"};
    // The vehicle id of an object name: the first of VehicleNames that the name contains, or -1.
    static int VehicleIdOf(std::string_view objectName);

    void Start() override;

    void SetVehicleId();
    bool HaveAudioSource();
    void VehicleSoundToggle();
    void MuteVehicleSound();
    void StartLifter();
    void EndLifter();
    void StartFireFighter(float startRotation);
    void StartFireFighter(GameObject* target);
    void EndFireFighter();
    void Action();
    void KillEngine();
    void PauseEngine();
    void UnPauseEngine();

    static void Describe(TypeRegistry& registry);

private:
    // The water sound follows the vehicle's only while the cannon is fighting.
    void MuteFightingCannon(bool flag);
};

}  // namespace dd
