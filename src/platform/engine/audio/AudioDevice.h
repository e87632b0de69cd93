// AudioDevice: where sound goes — the SDL audio device fed by our mixer from SDL's audio callback, or,
// headless or without sound hardware, a silent device whose voices advance with Time's real clock, so
// playback state and timing are the same either way. Every run has one (RunServices opens it).
#pragma once

#include <cstdint>

#include "platform/engine/audio/AudioMixer.h"
#include "platform/engine/base/Current.h"

namespace dd {

class AudioClip;

class AudioDevice {
public:
    // Opens the sound hardware unless `silent`; when it cannot, logs one line and plays silently.
    // The new device is the current one while it lives (every run has one: RunServices opens it).
    explicit AudioDevice(bool silent);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // The current device; null when none is open (outside a run), where sources play nothing.
    static AudioDevice* Current() { return dd::Current<AudioDevice>::Get(); }

    bool silent() const { return _device == 0; }

    // `gain` is the voice's own volume (0..1); the listener's master volume applies on top.
    VoiceId Play(const AudioClip& clip, float gain, bool loop, float pitch);
    void Stop(VoiceId voice);
    bool IsPlaying(VoiceId voice);
    void SetVoice(VoiceId voice, float gain, bool loop, float pitch);

private:
    class Lock;
    static void Callback(void* self, uint8_t* stream, int bytes);
    // Silent device: moves the voices on to Time::realtimeSinceStartupAsDouble.
    void Sync();

    AudioMixer _mixer;
    uint32_t _device = 0;  // SDL_AudioDeviceID; 0 when silent
    int64_t _clock = -1;   // silent: the frame of real time the voices have reached (-1: not started)
    dd::Current<AudioDevice>::Scope _current{*this};
};

}  // namespace dd
