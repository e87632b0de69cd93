// DrivingFeedback: what the driver hears and feels of a vehicle: the engine hum's pitch rising with the engine's
// speed and its loudness with the revs and the throttle, tyres squealing as they slide, and on a hit a crash sound as
// loud as the hit, a shake of the player camera and the phone's vibration (with the "Vibration" setting on). Sounds
// play only with the "Sound" setting on: switched off, it silences the running engine too. Uses Start (joins the car's
// impact signal; the connection ends with this component), Awake (the engine starts silent) and Update (pitch,
// loudness, squeal). Owned by the vehicle's root object.
#pragma once

#include "common/SoundSwitch.h"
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
    Ref<AudioSource> engineSource;  // the engine hum (the vehicle's own sound), pitched with the engine; may be empty
    Ref<AudioSource> skidSource;    // a looping squeal, as loud as the tyres slide; may be empty
    Ref<AudioSource> crashSource;   // plays its clip once per hit; may be empty
    float idlePitch = 0.7f;         // the hum's pitch at idle
    float redlinePitch = 1.8f;      // at the engine's rev limit
    float idleLoudness = 0.5f;      // the hum's volume idling, a share of its source's volume (full at the rev
                                    // limit with the throttle open)
    float skidVolume = 0.6f;        // the squeal's volume while the tyres slide hard
    float crashShake = 0.04f;       // metres of camera shake per m/s into the obstacle, at most half a metre

    void Awake() override;
    void Start() override;
    void Update() override;
    // One hit at `speed` m/s into an obstacle (the car controller's impact signal).
    void OnImpact(float speed);

    static void Describe(TypeRegistry& registry);

private:
    bool IsPlayerVehicle() const;
    void Engine(bool soundOn);           // silenced with "Sound" off, back with it on
    void Rev(const CarController& car);  // the hum's pitch and loudness follow the revs and the throttle
    void Squeal(const CarController& car, bool soundOn);

    ScopedConnection _impacts;
    SoundSwitch _engineSwitch;
    float _engineVolume = 1.0f;  // the engine source's own volume, as the vehicle was made
};

}  // namespace dd
