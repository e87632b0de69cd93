// The engine's pitch, the tyres' squeal, and the crash sound, camera shake and vibration of a hit.
#include "vehicle/DrivingFeedback.h"

#include <algorithm>
#include <cmath>

#include "common/PlayerPrefsHandler.h"
#include "common/SoundSwell.h"
#include "common/SoundSwitch.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/base/Time.h"
#include "platform/engine/base/Vibration.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/vehiclekit/CarController.h"
#include "platform/vehiclekit/ChaseCamera.h"
#include "platform/vehiclekit/VehicleSceneManager.h"

namespace dd {

namespace {

// A hit at this speed into an obstacle (m/s, about 55 km/h) plays the crash at full volume.
constexpr float kLoudestHit = 15.0f;
// Seconds the squeal takes to swell to most of its volume, or to die away.
constexpr float kSkidSwell = 0.04f;

}  // namespace

void DrivingFeedback::Awake() {
    // The engine starts silent and swells to its volume as it revs (a buzz that starts at full volume ticks).
    if (AudioSource* engine = engineSource.Get()) {
        _engineVolume = engine->volume;
        engine->volume = 0.0f;
    }
}

void DrivingFeedback::Start() {
    if (CarController* car = carController.Get())
        _impacts = car->onImpact.Connect([this](float speed) { OnImpact(speed); });
}

void DrivingFeedback::Update() {
    const CarController* car = carController.Get();
    if (!car) return;
    const bool soundOn = SoundSwitch::SoundOn();
    Engine(soundOn);
    Rev(*car);
    Squeal(*car, soundOn);
}

void DrivingFeedback::Engine(bool soundOn) {
    AudioSource* engine = engineSource.Get();
    if (!engine) return;
    // "Sound" switched off silences the running engine too; switched on again, the engine swells back as it revs.
    _engineSwitch.Follow(*engine, soundOn, true);
}

void DrivingFeedback::Rev(const CarController& car) {
    AudioSource* engine = engineSource.Get();
    if (!engine || car.engineRpm <= 0.0f) return;
    const float revs = std::clamp((car.engineRpm - car.idleRpm) / std::max(car.maxRpm - car.idleRpm, 1.0f), 0.0f, 1.0f);
    const float pitch = idlePitch + (redlinePitch - idlePitch) * revs;
    const float load = idleLoudness + (1.0f - idleLoudness) * (0.6f * revs + 0.4f * car.throttleInput);
    // Quick glides, so a gear change drops the note without a click.
    const float glide = 1.0f - std::exp(-12.0f * Time::deltaTime);
    engine->pitch += (pitch - engine->pitch) * glide;
    engine->volume += (_engineVolume * load - engine->volume) * glide;
}

void DrivingFeedback::Squeal(const CarController& car, bool soundOn) {
    AudioSource* skid = skidSource.Get();
    if (!skid) return;
    // The squeal swells as the tyres let go and dies away as they grip again.
    const bool sliding = car.tyreSlip > 0.05f;
    SwellSound(*skid, sliding ? skidVolume * car.tyreSlip : 0.0f, soundOn, kSkidSwell);
}

bool DrivingFeedback::IsPlayerVehicle() const {
    const VehicleSceneManager* scene = VehicleSceneManager::Instance;
    return scene && carController && scene->activePlayerVehicle.Get() == carController.Get();
}

void DrivingFeedback::OnImpact(float speed) {
    AudioSource* crash = crashSource.Get();
    if (crash && SoundSwitch::SoundOn()) {
        crash->volume = std::clamp(speed / kLoudestHit, 0.2f, 1.0f);
        crash->Play();
    }
    if (!IsPlayerVehicle()) return;
    if (ChaseCamera* camera = VehicleSceneManager::Instance->activePlayerCamera.Get())
        camera->Shake(std::min(speed * crashShake, 0.5f));
    if (PlayerPrefsHandler::GetSoundControllerBool(PlayerPrefsHandler::Vibration)) Vibration::Vibrate();
}

void DrivingFeedback::Describe(TypeRegistry& registry) {
    registry.Component<DrivingFeedback>("DrivingFeedback")
        .Field("carController", &DrivingFeedback::carController)
        .Field("engineSource", &DrivingFeedback::engineSource)
        .Field("skidSource", &DrivingFeedback::skidSource)
        .Field("crashSource", &DrivingFeedback::crashSource)
        .Field("idlePitch", &DrivingFeedback::idlePitch)
        .Field("redlinePitch", &DrivingFeedback::redlinePitch)
        .Field("idleLoudness", &DrivingFeedback::idleLoudness)
        .Field("skidVolume", &DrivingFeedback::skidVolume)
        .Field("crashShake", &DrivingFeedback::crashShake)
        .Method("OnImpact", &DrivingFeedback::OnImpact);
}

}  // namespace dd
