// Marker reports of a parking bay and what happens when the vehicle is parked.
#include "missions/Parking.h"

#include <algorithm>
#include <string>

#include <glm/geometric.hpp>

#include "common/SoundController.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/vehiclekit/VehicleSceneManager.h"

namespace dd {

namespace {

// Turns the reports of a bay's markers into one parked moment. Trig and NonTrig keep isTriggered
// up to date by marker index, and the report that fills the last free marker either finishes the
// parking at once or sets _waiting, which Update checks each frame until the vehicle stands still.
// The list's length comes from content and is never changed here, so an index outside it, or any
// index with an empty list, is logged and ignored.
bool InRange(const std::vector<bool>& markers, int index, const std::string& bay) {
    if (index >= 0 && index < static_cast<int>(markers.size())) return true;
    Log::Write("parking: \"" + bay + "\" has no marker " + std::to_string(index));
    return false;
}

}  // namespace

void Parking::Trig(int index) {
    if (!InRange(isTriggered, index, gameObject().name)) return;
    isTriggered[index] = true;
    // With three of four markers occupied nothing more happens; the fourth report gets past this
    // line.
    if (!std::all_of(isTriggered.begin(), isTriggered.end(), [](bool occupied) { return occupied; })) return;
    _waiting = !VehicleStill();
    if (!_waiting) OnParked();
}

void Parking::NonTrig(int index) {
    if (!InRange(isTriggered, index, gameObject().name)) return;
    isTriggered[index] = false;
    // Uncovering a single marker cancels the wait, so a vehicle that rolls out of the bay before
    // stopping is not counted as parked.
    _waiting = false;
}

void Parking::Update() {
    if (!_waiting || !VehicleStill()) return;
    // Cleared before OnParked runs, so one wait finishes once and whatever the hook sets off
    // already sees the wait as over.
    _waiting = false;
    OnParked();
}

bool Parking::VehicleStill() const {
    const VehicleSceneManager* scene = VehicleSceneManager::Instance;
    const CarController* car = scene ? scene->activePlayerVehicle.Get() : nullptr;
    const Rigidbody* body = car ? car->rigidbody() : nullptr;
    // With no scene manager, active vehicle or body there is no speed to wait for, so the bay
    // counts as parked as soon as its markers are full.
    if (!body) return true;
    const glm::vec3 velocity = body->velocity();  // the springs' settling up and down is not driving
    // Metres per second become km/h: a velocity of (0.3, 1.0, 0.4) has a ground speed of 0.5 m/s,
    // or 1.8 km/h, which is below the default 2.
    return glm::length(glm::vec2(velocity.x, velocity.z)) * 3.6f < stillSpeed;
}

void Parking::OnParked() {
    if (SoundController* sound = SoundController::Instance.Get()) sound->PlayParkingSound();
    if (GameObject* marker = endingPoint.Get()) marker->SetActive(false);
    if (GameObject* particles = victoryParticles.Get()) particles->SetActive(true);
    // The hook runs last, after the marker is hidden and the particles are on, so its listeners
    // find the bay in its finished look.
    onParked.Invoke();
}

void Parking::Describe(TypeRegistry& registry) {
    registry.Component<Parking>("Parking")
        .Field("isTriggered", &Parking::isTriggered)
        .Field("endingPoint", &Parking::endingPoint)
        .Field("victoryParticles", &Parking::victoryParticles)
        .Field("onParked", &Parking::onParked)
        .Field("stillSpeed", &Parking::stillSpeed)
        .Method("Trig", &Parking::Trig)
        .Method("NonTrig", &Parking::NonTrig)
        .Method("OnParked", &Parking::OnParked);
}

}  // namespace dd
