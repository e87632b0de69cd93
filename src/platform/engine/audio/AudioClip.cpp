// Loading clips: the JSON description, then WAV decoding through SDL or synthesis.
#include "platform/engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>

#include <SDL.h>

#include "platform/engine/base/Log.h"
#include "platform/engine/object/ContentContext.h"
#include "platform/engine/object/Resources.h"
#include "platform/engine/object/TypeRegistry.h"

namespace dd {
namespace {

constexpr float TwoPi = 2.0f * std::numbers::pi_v<float>;

float Sine(float hz, float t) { return std::sin(TwoPi * hz * t); }

// Rises over `attack` seconds so a note starts without a click.
float Attack(float t, float attack) { return std::min(1.0f, t / attack); }

// A bell note struck `since` seconds ago: a few partials dying away over about `ring` seconds (silent before it).
float Bell(float hz, float since, float ring) {
    if (since < 0.0f) return 0.0f;
    return (Sine(hz, since) + 0.5f * Sine(2.0f * hz, since) + 0.25f * Sine(3.0f * hz, since)) *
           std::exp(-4.0f * since / ring) * Attack(since, 0.005f);
}

// Bells struck one after another an eighth of `length` apart at `hz` times each of `notes`, the last ringing on.
template <size_t N>
float Bells(const float (&notes)[N], float hz, float t, float length) {
    const float step = length / 8.0f;
    float s = 0.0f;
    for (size_t k = 0; k < N; ++k)
        s += Bell(hz * notes[k], t - static_cast<float>(k) * step, k + 1 < N ? 2.0f * step : length);
    return s;
}

// A frequency with a whole number of cycles in `length`, so a looping clip has no seam.
float LoopFrequency(float hz, float length) { return std::max(1.0f, std::round(hz * length)) / length; }

}  // namespace

std::unique_ptr<Asset> AudioClip::Load(const std::filesystem::path& file, ContentContext* from) {
    const std::string path = file.lexically_relative(Resources::Root()).replace_extension().generic_string();
    const TypeInfo* type = TypeSlot<AudioClip>::info;
    if (!type) {
        Log::Write("audio: AudioClip is not registered, cannot load \"" + path + "\"");
        return nullptr;
    }
    std::unique_ptr<Asset> asset = Resources::ReadDataAsset(*type, path, from);
    if (!asset || !static_cast<AudioClip&>(*asset).Build(path + ".json", from)) return nullptr;
    return asset;
}

void AudioClip::Describe(TypeRegistry& registry) {
    registry.Record<AudioClip>("AudioClip")
        .Field("file", &AudioClip::file)
        .Field("wave", &AudioClip::wave)
        .Field("length", &AudioClip::length, 0.0f, kMaxLength)
        .Field("frequency", &AudioClip::frequency)
        .Field("volume", &AudioClip::volume);
    Resources::AddFileLoader<AudioClip>(".json", &AudioClip::Load);
}

bool AudioClip::Build(std::string_view where, ContentContext* from) {
    samples.clear();
    channels = 1;
    if (!file.empty()) return ReadWav(where, from);
    if (wave == ClipWave::None) {
        ContentContext::Report(from, std::string(where) + ": a clip needs a \"file\" or a \"wave\"");
        return false;
    }
    if (!(length > 0.0f) || !(frequency > 0.0f)) {
        ContentContext::Report(from, std::string(where) + ": \"length\" and \"frequency\" must be positive");
        return false;
    }
    Synthesise();
    return true;
}

bool AudioClip::ReadWav(std::string_view where, ContentContext* from) {
    auto fail = [where, from, this](const std::string& why) {
        ContentContext::Report(from, std::string(where) + ": cannot read \"" + file + "\": " + why);
        return false;
    };
    const auto resolved = Resources::Resolve(file, "");
    if (!resolved) return fail("refused path");
    SDL_AudioSpec wav;
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(resolved->string().c_str(), &wav, &data, &bytes)) return fail(SDL_GetError());
    const double seconds = static_cast<double>(bytes) / (std::max(1, SDL_AUDIO_BITSIZE(wav.format) / 8) *
                                                         std::max<int>(1, wav.channels) * std::max(1, wav.freq));
    if (seconds > kMaxLength) {
        SDL_FreeWAV(data);
        return fail("longer than " + std::to_string(static_cast<int>(kMaxLength)) + " s");
    }
    channels = wav.channels >= 2 ? 2 : 1;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_F32SYS, static_cast<Uint8>(channels),
                          SampleRate) < 0) {
        SDL_FreeWAV(data);
        return fail(SDL_GetError());
    }
    std::vector<Uint8> buffer(static_cast<size_t>(bytes) * std::max(1, cvt.len_mult));
    std::memcpy(buffer.data(), data, bytes);
    SDL_FreeWAV(data);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(bytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) return fail(SDL_GetError());
    const int converted = cvt.needed ? cvt.len_cvt : cvt.len;
    samples.resize(static_cast<size_t>(converted) / sizeof(float));
    std::memcpy(samples.data(), buffer.data(), samples.size() * sizeof(float));
    samples.resize(samples.size() - samples.size() % static_cast<size_t>(channels));
    return true;
}

