// The master volume, shared with the audio thread.
#include "platform/engine/audio/AudioListener.h"

#include <algorithm>
#include <atomic>

#include "platform/engine/object/TypeRegistry.h"

namespace dd {
namespace {

std::atomic<float> gVolume{1.0f};

}  // namespace

void AudioListener::Describe(TypeRegistry& registry) { registry.Component<AudioListener>("AudioListener"); }

float AudioListener::volume() { return gVolume.load(std::memory_order_relaxed); }

void AudioListener::SetVolume(float value) {
    gVolume.store(value > 0.0f ? std::min(value, 1.0f) : 0.0f, std::memory_order_relaxed);  // NaN reads as 0
}

}  // namespace dd
