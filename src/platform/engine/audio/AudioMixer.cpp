// Voice bookkeeping and the sample loop of the audio callback.
#include "platform/engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/base/Log.h"

namespace dd {
namespace {

constexpr float kGlide = 1.0f / AudioMixer::kGlideFrames;  // the most a voice's loudness moves in one frame
constexpr float kKnee = 0.9f;                              // where the limiter starts to bend the sum

}  // namespace

float AudioMixer::Limit(float sum) {
    const float size = std::abs(sum);
    if (size <= kKnee) return sum;
    return std::copysign(kKnee + (1.0f - kKnee) * std::tanh((size - kKnee) / (1.0f - kKnee)), sum);
}

VoiceId AudioMixer::Start(const AudioClip& clip, float gain, bool loop, float pitch) {
    for (int i = 0; i < VoiceCount; ++i) {
        Voice& v = _voices[static_cast<size_t>(i)];
        if (v.clip) continue;
        v.clip = &clip;
        v.position = 0.0;
        v.gain = gain;
        v.level = _master >= 0.0f ? gain * _master : -1.0f;
        v.loop = loop;
        v.pitch = pitch;
        v.fading = false;
        ++v.generation;
        return {i, v.generation};
    }
    Log::Write("audio: all " + std::to_string(VoiceCount) + " voices are busy, \"" + clip.path + "\" not played");
    return {};
}

AudioMixer::Voice* AudioMixer::Find(VoiceId id) {
    if (id.index < 0 || id.index >= VoiceCount) return nullptr;
    Voice& v = _voices[static_cast<size_t>(id.index)];
    return v.clip && v.generation == id.generation ? &v : nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(VoiceId id) const { return const_cast<AudioMixer*>(this)->Find(id); }

void AudioMixer::Stop(VoiceId id) {
    Voice* v = Find(id);
    if (!v) return;
    // Its id is done with at once; the sound fades out over the glide (a sound cut off mid-wave clicks).
    ++v->generation;
    v->gain = 0.0f;
    v->fading = true;
    if (v->level <= 0.0f) v->clip = nullptr;  // never heard or already silent
}

void AudioMixer::StopAll() {
    for (Voice& v : _voices) v.clip = nullptr;
}

bool AudioMixer::Playing(VoiceId id) const { return Find(id) != nullptr; }

void AudioMixer::Set(VoiceId id, float gain, bool loop, float pitch) {
    if (Voice* v = Find(id)) {
        v->gain = gain;
        v->loop = loop;
        v->pitch = pitch;
    }
}

void AudioMixer::Move(Voice& voice, double frames) {
    const auto length = static_cast<double>(voice.clip->frames());
    voice.position += frames;
    if (voice.position < length) return;
    if (voice.loop && length > 0) voice.position = std::fmod(voice.position, length);
    else voice.clip = nullptr;
}

float AudioMixer::Sample(const Voice& voice, int channel) {
    const AudioClip& clip = *voice.clip;
    const auto frame = static_cast<int64_t>(voice.position);
    const int64_t last = clip.frames() - 1;
    const int64_t next = frame < last ? frame + 1 : (voice.loop ? 0 : last);
    const float a = clip.samples[static_cast<size_t>(frame * clip.channels + channel)];
    const float b = clip.samples[static_cast<size_t>(next * clip.channels + channel)];
    return a + (b - a) * static_cast<float>(voice.position - static_cast<double>(frame));
}

void AudioMixer::Mix(float* out, int frames, float masterVolume, bool hold) {
    std::fill(out, out + static_cast<ptrdiff_t>(frames) * 2, 0.0f);
    for (Voice& v : _voices) {
        // Mono goes to both sides; Move frees a voice whose clip has ended. Held, a voice fades out and then waits.
        const float target = hold ? 0.0f : v.gain * masterVolume;
        if (v.level < 0.0f) v.level = target;
        for (int i = 0; v.clip && i < frames && !(hold && v.level <= 0.0f); ++i) {
            v.level += std::clamp(target - v.level, -kGlide, kGlide);
            out[2 * i] += Sample(v, 0) * v.level;
            out[2 * i + 1] += Sample(v, v.clip->channels - 1) * v.level;
            Move(v, v.pitch);
            if (v.fading && v.level <= 0.0f) v.clip = nullptr;
        }
    }
    for (int i = 0; i < frames * 2; ++i) out[i] = Limit(out[i]);
    _master = masterVolume;
}

void AudioMixer::Advance(int64_t frames) {
    for (Voice& v : _voices) {
        if (v.fading) v.clip = nullptr;  // unheard, so already gone
        if (v.clip) Move(v, static_cast<double>(frames) * v.pitch);
    }
}

}  // namespace dd
