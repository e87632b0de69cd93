// CrossWalkPoint: a pedestrian crossing: turns its traffic lights red and half a second later sends its pedestrians
// across; turns the lights green again on request. While its pedestrians are sent and the lights not green again,
// the crossing is open: the road vehicles at its stop lines (StopLine) drive over then too. Uses a delayed call.
// Owned by the crossing's object; the level's hooks call it.
#pragma once

#include <vector>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"

namespace dd {

class Character;
class Transform;
class TypeRegistry;

class CrossWalkPoint : public Behaviour {
public:
    static constexpr float kWalkDelay = 0.5f;  // seconds from red lights to the pedestrians walking

    std::vector<Ref<Character>> characters;     // the crossing's pedestrians
    std::vector<Ref<Transform>> trafficLights;  // each with an Animator of states "RedLight" and "GreenLight"

    void TurnOnRedLights();
    void StartCharactersMovement();
    void TurnOnGreenLights();
    bool crossingOpen() const { return _crossingOpen; }

    static void Describe(TypeRegistry& registry);

private:
    void PlayOnLights(const char* state);

    bool _crossingOpen = false;
};

}  // namespace dd
