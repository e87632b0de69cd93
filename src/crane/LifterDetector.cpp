// What the boom tip touches, told to the driven vehicle's crane.
#include "crane/LifterDetector.h"

#include "crane/CraneControls.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/engine/render/MeshRenderer.h"

namespace dd {

void LifterDetector::OnTriggerEnter(Collider& other) {
    GameObject& subject = TriggerSubject(other);
    if (!PassesTriggerFilter(subject, tagsToDetect, layerToDetect)) return;
    if (CraneControls* crane = CurrentCrane()) {
        if (subject.tag == "DropArea") crane->SetLifterDropArea(&subject);
        else if (subject.tag == "Pickable") crane->SetLifterTargetObject(&subject);
        crane->SetObjectInDetection(GetComponent<MeshRenderer>());
    }
    onTriggerEnter.Invoke();
}

void LifterDetector::OnTriggerExit(Collider& other) {
    if (!PassesTriggerFilter(TriggerSubject(other), tagsToDetect, layerToDetect)) return;
    if (CraneControls* crane = CurrentCrane()) crane->SetObjectInNotDetection(GetComponent<MeshRenderer>());
    onTriggerExit.Invoke();
}

void LifterDetector::Describe(TypeRegistry& registry) {
    registry.Component<LifterDetector>("LifterDetector")
        .Field("tagsToDetect", &LifterDetector::tagsToDetect)
        .Field("layerToDetect", &LifterDetector::layerToDetect)
        .Field("onTriggerEnter", &LifterDetector::onTriggerEnter)
        .Field("onTriggerExit", &LifterDetector::onTriggerExit);
}

}  // namespace dd
