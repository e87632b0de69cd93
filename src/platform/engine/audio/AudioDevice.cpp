// Opening the SDL audio device, its callback, and the silent device's clock.
#include "platform/engine/audio/AudioDevice.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <string>

#include <SDL.h>

#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/audio/WavRecorder.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/base/Time.h"
#include "platform/engine/object/World.h"

namespace dd {
namespace {

#if defined(__linux__) && !defined(__ANDROID__)
// Whether the kernel knows a sound card: without one, opening ALSA only prints its configuration errors.
bool HasSoundCard() {
    std::ifstream cards("/proc/asound/cards");
    std::string first;
    return std::getline(cards, first) && first.find("no soundcards") == std::string::npos;
}
#endif

// A sound server plays without a card of its own; ALSA is tried only where there is a card. The player's
// SDL_AUDIODRIVER wins over this hint.
void ChooseDriver() {
#if defined(__linux__) && !defined(__ANDROID__)
    if (!HasSoundCard()) SDL_SetHint(SDL_HINT_AUDIODRIVER, "pipewire,pulseaudio");
#endif
}

}  // namespace

// Keeps the callback out while the main thread changes voices (nothing to lock when silent).
class AudioDevice::Lock {
public:
    explicit Lock(AudioDevice& device) : _device(device._device) {
        if (_device) SDL_LockAudioDevice(_device);
    }
    ~Lock() {
        if (_device) SDL_UnlockAudioDevice(_device);
    }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    SDL_AudioDeviceID _device;
};

AudioDevice::AudioDevice(bool silent, const std::filesystem::path& recording) {
    if (!recording.empty()) {
        _recorder = std::make_unique<WavRecorder>(recording);
        if (!_recorder->ok()) Log::Write("audio: cannot write the recording \"" + recording.string() + "\"");
        _clock = 0;  // the recording starts with the run's clock
        return;
    }
    if (silent) return;
    ChooseDriver();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Write(std::string("audio: no sound device (") + SDL_GetError() + "), playing silently");
        return;
    }
    SDL_AudioSpec want{};
    want.freq = AudioClip::SampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;  // about 23 ms: short enough for button clicks
    want.callback = &AudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    _device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);  // SDL converts to what the hardware takes
    if (_device == 0) {
        Log::Write(std::string("audio: no sound device (") + SDL_GetError() + "), playing silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    SDL_PauseAudioDevice(_device, 0);
}

AudioDevice::~AudioDevice() {
    Sync();  // a recording ends where the run's clock stopped
    if (_device) {
        SDL_CloseAudioDevice(_device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void AudioDevice::Callback(void* self, uint8_t* stream, int bytes) {
    auto* device = static_cast<AudioDevice*>(self);
    device->_mixer.Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)),
                       AudioListener::volume(), device->_held.load(std::memory_order_relaxed));
}

void AudioDevice::Sync() {
    // In the background (the phone showed another app, a full-screen ad) nothing is heard and the voices hold.
    const World* world = World::CurrentOrNull();
    const bool paused = world && world->applicationPaused();
    _held.store(paused, std::memory_order_relaxed);
    if (_device) return;  // the hardware moves the voices itself
    const auto now = static_cast<int64_t>(std::llround(Time::realtimeSinceStartupAsDouble * AudioClip::SampleRate));
    // A new world starts its clock at 0 again: continue from there.
    if (_clock >= 0 && now > _clock) {
        if (_recorder) Record(now - _clock);
        else if (!paused) _mixer.Advance(now - _clock);
    }
    _clock = now;
}

void AudioDevice::Record(int64_t frames) {
    constexpr int kChunk = 1024;
    float buffer[2 * kChunk];
    for (int64_t done = 0; done < frames; done += kChunk) {
        const int count = static_cast<int>(std::min<int64_t>(kChunk, frames - done));
        _mixer.Mix(buffer, count, AudioListener::volume(), _held.load(std::memory_order_relaxed));
        _recorder->Write(buffer, count);
    }
}

VoiceId AudioDevice::Play(const AudioClip& clip, float gain, bool loop, float pitch) {
    Lock lock(*this);
    Sync();
    return _mixer.Start(clip, gain, loop, pitch);
}

void AudioDevice::Stop(VoiceId voice) {
    Lock lock(*this);
    Sync();  // heard until now
    _mixer.Stop(voice);
}

bool AudioDevice::IsPlaying(VoiceId voice) {
    Lock lock(*this);
    Sync();
    return _mixer.Playing(voice);
}

void AudioDevice::SetVoice(VoiceId voice, float gain, bool loop, float pitch) {
    Lock lock(*this);
    Sync();
    _mixer.Set(voice, gain, loop, pitch);
}

}  // namespace dd
