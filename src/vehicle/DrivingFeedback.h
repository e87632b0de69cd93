// DrivingFeedback: what the driver hears and feels of a vehicle beyond its engine hum: on a hit, a crash sound as
// loud as the hit, a shake of the player camera and the phone's vibration (with the "Vibration" setting on).
// Sounds play only with the "Sound" setting on. Uses Start (joins the car's impact signal; the connection ends
// with this component). Owned by the vehicle's root object.
#pragma once

#include "platform/engine/base/Signal.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"

namespace dd {

class AudioSource;
class CarController;
class TypeRegistry;

class DrivingFeedback : public Behaviour {
public:
    Ref<CarController> carController;
    Ref<AudioSource> crashSource;  // plays its clip once per hit; may be empty
    float crashShake = 0.04f;      // metres of camera shake per m/s into the obstacle, at most half a metre

    void Start() override;
    // One hit at `speed` m/s into an obstacle (the car controller's impact signal).
    void OnImpact(float speed);

    static void Describe(TypeRegistry& registry);

private:
    bool IsPlayerVehicle() const;

    ScopedConnection _impacts;
};

}  // namespace dd
