// The sound controller's tree as the splash scene carries it (three sources before the controller, so they
// are active when it wakes) and the short synthesised clips it plays, of known lengths.
// Shared by the sound controller's and the settings panel's tests.
#pragma once

#include <filesystem>
#include <string>

#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/object/Resources.h"
#include "support/Program.h"

namespace dd {

// Lengths in seconds; the effects are long enough to be caught playing a few frames later.
inline void WriteSoundClips(const std::filesystem::path& content) {
    const auto clip = [&](const char* name, const char* wave, double length) {
        WriteFile(content, std::string("Audio/") + name + ".json",
                  std::string(R"({"type": "AudioClip", "wave": ")") + wave + R"(", "length": )" +
                      std::to_string(length) + "}");
    };
    clip("Click", "click", 0.05);
    clip("Music", "music", 2.0);
    clip("Complete", "chime", 1.0);
    clip("Over", "chime", 1.0);
    clip("Parking", "chime", 0.6);
    clip("Buy", "chime", 0.3);
    clip("Beep", "beep", 0.5);
}

// A clip written by WriteSoundClips ("Click").
inline AudioClip* SoundClip(const std::string& name) { return Resources::LoadAsset<AudioClip>("Audio/" + name); }

// One controller tree named `root`.
inline std::string SoundTree(const std::string& root) {
    return R"({"name": ")" + root + R"(", "children": [
        {"name": "Effects", "components": [{"type": "AudioSource"}]},
        {"name": "Music", "components": [{"type": "AudioSource", "loop": true}]},
        {"name": "Reverse", "components": [{"type": "AudioSource", "clip": "Audio/Beep"}]},
        {"name": "Controller", "components": [{"type": "SoundController",
            "btnClickSound": "Audio/Click", "backgroundMusic": "Audio/Music",
            "gameCompleteSound": "Audio/Complete", "gameOverSound": "Audio/Over",
            "parkingSound": "Audio/Parking", "buySound": "Audio/Buy",
            "soundAudioSource": "Effects", "bgAudioSource": "Music", "specialBgAudioSource": "Reverse"}]}]})";
}

}  // namespace dd
