// What the boom tip touches, told to the driven vehicle's crane.
#include "vehicle/LifterDetector.h"

#include <algorithm>

#include "missions/SimpleTrigger.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/engine/render/MeshRenderer.h"
#include "vehicle/CraneControls.h"

namespace dd {

// Filters what the trigger volume meets by tag and layer, then passes accepted objects to the
// current crane and fires the matching hook. Entering and leaving apply the same filter to the
// subject that TriggerSubject gives for the collider. An object must pass both tests, so an empty
// tag list accepts nothing.
bool LifterDetector::Accepts(const GameObject& object) const {
    const bool tagged = std::find(tagsToDetect.begin(), tagsToDetect.end(), object.tag) != tagsToDetect.end();
    return tagged && SimpleTrigger::IsInLayerMask(object, layerToDetect);
}

void LifterDetector::OnTriggerEnter(Collider& other) {
    GameObject& subject = TriggerSubject(other);
    if (!Accepts(subject)) return;
    if (CraneControls* crane = CurrentCrane()) {
        // These tags have an effect only if tagsToDetect lists them too. Another accepted tag
        // still reports detection but sets neither target nor drop area.
        if (subject.tag == "DropArea") crane->SetLifterDropArea(&subject);
        else if (subject.tag == "Pickable") crane->SetLifterTargetObject(&subject);
        crane->SetObjectInDetection(GetComponent<MeshRenderer>());
    }
    // Fires for each accepted object, even when there is no current crane.
    onTriggerEnter.Invoke();
}

// Hands the crane only this object's renderer; the target or drop area given on entering is not
// withdrawn here.
void LifterDetector::OnTriggerExit(Collider& other) {
    if (!Accepts(TriggerSubject(other))) return;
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
