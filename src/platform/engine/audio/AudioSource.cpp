// Starting, stopping and steering a source's voice on the current audio device.
#include "platform/engine/audio/AudioSource.h"

#include <algorithm>

#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioDevice.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/TypeRegistry.h"

namespace dd {

// Plays a source's clip through a voice of the current device, which it holds only as a VoiceId.
// Play hands over gain, loop and pitch and keeps copies of them; LateUpdate compares the public
// fields with those copies and calls SetVoice only when one differs. Disabling and destroying both
// end in Stop, which clears the id.
void AudioSource::Describe(TypeRegistry& registry) {
    registry.Component<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("loop", &AudioSource::loop)
        .Field("mute", &AudioSource::mute)
        .Field("pitch", &AudioSource::pitch)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Write("audio: \"" + gameObject().name + "\" is inactive, cannot play");
        return;
    }
    if (!clip) {
        Log::Write("audio: \"" + gameObject().name + "\" has no clip to play");
        return;
    }
    AudioDevice* device = AudioDevice::Current();
    if (!device) return;
    // Stopping first keeps one source to one voice. In the mixer an empty or outdated id matches
    // no voice, so a first play needs no check here.
    device->Stop(_voice);
    _gain = Gain();
    _loop = loop;
    _pitch = Pitch();
    // The mixer gives an empty id when its voices are all busy; isPlaying is then false and
    // LateUpdate leaves the source alone.
    _voice = device->Play(*clip, _gain, _loop, _pitch);
}

void AudioSource::Stop() {
    if (!_voice) return;
    if (AudioDevice* device = AudioDevice::Current()) device->Stop(_voice);
    _voice = {};
}

bool AudioSource::isPlaying() const {
    AudioDevice* device = AudioDevice::Current();
    return _voice && device && device->IsPlaying(_voice);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

// A pitch of 0 plays at 0.1 and one of 9 at 4; the public field keeps what was set.
float AudioSource::Pitch() const { return std::clamp(pitch, 0.1f, 4.0f); }

void AudioSource::LateUpdate() {
    if (!_voice || (Gain() == _gain && loop == _loop && Pitch() == _pitch)) return;
    _gain = Gain();
    _loop = loop;
    _pitch = Pitch();
    if (AudioDevice* device = AudioDevice::Current()) device->SetVoice(_voice, _gain, _loop, _pitch);
}

}  // namespace dd
