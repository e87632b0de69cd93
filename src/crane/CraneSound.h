// CraneSound: what the crane sounds like as it works: the hook's winch whirs while the hook block rises or falls, the
// slew motor growls while the turntable turns, each as loud as the part moves fast (a little higher in pitch too),
// swelling in as it starts and dying away as it stops, silent with the "Sound" setting off and muted with the vehicle's
// own sound. Whatever moves the parts (the joystick, an approach, the animator) is heard alike. Uses Awake (the
// starting pose) and LateUpdate (after every mover of the frame: the parts' motion since the last frame). Owned by the
// crane vehicle's root object.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Ref.h"

namespace dd {

class AudioSource;
class TypeRegistry;

class CraneSound : public Behaviour {
public:
    Ref<GameObject> hook;           // the hook block, raised and lowered by the winch
    Ref<GameObject> turntable;      // turned by the slew motor about its up axis
    Ref<AudioSource> winchSource;   // a looping motor sound
    Ref<AudioSource> slewSource;    // likewise
    Ref<AudioSource> vehicleSound;  // the crane vehicle's own sound: the crane's are muted with it (a level's end)
    float winchVolume = 0.7f;       // the winch's volume with the hook moving at winchFullSpeed or faster
    float slewVolume = 0.7f;        // the slew's with the turntable turning at slewFullSpeed or faster
    float winchFullSpeed = 3.0f;    // metres per second
    float slewFullSpeed = 40.0f;    // degrees per second

    void Awake() override;
    void LateUpdate() override;

    static void Describe(TypeRegistry& registry);

private:
    // Swells `source` with the part's speed as a share of its full speed.
    void Sound(AudioSource* source, float share, float volume, bool soundOn) const;

    glm::vec3 _hookAt{0.0f};                         // the hook block's local position last frame
    glm::quat _turntableAt{1.0f, 0.0f, 0.0f, 0.0f};  // the turntable's local rotation last frame
};

}  // namespace dd
