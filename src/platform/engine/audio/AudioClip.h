// AudioClip: a sound asset, "Audio/Click" read from content/Audio/Click.json: either a WAV file of the
// content folder ("file") or a sound synthesised once at load from a few parameters ("wave", ...).
// Samples are float at the mixer's rate; the resource cache owns clips for the whole run.
#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/object/Asset.h"
#include "platform/engine/object/CodecFwd.h"

namespace dd {

class ContentContext;
class TypeRegistry;

// What a synthesised clip sounds like (content names in EnumNames below).
enum class ClipWave { None, Click, Chime, Beep, Hum, Water, Music, Crash, Squeal, Jingle, Fall, Coin, Motor };

template <>
struct EnumNames<ClipWave> {
    static constexpr std::array<std::string_view, 13> names{"none",  "click", "chime", "beep",   "hum",
                                                            "water", "music", "crash", "squeal", "jingle",
                                                            "fall",  "coin",  "motor"};
};

class AudioClip : public Asset {
public:
    static constexpr int SampleRate = 44100;     // frames per second of every clip and of the mixer
    static constexpr float kMaxLength = 300.0f;  // seconds: a longer clip (50 MB of samples a channel) is refused

    // Content fields.
    std::string file;                // resource path of a WAV file ("Audio/Engine.wav"); wins over `wave`
    ClipWave wave = ClipWave::None;  // synthesised sound when there is no file
    float length = 0.5f;             // seconds, synthesised clips
    // Hz: the pitch (click, chime, beep, squeal), the engine's firing rate (hum), the root note (music, jingle), the
    // first note (fall), the thump under a crash, the first of a coin's two notes, a motor's whine
    float frequency = 440.0f;
    float volume = 0.5f;  // peak amplitude 0..1 of a synthesised clip

    // The sound, filled at load.
    int channels = 1;            // 1 mono or 2 interleaved stereo
    std::vector<float> samples;  // frames * channels values in -1..1

    int frames() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
    float lengthSeconds() const { return static_cast<float>(frames()) / SampleRate; }

    // Fills `samples` from the fields (synthesis or WAV); false after a problem naming `where`, reported as an
    // error of `from` when given.
    bool Build(std::string_view where, ContentContext* from = nullptr);

    // The resource loader of "<path>.json" clip files.
    static std::unique_ptr<Asset> Load(const std::filesystem::path& file, ContentContext* from);
    // Registers the fields and installs the loader.
    static void Describe(TypeRegistry& registry);

private:
    bool ReadWav(std::string_view where, ContentContext* from);
    void Synthesise();
};

}  // namespace dd