void AudioClip::Synthesise() {
    const int count = static_cast<int>(std::lround(static_cast<double>(length) * SampleRate));
    samples.assign(static_cast<size_t>(count), 0.0f);
    uint32_t noise = 0x2545F491u;  // a fixed seed: the game's random sequence stays untouched
    // The next sample of white noise, -1..1.
    auto White = [&noise] {
        noise = noise * 1664525u + 1013904223u;
        return static_cast<float>(noise >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
    };
    float filtered = 0.0f;
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / SampleRate;
        float s = 0.0f;
        switch (wave) {
            case ClipWave::None:
                break;
            case ClipWave::Click:  // a short tick that dies away within its length
                s = Sine(frequency, t) * std::exp(-8.0f * t / length) * Attack(t, 0.001f);
                break;
            case ClipWave::Chime:  // a bell: a few partials with a slow decay
                s = Bell(frequency, t, length);
                break;
            case ClipWave::Jingle: {  // bells rising through a major chord to the octave, the last one ringing on
                static constexpr float rising[4] = {1.0f, 1.25f, 1.5f, 2.0f};
                s = Bells(rising, frequency, t, length);
                break;
            }
            case ClipWave::Fall: {  // bells falling a minor third and a fourth more, the last one ringing on
                static constexpr float falling[3] = {1.0f, 5.0f / 6.0f, 5.0f / 8.0f};
                s = Bells(falling, frequency, t, length);
                break;
            }
            case ClipWave::Coin: {  // two quick bright notes, the second a fourth above the first
                const float gap = std::min(0.07f, length / 3.0f);
                s = Bell(frequency, t, 2.0f * gap) + Bell(frequency * 4.0f / 3.0f, t - gap, length - gap);
                break;
            }
            case ClipWave::Beep: {  // a tone for the first half, silence for the second, so a loop pulses
                const float half = length * 0.5f;
                if (t < half) s = Sine(frequency, t) * Attack(t, 0.005f) * Attack(half - t, 0.005f);
                break;
            }
            case ClipWave::Hum: {  // a buzzing engine: harmonics of the firing rate, gently throbbing
                // Many slowly falling harmonics, so the buzz reaches the few hundred hertz a phone's speaker plays.
                // Each harmonic from the two below it (sin kx = 2 cos x sin (k-1)x - sin (k-2)x): two sines a
                // sample instead of sixteen, so a long clip builds quickly.
                const float phase = TwoPi * LoopFrequency(frequency, length) * t;
                const float twiceCos = 2.0f * std::cos(phase);
                float below = 0.0f, harmonic = std::sin(phase);
                for (int k = 1; k <= 16; ++k) {
                    s += harmonic / std::sqrt(static_cast<float>(k));
                    const float next = twiceCos * harmonic - below;
                    below = harmonic;
                    harmonic = next;
                }
                s *= 0.8f + 0.2f * Sine(LoopFrequency(2.0f, length), t);
                break;
            }
            case ClipWave::Water: {  // rushing water: low-passed noise
                const float white = White();
                filtered += 0.15f * (white - filtered);
                s = filtered * (0.85f + 0.15f * Sine(LoopFrequency(1.5f, length), t));
                break;
            }
            case ClipWave::Crash: {  // a bang: a thump under a burst of noise that darkens as it dies away
                const float white = White();
                filtered += (0.9f - 0.8f * t / length) * (white - filtered);
                s = (filtered + 1.5f * Sine(frequency, t) * std::exp(-10.0f * t / length)) *
                    std::exp(-5.0f * t / length) * Attack(t, 0.002f);
                break;
            }
            case ClipWave::Squeal: {  // tyres scrubbing: a rough note wavering by 3% over hiss, seamless as a loop
                const float white = White();
                filtered += 0.3f * (white - filtered);
                const float base = LoopFrequency(frequency, length);
                const float waver = LoopFrequency(7.0f, length);
                // Cycles of a note whose frequency swings 3% either way `waver` times a second: whole ones per loop.
                const float cycles = base * t + base * 0.03f * (1.0f - std::cos(TwoPi * waver * t)) / (TwoPi * waver);
                const float note = std::sin(TwoPi * cycles) + 0.4f * std::sin(2.0f * TwoPi * cycles) +
                                   0.2f * std::sin(3.0f * TwoPi * cycles);
                const float flutter = 0.8f + 0.2f * Sine(LoopFrequency(11.0f, length), t);
                s = (note + 0.5f * (white - filtered)) * flutter;
                break;
            }
            case ClipWave::Motor: {  // a geared motor: a whine and its overtones, its gears grinding a dozen times a
                                     // second
                const float white = White();
                filtered += 0.05f * (white - filtered);
                const float whine = LoopFrequency(frequency, length);
                const float grind = 0.75f + 0.25f * Sine(LoopFrequency(12.0f, length), t);
                s = (Sine(whine, t) + 0.5f * Sine(2.0f * whine, t) + 0.25f * Sine(3.0f * whine, t)) * grind +
                    2.0f * filtered;
                break;
            }
            case ClipWave::Music: {  // four bars of arpeggiated chords (I V vi IV) over a soft bass
                static constexpr float roots[4] = {1.0f, 1.5f, 5.0f / 3.0f, 4.0f / 3.0f};
                static constexpr float thirds[4] = {1.25f, 1.25f, 1.2f, 1.25f};
                static constexpr int pattern[8] = {0, 1, 2, 3, 2, 1, 0, 1};
                const float step = length / 32.0f;
                const int index = std::min(31, static_cast<int>(t / step));
                const int bar = index / 8;
                const float notes[4] = {1.0f, thirds[bar], 1.5f, 2.0f};
                const float hz = frequency * roots[bar] * notes[pattern[index % 8]];
                const float inNote = t - static_cast<float>(index) * step;
                s = (Sine(hz, t) + 0.3f * Sine(2.0f * hz, t)) * std::exp(-5.0f * inNote / step) *
                    Attack(inNote, 0.003f);
                // Each bar's bass note fades in and out over 10 ms: a tone that changes pitch mid-cycle clicks.
                const float barLength = 8.0f * step;
                const float inBar = t - static_cast<float>(bar) * barLength;
                s += 0.4f * Sine(frequency * roots[bar] * 0.5f, inBar) * Attack(inBar, 0.01f) *
                     Attack(barLength - inBar, 0.01f);
                break;
            }
        }
        samples[static_cast<size_t>(i)] = s;
    }
    // Every wave is scaled so its loudest sample is `volume`.
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    if (peak > 0.0f)
        for (float& s : samples) s *= std::clamp(volume, 0.0f, 1.0f) / peak;
}

}  // namespace dd
