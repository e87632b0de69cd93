// A crossing's lights and the pedestrians it lets walk.
#include "missions/CrossWalkPoint.h"

#include "missions/Character.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/object/TypeRegistry.h"

namespace dd {

// Runs a crossing as a small cycle: red lights at once, pedestrians released by a delayed call,
// then green lights on request. _crossingOpen is the state others read through crossingOpen(), and
// it turns true with the release, not with the red light.
void CrossWalkPoint::TurnOnRedLights() {
    PlayOnLights("RedLight");
    Invoke(&CrossWalkPoint::StartCharactersMovement, kWalkDelay);
}

// Also registered by name, so a hook can release the pedestrians without the lights or the delay.
void CrossWalkPoint::StartCharactersMovement() {
    _crossingOpen = true;
    for (const Ref<Character>& character : characters)
        if (Character* walker = character.Get()) walker->AllowMovement(true);
}

// Closes the crossing but leaves allowMovement alone, so pedestrians already sent walk on.
void CrossWalkPoint::TurnOnGreenLights() {
    _crossingOpen = false;
    PlayOnLights("GreenLight");
}

void CrossWalkPoint::PlayOnLights(const char* state) {
    for (const Ref<Transform>& light : trafficLights)
        if (light)
            if (Animator* animator = light->gameObject().GetComponent<Animator>()) animator->Play(state);
}

void CrossWalkPoint::Describe(TypeRegistry& registry) {
    registry.Component<CrossWalkPoint>("CrossWalkPoint")
        .Field("characters", &CrossWalkPoint::characters)
        .Field("trafficLights", &CrossWalkPoint::trafficLights)
        .Field("_crossingOpen", &CrossWalkPoint::_crossingOpen)
        .Method("TurnOnRedLights", &CrossWalkPoint::TurnOnRedLights)
        .Method("StartCharactersMovement", &CrossWalkPoint::StartCharactersMovement)
        .Method("TurnOnGreenLights", &CrossWalkPoint::TurnOnGreenLights);
}

}  // namespace dd
