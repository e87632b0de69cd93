// Marker reports of a parking bay and what happens when the vehicle is parked.
#include "missions/Parking.h"

#include <algorithm>
#include <string>

#include "common/SoundController.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/object/TypeRegistry.h"

namespace dd {

namespace {

bool InRange(const std::vector<bool>& markers, int index, const std::string& bay) {
    if (index >= 0 && index < static_cast<int>(markers.size())) return true;
    Log::Write("parking: \"" + bay + "\" has no marker " + std::to_string(index));
    return false;
}

}  // namespace

void Parking::Trig(int index) {
    if (!InRange(isTriggered, index, gameObject().name)) return;
    isTriggered[index] = true;
    if (std::all_of(isTriggered.begin(), isTriggered.end(), [](bool occupied) { return occupied; })) OnParked();
}

void Parking::NonTrig(int index) {
    if (!InRange(isTriggered, index, gameObject().name)) return;
    isTriggered[index] = false;
}

void Parking::OnParked() {
    if (SoundController* sound = SoundController::Instance.Get()) sound->PlayParkingSound();
    if (GameObject* marker = endingPoint.Get()) marker->SetActive(false);
    if (GameObject* particles = victoryParticles.Get()) particles->SetActive(true);
    onParked.Invoke();
}

void Parking::Describe(TypeRegistry& registry) {
    registry.Component<Parking>("Parking")
        .Field("isTriggered", &Parking::isTriggered)
        .Field("endingPoint", &Parking::endingPoint)
        .Field("victoryParticles", &Parking::victoryParticles)
        .Field("onParked", &Parking::onParked)
        .Method("Trig", &Parking::Trig)
        .Method("NonTrig", &Parking::NonTrig)
        .Method("OnParked", &Parking::OnParked);
}

}  // namespace dd
