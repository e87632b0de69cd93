// AudioMixer: the voices that are playing (clip, play position, gain, loop, pitch) and the sum of them into
// the device's stereo float buffer. A voice starts at its gain; a change of gain or master volume glides there
// within kGlideFrames instead of stepping (a step in loudness is heard as a click), and a stopped voice fades out
// as quickly (its id no longer plays at once). Mix runs in SDL's audio callback,
// Advance on the silent device's clock; the AudioDevice owns the mixer and locks it against its callback.
#pragma once

#include <array>
#include <cstdint>

namespace dd {

class AudioClip;

struct VoiceId {
    int index = -1;  // -1: no voice
    uint32_t generation = 0;
    explicit operator bool() const { return index >= 0; }
};

class AudioMixer {
public:
    static constexpr int VoiceCount = 32;
    static constexpr int kGlideFrames = 441;  // 10 ms: the time a change of loudness from 0 to 1 takes

    // An empty id (after a log line) when every voice is busy.
    // `pitch` is the playback speed: 2 plays an octave up in half the time.
    VoiceId Start(const AudioClip& clip, float gain, bool loop, float pitch = 1.0f);
    void Stop(VoiceId id);
    void StopAll();
    bool Playing(VoiceId id) const;
    void Set(VoiceId id, float gain, bool loop, float pitch);

    // Adds every voice into `out` (frames * 2 interleaved values, cleared first) and moves them on; with `hold`
    // each voice fades out and then stays where it is (the next mix without it fades it back in from there).
    void Mix(float* out, int frames, float masterVolume, bool hold = false);
    // The sum as heard: unchanged up to 0.9, above that bent smoothly toward full scale, which it never passes
    // (a sum cut off at full scale crackles).
    static float Limit(float sum);
    // Moves every voice on by `frames` without making sound.
    void Advance(int64_t frames);

private:
    struct Voice {
        const AudioClip* clip = nullptr;  // null: free
        double position = 0.0;            // next frame of the clip, between frames at other pitches than 1
        float gain = 1.0f;
        float level = -1.0f;  // gain times master volume heard last; below 0: the first mix starts at it
        bool loop = false;
        float pitch = 1.0f;
        bool fading = false;  // stopped: sounding on only until its level reaches 0
        uint32_t generation = 0;
    };
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    // Moves a voice on; frees it when a clip without loop has ended.
    static void Move(Voice& voice, double frames);
    // The voice's sample of `channel` at its position, between the two nearest frames.
    static float Sample(const Voice& voice, int channel);

    std::array<Voice, VoiceCount> _voices{};
    float _master = -1.0f;  // the master volume of the last mix; below 0 before the first
};

}  // namespace dd
