// What the boom tip touches, told to the driven vehicle's crane.
#include "crane/LifterDetector.h"

#include "crane/CraneControls.h"
#include "crane/DropArea.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/engine/render/MeshRenderer.h"

namespace dd {

namespace {

// What the crane can work with now: a load while the hook is empty, a zone that takes the carried load while it
// holds one. Anything else that passed the filter counts.
bool WorkableNow(const CraneControls& crane, const GameObject& subject) {
    if (subject.tag == "Pickable") return !crane.hasLifted;
    if (subject.tag != "DropArea") return true;
    const DropArea* zone = subject.GetComponent<DropArea>();
    return crane.hasLifted && (!zone || zone->Takes(crane.objectToLift.Get()));
}

}  // namespace

void LifterDetector::OnTriggerEnter(Collider& other) {
    GameObject* subject = Accepted(other);
    if (!subject) return;
    CraneControls* crane = CurrentCrane();
    if (crane && !WorkableNow(*crane, *subject)) return;
    if (crane) {
        if (subject->tag == "DropArea") crane->SetLifterDropArea(subject);
        else if (subject->tag == "Pickable") crane->SetLifterTargetObject(subject);
        crane->SetObjectInDetection(GetComponent<MeshRenderer>());
    }
    onTriggerEnter.Invoke();
}

void LifterDetector::OnTriggerExit(Collider& other) {
    GameObject* subject = Accepted(other);
    if (!subject) return;
    CraneControls* crane = CurrentCrane();
    if (crane && !WorkableNow(*crane, *subject)) return;
    if (crane) crane->SetObjectInNotDetection(GetComponent<MeshRenderer>());
    onTriggerExit.Invoke();
}

void LifterDetector::Describe(TypeRegistry& registry) {
    registry.Component<LifterDetector, TriggerVolume>("LifterDetector");
}

}  // namespace dd
