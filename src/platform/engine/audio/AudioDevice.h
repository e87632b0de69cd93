// AudioDevice: where sound goes — the SDL audio device fed by our mixer from SDL's audio callback, or,
// headless or without sound hardware, a silent device whose voices advance with Time's real clock, so
// playback state and timing are the same either way. A silent device may record: it then mixes the voices
// on that clock into a WAV file as they advance (a frame's changes are heard from that frame's time on). While the
// world's application is paused (in the background) the voices fade out and wait, on either device.
// Every run has one (RunServices opens it).
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/engine/audio/AudioMixer.h"
#include "platform/engine/base/Current.h"

namespace dd {

class AudioClip;
class WavRecorder;

class AudioDevice {
public:
    // Opens the sound hardware unless `silent` or `recording` names a file; when it cannot, logs one line and
    // plays silently. With `recording`, the sound is written there instead of played (a line is logged when
    // the file cannot be written). The new device is the current one while it lives.
    explicit AudioDevice(bool silent, const std::filesystem::path& recording = {});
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
    // A silent device's voices moved on to now (recorded, when recording); the hardware's move themselves.
    void Sync();

private:
    class Lock;
    static void Callback(void* self, uint8_t* stream, int bytes);
    void Record(int64_t frames);  // `frames` of the mix into the recording

    AudioMixer _mixer;
    uint32_t _device = 0;            // SDL_AudioDeviceID; 0 when silent
    std::atomic<bool> _held{false};  // the application is paused: the voices fade out and wait (read by the callback)
    int64_t _clock = -1;             // silent: the frame of real time the voices have reached (-1: not started)
    std::unique_ptr<WavRecorder> _recorder;  // silent and recording
    dd::Current<AudioDevice>::Scope _current{*this};
};

}  // namespace dd
