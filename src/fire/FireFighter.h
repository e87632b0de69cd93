// FireFighter: the water cannon of a fire truck. Starting fire fighting swaps the HUD's driving controls for the
// joystick and turns the turret base to a heading over a second, or at once toward a target; then the water flows
// and, every frame after the others, the joystick turns the base (no limit) and pitches the nozzle between xMin
// and xMax, rotationSpeed degrees a frame at full deflection. Ending gives the driving controls back and stops the
// water; startFighting stays set, as the aiming step does. The water's sound follows the "Sound" setting while it
// flows. Uses Update (the sound setting), LateUpdate (aiming) and routines (the two starts). Owned by the fire truck's
// root object.
#pragma once

#include "common/SoundSwitch.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/EventHook.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/object/Routine.h"

namespace dd {

class AudioSource;
class ParticleSystem;
class TypeRegistry;

class FireFighter : public Behaviour {
public:
    bool startFighting = false;  // the water flows and the joystick aims
    float rotationSpeed = 1.0f;  // degrees per frame at full deflection
    float xMin = 0.0f;           // nozzle pitch limits, degrees in -180..180
    float xMax = 0.0f;
    float yMin = 0.0f;  // start heading - 30 and + 30 once started with a heading; nothing limits the base by them
    float yMax = 0.0f;
    Ref<ParticleSystem> waterEffect;
    Ref<GameObject> baseTransform;  // the turret base: turns about its own up axis
    Ref<GameObject> pumpTransform;  // the nozzle: pitches about its own x axis
    Ref<AudioSource> audioSource;   // the water sound
    EventHook onFireFightingStart;

    void Update() override;
    void LateUpdate() override;

    void StartFireFighting(float startRotation);
    void StartFireFighting(GameObject* target);
    void EndFireFighting();
    bool IsFireFighting() { return startFighting; }
    void MuteAudio(bool flag);

    static void Describe(TypeRegistry& registry);

private:
    Routine TurnToHeadingAndStart(float startRotation);
    Routine AimAtTargetAndStart(Ref<GameObject> target);
    void StartWater();

    SoundSwitch _waterSwitch;
};

}  // namespace dd
