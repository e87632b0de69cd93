// The vehicle's kind, its own sound, its engine stops and pauses, and the forwarding of mission commands.
#include "vehicle/VehicleControl.h"

#include <string_view>

#include "common/PlayerPrefsHandler.h"
#include "common/SoundController.h"
#include "common/SoundSwitch.h"
#include "crane/CraneControls.h"
#include "fire/FireFighter.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/vehiclekit/CarController.h"
#include "vehicle/TaxiControls.h"
#include "vehicle/VehicleCustomization.h"

namespace dd {

namespace {

// Finds the vehicle's optional parts once in Start, then turns calls from the rest of the game
// into calls on those parts. Part commands sent before Start has filled the references may find
// nothing to act on. Engine pausing and resuming also drive the guide line, the special background
// volume and the vehicle and cannon sounds, and the two methods mirror each other step by step.
constexpr std::string_view kNoCrane = "This vehicle has not crane controls";
constexpr std::string_view kNoFireFighter = "This vehicle has not fire fighter controls";

// Does nothing when the sound controller or its special background source is absent.
void SetSpecialBackgroundVolume(float volume) {
    SoundController* sound = SoundController::Instance.Get();
    AudioSource* source = sound ? sound->specialBgAudioSource.Get() : nullptr;
    if (source) source->volume = volume;
}

}  // namespace

// The search is case-sensitive and goes by id order, not by position in the name: "TaxiBus" gives
// 4 for Bus, because Bus is tried before Taxi at 8.
int VehicleControl::VehicleIdOf(std::string_view objectName) {
    // The first kind contained wins, so "FireFighterTruck" is a Truck.
    for (size_t id = 0; id < VehicleNames.size(); ++id)
        if (objectName.find(VehicleNames[id]) != std::string_view::npos) return static_cast<int>(id);
    return -1;
}

// Each lookup overwrites whatever the reference held before, with an empty one if the object lacks
// that component. The car controller and the guide line are not looked up and must be assigned
// beforehand.
void VehicleControl::Start() {
    vehicleCustomization = GetComponent<VehicleCustomization>();
    craneControls = GetComponent<CraneControls>();
    fireFighter = GetComponent<FireFighter>();
    taxiControls = GetComponent<TaxiControls>();
    audioSource = GetComponent<AudioSource>();
    if (audioSource && SoundSwitch::SoundOn()) audioSource->Play();
}

// Stores the kind read from the object's name as the current vehicle. A name with no known kind
// stores -1, an id for which VehicleCustomization finds no store.
void VehicleControl::SetVehicleId() { PlayerPrefsHandler::currentVehicleNo(VehicleIdOf(gameObject().name)); }

bool VehicleControl::HaveAudioSource() { return static_cast<bool>(audioSource); }

// Flips only the vehicle's own source; the cannon's sound is left as it is.
void VehicleControl::VehicleSoundToggle() {
    if (AudioSource* source = audioSource.Get()) source->mute = !source->mute;
}

// Sets the mute rather than flipping it, so repeated calls are harmless, and takes a fighting
// cannon along.
void VehicleControl::MuteVehicleSound() {
    if (AudioSource* source = audioSource.Get()) source->mute = true;
    MuteFightingCannon(true);
}

// A cannon that is absent or not fighting ignores both muting and unmuting.
void VehicleControl::MuteFightingCannon(bool flag) {
    if (FireFighter* cannon = fireFighter.Get(); cannon && cannon->IsFireFighting()) cannon->MuteAudio(flag);
}

void VehicleControl::StartLifter() {
    if (CraneControls* crane = craneControls.Get()) crane->StartLifting();
    else Log::Write(kNoCrane);
}

void VehicleControl::EndLifter() {
    if (CraneControls* crane = craneControls.Get()) crane->EndLifting();
    else Log::Write(kNoCrane);
}

// This overload starts the cannon from a rotation, the next one from a target object. A literal 0
// fits both overloads, so callers should pass a typed value such as 0.0f or nullptr.
void VehicleControl::StartFireFighter(float startRotation) {
    if (FireFighter* cannon = fireFighter.Get()) cannon->StartFireFighting(startRotation);
    else Log::Write(kNoFireFighter);
}

void VehicleControl::StartFireFighter(GameObject* target) {
    if (FireFighter* cannon = fireFighter.Get()) cannon->StartFireFighting(target);
    else Log::Write(kNoFireFighter);
}

void VehicleControl::EndFireFighter() {
    if (FireFighter* cannon = fireFighter.Get()) cannon->EndFireFighting();
    else Log::Write(kNoFireFighter);
}

// Unlike the lifter commands, this stays silent without a crane, so it can be called on any
// vehicle.
void VehicleControl::Action() {
    if (CraneControls* crane = craneControls.Get()) crane->LiftObject();
}

// Uses StopEngine instead of the toggle, so it needs no matching call. It leaves the vehicle's
// sound and the background volume alone.
void VehicleControl::KillEngine() {
    if (CarController* car = carController.Get()) {
        car->canControl = false;
        car->StopEngine();
    }
    if (GameObject* line = directionalLine.Get()) line->SetActive(false);
}

// Pause and resume toggle the engine rather than set it, so they must come in pairs.
void VehicleControl::PauseEngine() {
    if (CarController* car = carController.Get()) {
        car->canControl = false;
        // A second pause without a resume between them would flip the engine back on while control
        // stays off.
        car->ToggleEngine();
    }
    if (GameObject* line = directionalLine.Get()) line->SetActive(false);
    SetSpecialBackgroundVolume(0.0f);
    // Reads the "Sound" setting at the moment of the pause; with it off, neither the source nor
    // the cannon is touched.
    if (audioSource && SoundSwitch::SoundOn()) {
        audioSource->Stop();
        MuteFightingCannon(true);
    }
}

void VehicleControl::UnPauseEngine() {
    if (CarController* car = carController.Get()) {
        car->canControl = true;
        car->ToggleEngine();
    }
    if (GameObject* line = directionalLine.Get()) line->SetActive(true);
    // Restores a fixed 0.5, not the volume that was set before the pause.
    SetSpecialBackgroundVolume(0.5f);
    if (audioSource && SoundSwitch::SoundOn()) {
        // Starts the source but does not clear its mute flag, so a vehicle silenced by
        // MuteVehicleSound keeps that flag after a resume.
        audioSource->Play();
        MuteFightingCannon(false);
    }
}

void VehicleControl::Describe(TypeRegistry& registry) {
    // The casts choose between the two StartFireFighter overloads. The target version is
    // registered as "StartFireFighterAt", so a name lookup can tell them apart.
    registry.Component<VehicleControl>("VehicleControl")
        .Field("carController", &VehicleControl::carController)
        .Field("vehicleCustomization", &VehicleControl::vehicleCustomization)
        .Field("craneControls", &VehicleControl::craneControls)
        .Field("fireFighter", &VehicleControl::fireFighter)
        .Field("taxiControls", &VehicleControl::taxiControls)
        .Field("directionalLine", &VehicleControl::directionalLine)
        .Field("audioSource", &VehicleControl::audioSource)
        .Method("SetVehicleId", &VehicleControl::SetVehicleId)
        .Method("HaveAudioSource", &VehicleControl::HaveAudioSource)
        .Method("VehicleSoundToggle", &VehicleControl::VehicleSoundToggle)
        .Method("MuteVehicleSound", &VehicleControl::MuteVehicleSound)
        .Method("StartLifter", &VehicleControl::StartLifter)
        .Method("EndLifter", &VehicleControl::EndLifter)
        .Method("StartFireFighter", static_cast<void (VehicleControl::*)(float)>(&VehicleControl::StartFireFighter))
        .Method("StartFireFighterAt",
                static_cast<void (VehicleControl::*)(GameObject*)>(&VehicleControl::StartFireFighter))
        .Method("EndFireFighter", &VehicleControl::EndFireFighter)
        .Method("Action", &VehicleControl::Action)
        .Method("KillEngine", &VehicleControl::KillEngine)
        .Method("PauseEngine", &VehicleControl::PauseEngine)
        .Method("UnPauseEngine", &VehicleControl::UnPauseEngine);
}

}  // namespace dd
