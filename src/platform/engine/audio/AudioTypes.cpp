// Registration of the audio folder's types.
#include "platform/engine/audio/AudioTypes.h"

#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/audio/AudioSource.h"

namespace dd {

void RegisterAudioTypes(TypeRegistry& registry) {
    AudioClip::Describe(registry);
    AudioSource::Describe(registry);
    AudioListener::Describe(registry);
}

}  // namespace dd
