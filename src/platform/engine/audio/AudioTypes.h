// RegisterAudioTypes: the audio types content can name — AudioClip (data asset with its loader),
// AudioSource and AudioListener. Called once by the program (and the tests) before content loads.
// No state of its own.
#pragma once

namespace dd {

class TypeRegistry;

void RegisterAudioTypes(TypeRegistry& registry);

}  // namespace dd
