// The winch and slew sounds, from how fast the hook block and the turntable moved since the last frame.
#include "crane/CraneSound.h"

#include <algorithm>

#include "common/SoundSwell.h"
#include "common/SoundSwitch.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/base/Time.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/object/TypeRegistry.h"

namespace dd {

namespace {

// Seconds a crane sound takes to swell to most of its volume, or to die away: long enough to bridge frames in which
// no physics step turned the turntable.
constexpr float kSwell = 0.08f;
// Below this share of its full speed a part counts as still.
constexpr float kStill = 0.02f;

}  // namespace

void CraneSound::Awake() {
    if (hook) _hookAt = hook->transform().localPosition();
    if (turntable) _turntableAt = turntable->transform().localRotation();
}

void CraneSound::Sound(AudioSource* source, float share, float volume, bool soundOn) const {
    if (!source) return;
    if (const AudioSource* vehicle = vehicleSound.Get()) source->mute = vehicle->mute;
    const float moving = share < kStill ? 0.0f : std::min(share, 1.0f);
    SwellSound(*source, moving > 0.0f ? volume * (0.4f + 0.6f * moving) : 0.0f, soundOn, kSwell);
    source->pitch = 0.85f + 0.3f * moving;
}

void CraneSound::LateUpdate() {
    const float dt = Time::deltaTime;
    if (dt <= 0.0f) return;
    const bool soundOn = SoundSwitch::SoundOn();
    if (hook) {
        const glm::vec3 at = hook->transform().localPosition();
        Sound(winchSource.Get(), glm::distance(at, _hookAt) / dt / winchFullSpeed, winchVolume, soundOn);
        _hookAt = at;
    }
    if (turntable) {
        const glm::quat at = turntable->transform().localRotation();
        const float degrees = glm::degrees(glm::angle(at * glm::inverse(_turntableAt)));
        Sound(slewSource.Get(), std::min(degrees, 360.0f - degrees) / dt / slewFullSpeed, slewVolume, soundOn);
        _turntableAt = at;
    }
}

void CraneSound::Describe(TypeRegistry& registry) {
    registry.Component<CraneSound>("CraneSound")
        .Field("hook", &CraneSound::hook)
        .Field("turntable", &CraneSound::turntable)
        .Field("winchSource", &CraneSound::winchSource)
        .Field("slewSource", &CraneSound::slewSource)
        .Field("vehicleSound", &CraneSound::vehicleSound)
        .Field("winchVolume", &CraneSound::winchVolume)
        .Field("slewVolume", &CraneSound::slewVolume)
        .Field("winchFullSpeed", &CraneSound::winchFullSpeed)
        .Field("slewFullSpeed", &CraneSound::slewFullSpeed);
}

}  // namespace dd
