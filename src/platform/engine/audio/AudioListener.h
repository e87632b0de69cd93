// AudioListener: the ear of the scene (one, on the camera) and the master volume of all sound.
// The master volume is class-level, starts at 1 in every run and is not stored; the audio
// callback reads it from its own thread. No callbacks; owned by its object.
#pragma once

#include "platform/engine/object/Behaviour.h"

namespace dd {

class TypeRegistry;

class AudioListener : public Behaviour {
public:
    static float volume();               // 0..1
    static void SetVolume(float value);  // clamped to 0..1

    static void Describe(TypeRegistry& registry);
};

}  // namespace dd
