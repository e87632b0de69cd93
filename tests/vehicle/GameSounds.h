// The global sound player for a test scene: the controller and its three sources (children, so they survive scene
// loads with it) with a short clip for each effect, written into the test's content folder.
#pragma once

#include <filesystem>
#include <string>

#include "support/Program.h"

namespace dd {

// An entry of a scene's object list: "SoundController" with its sources Effects, Music and Reverse.
inline const char* kSoundObjects = R"(
  {"name": "SoundController", "components": [{"type": "SoundController",
    "backgroundMusic": "Audio/Tune", "parkingSound": "Audio/Park", "buySound": "Audio/Buy",
    "soundAudioSource": "Effects", "bgAudioSource": "Music", "specialBgAudioSource": "Reverse"}],
   "children": [{"name": "Effects", "components": [{"type": "AudioSource"}]},
                {"name": "Music", "components": [{"type": "AudioSource", "loop": true}]},
                {"name": "Reverse", "components": [{"type": "AudioSource", "clip": "Audio/Beep", "loop": true}]}]})";

inline void WriteSoundClips(const std::filesystem::path& content) {
    WriteFile(content, "Audio/Tune.json", R"({"type": "AudioClip", "wave": "music", "length": 2.0})");
    WriteFile(content, "Audio/Park.json", R"({"type": "AudioClip", "wave": "chime", "length": 0.5})");
    WriteFile(content, "Audio/Buy.json", R"({"type": "AudioClip", "wave": "click", "length": 0.2})");
    WriteFile(content, "Audio/Beep.json", R"({"type": "AudioClip", "wave": "beep", "length": 0.8})");
    WriteFile(content, "Audio/Squeal.json", R"({"type": "AudioClip", "wave": "squeal", "length": 0.5})");
    WriteFile(content, "Audio/Crash.json", R"({"type": "AudioClip", "wave": "crash", "length": 0.5})");
    WriteFile(content, "Audio/Hum.json", R"({"type": "AudioClip", "wave": "hum", "length": 1.0, "frequency": 38})");
}

}  // namespace dd
