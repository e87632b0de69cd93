// Voice bookkeeping and the sample loop of the audio callback.
#include "platform/engine/audio/AudioMixer.h"

#include <algorithm>
#include <string>

#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/base/Log.h"

namespace dd {

VoiceId AudioMixer::Start(const AudioClip& clip, float gain, bool loop) {
    for (int i = 0; i < VoiceCount; ++i) {
        Voice& v = _voices[static_cast<size_t>(i)];
        if (v.clip) continue;
        v.clip = &clip;
        v.position = 0;
        v.gain = gain;
        v.loop = loop;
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
    if (Voice* v = Find(id)) v->clip = nullptr;
}

void AudioMixer::StopAll() {
    for (Voice& v : _voices) v.clip = nullptr;
}

bool AudioMixer::Playing(VoiceId id) const { return Find(id) != nullptr; }

void AudioMixer::Set(VoiceId id, float gain, bool loop) {
    if (Voice* v = Find(id)) {
        v->gain = gain;
        v->loop = loop;
    }
}

void AudioMixer::Move(Voice& voice, int64_t frames) {
    const int64_t length = voice.clip->frames();
    voice.position += frames;
    if (voice.position < length) return;
    if (voice.loop && length > 0) voice.position %= length;
    else voice.clip = nullptr;
}

void AudioMixer::Mix(float* out, int frames, float masterVolume) {
    std::fill(out, out + static_cast<ptrdiff_t>(frames) * 2, 0.0f);
    for (Voice& v : _voices) {
        int done = 0;
        while (v.clip && done < frames) {
            const AudioClip& clip = *v.clip;
            const int64_t available = clip.frames() - v.position;
            const int n = static_cast<int>(std::min<int64_t>(available, frames - done));
            const float gain = v.gain * masterVolume;
            const float* in = clip.samples.data() + v.position * clip.channels;
            float* to = out + static_cast<ptrdiff_t>(done) * 2;
            if (clip.channels == 1) {
                for (int i = 0; i < n; ++i) {
                    to[2 * i] += in[i] * gain;
                    to[2 * i + 1] += in[i] * gain;
                }
            } else {
                for (int i = 0; i < 2 * n; ++i) to[i] += in[i] * gain;
            }
            done += n;
            Move(v, n);  // frees an empty clip too
        }
    }
    for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void AudioMixer::Advance(int64_t frames) {
    for (Voice& v : _voices)
        if (v.clip) Move(v, frames);
}

}  // namespace dd
