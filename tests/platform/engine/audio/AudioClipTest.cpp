// Clips: synthesised ones have the length and peak their parameters say, WAV files of any common
// format arrive at the mixer's rate with their length kept, and bad clip files give one line naming the file.
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>

#include "SoundMeter.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioTypes.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/object/Resources.h"
#include "platform/engine/object/TypeRegistry.h"
#include "support/Program.h"
#include "support/TempDir.h"

namespace dd {
namespace {

const TypeRegistry& ClipTypes() {
    static TypeRegistry registry = [] {
        TypeRegistry r;
        RegisterAudioTypes(r);
        return r;
    }();
    return registry;
}

// A PCM WAV file of `frames` frames of a quiet square wave.
void WriteWav(const std::filesystem::path& file, int rate, int channels, int bits, int frames) {
    std::vector<uint8_t> data;
    for (int i = 0; i < frames * channels; ++i) {
        const bool high = (i / channels / 50) % 2 == 0;
        if (bits == 8) {
            data.push_back(high ? 160 : 96);
        } else {
            const int16_t v = high ? 8000 : -8000;
            data.push_back(static_cast<uint8_t>(v & 0xff));
            data.push_back(static_cast<uint8_t>((v >> 8) & 0xff));
        }
    }
    auto u32 = [](std::ofstream& out, uint32_t v) {
        for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto u16 = [](std::ofstream& out, uint16_t v) {
        out.put(static_cast<char>(v & 0xff));
        out.put(static_cast<char>(v >> 8));
    };
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    const auto blockAlign = static_cast<uint16_t>(channels * bits / 8);
    out.write("RIFF", 4);
    u32(out, static_cast<uint32_t>(36 + data.size()));
    out.write("WAVEfmt ", 8);
    u32(out, 16);
    u16(out, 1);  // PCM
    u16(out, static_cast<uint16_t>(channels));
    u32(out, static_cast<uint32_t>(rate));
    u32(out, static_cast<uint32_t>(rate) * blockAlign);
    u16(out, blockAlign);
    u16(out, static_cast<uint16_t>(bits));
    out.write("data", 4);
    u32(out, static_cast<uint32_t>(data.size()));
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

class AudioClipTest : public ::testing::Test {
protected:
    AudioClipTest() { Resources::Configure(content.Path(), &ClipTypes()); }
    ~AudioClipTest() override { Resources::Clear(); }

    void Write(const std::string& file, const std::string& text) { WriteFile(content.Path(), file, text); }

    TempDir content;
};

TEST_F(AudioClipTest, SynthesisedClipsHaveTheLengthAndPeakTheirParametersSay) {
    struct Case {
        const char* json;
        float seconds;
        float peak;
    };
    const Case cases[] = {
        {R"({"type": "AudioClip", "wave": "click", "length": 0.05, "frequency": 2000, "volume": 0.6})", 0.05f, 0.6f},
        {R"({"type": "AudioClip", "wave": "chime", "length": 1.2, "frequency": 880})", 1.2f, 0.5f},
        {R"({"type": "AudioClip", "wave": "beep", "length": 0.5, "frequency": 1000, "volume": 0.3})", 0.5f, 0.3f},
        {R"({"type": "AudioClip", "wave": "hum", "length": 1.0, "frequency": 45, "volume": 0.9})", 1.0f, 0.9f},
        {R"({"type": "AudioClip", "wave": "water", "length": 2.0, "volume": 0.4})", 2.0f, 0.4f},
        {R"({"type": "AudioClip", "wave": "music", "length": 8.0, "frequency": 220, "volume": 1.0})", 8.0f, 1.0f},
        {R"({"type": "AudioClip", "wave": "crash", "length": 0.7, "frequency": 55, "volume": 0.8})", 0.7f, 0.8f},
        {R"({"type": "AudioClip", "wave": "squeal", "length": 0.5, "frequency": 1400})", 0.5f, 0.5f},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const std::string path = "Audio/Clip" + std::to_string(n++);
        Write(path + ".json", c.json);
        AudioClip* clip = Resources::LoadAsset<AudioClip>(path);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->channels, 1);
        EXPECT_EQ(clip->frames(), std::lround(c.seconds * AudioClip::SampleRate));
        EXPECT_NEAR(clip->lengthSeconds(), c.seconds, 0.5 / AudioClip::SampleRate);
        float peak = 0.0f;
        for (float s : clip->samples) peak = std::max(peak, std::abs(s));
        EXPECT_NEAR(peak, c.peak, 1e-5f);
    }
}

TEST_F(AudioClipTest, BeepsPulseAndHumsLoopWithoutASeam) {
    Write("Audio/Beep.json", R"({"type": "AudioClip", "wave": "beep", "length": 0.4, "frequency": 1000})");
    Write("Audio/Hum.json", R"({"type": "AudioClip", "wave": "hum", "length": 0.5, "frequency": 47.3})");
    AudioClip* beep = Resources::LoadAsset<AudioClip>("Audio/Beep");
    AudioClip* hum = Resources::LoadAsset<AudioClip>("Audio/Hum");
    ASSERT_NE(beep, nullptr);
    ASSERT_NE(hum, nullptr);
    const size_t half = beep->samples.size() / 2;
    float first = 0.0f, second = 0.0f;
    for (size_t i = 0; i < beep->samples.size(); ++i) (i < half ? first : second) += std::abs(beep->samples[i]);
    EXPECT_GT(first, 1000.0f);
    EXPECT_EQ(second, 0.0f);
    // The step from the last sample back to the first is about as big as the steepest step inside the
    // clip; a hum of 23.65 cycles would jump by a large part of its amplitude there.
    float biggest = 0.0f;
    for (size_t i = 1; i < hum->samples.size(); ++i)
        biggest = std::max(biggest, std::abs(hum->samples[i] - hum->samples[i - 1]));
    EXPECT_LE(std::abs(hum->samples.front() - hum->samples.back()), 1.1f * biggest);
}

// A crash is a bang: loud at once, a faint tail by its end.
TEST_F(AudioClipTest, ACrashDiesAway) {
    Write("Audio/Crash.json", R"({"type": "AudioClip", "wave": "crash", "length": 0.6, "frequency": 55})");
    AudioClip* crash = Resources::LoadAsset<AudioClip>("Audio/Crash");
    ASSERT_NE(crash, nullptr);
    const size_t tenth = crash->samples.size() / 10;
    float first = 0.0f, last = 0.0f;
    for (size_t i = 0; i < tenth; ++i) {
        first += std::abs(crash->samples[i]);
        last += std::abs(crash->samples[crash->samples.size() - 1 - i]);
    }
    EXPECT_GT(first, 20.0f * last);
}

TEST_F(AudioClipTest, WavFilesArriveAtTheMixerRateWithTheirLength) {
    struct Case {
        int rate, channels, bits, frames;
    };
    const Case cases[] = {{44100, 1, 16, 4410}, {22050, 1, 16, 11025}, {48000, 2, 16, 24000}, {11025, 1, 8, 2205}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rate) + " Hz, " + std::to_string(c.channels) + " channels, " +
                     std::to_string(c.bits) + " bits");
        const std::string path = "Audio/Wav" + std::to_string(n++);
        WriteWav(content.Path() / (path + ".wav"), c.rate, c.channels, c.bits, c.frames);
        Write(path + ".json", R"({"type": "AudioClip", "file": ")" + path + R"(.wav"})");
        AudioClip* clip = Resources::LoadAsset<AudioClip>(path);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->channels, c.channels);
        EXPECT_NEAR(clip->lengthSeconds(), static_cast<float>(c.frames) / c.rate, 0.002f);
        float peak = 0.0f;
        for (float s : clip->samples) peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.15f);  // 8000 of 32768, or 32 of 128
        EXPECT_LT(peak, 0.4f);
    }
}

// 45000 s would be 8 GB of samples: the length is refused and the clip keeps its default.
TEST_F(AudioClipTest, AClipLongerThanTheLimitIsReportedAndKeepsItsDefaultLength) {
    Write("Audio/Long.json", R"({"type": "AudioClip", "wave": "hum", "length": 45000})");
    LogCapture log;
    AudioClip* clip = Resources::LoadAsset<AudioClip>("Audio/Long");
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->lengthSeconds(), 0.5f, 0.001f);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"content: Audio/Long.json at /length: must be from 0.0 to 300.0"});
}

TEST_F(AudioClipTest, BadClipFilesLogOneLineAndLoadNothing) {
    struct Case {
        const char* json;
        const char* line;
    };
    const Case cases[] = {
        {R"({"type": "AudioClip"})", "content: Audio/Bad.json: a clip needs a \"file\" or a \"wave\""},
        {R"({"type": "AudioClip", "wave": "beep", "length": 0})",
         "content: Audio/Bad.json: \"length\" and \"frequency\" must be positive"},
        {R"({"type": "AudioClip", "wave": "siren"})", "content: Audio/Bad.json at /wave: unknown value \"siren\""},
        {R"({"type": "AudioClip", "file": "Audio/Missing.wav"})",
         "content: Audio/Bad.json: cannot read \"Audio/Missing.wav\": "},
        {R"({"type": "AudioClip", "file": "../outside.wav"})", "content: refused resource path \"../outside.wav\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Resources::Clear();
        Write("Audio/Bad.json", c.json);
        LogCapture log;
        EXPECT_EQ(Resources::LoadAsset<AudioClip>("Audio/Bad"), nullptr);
        EXPECT_EQ(log.Count(c.line), 1) << (log.Lines().empty() ? "" : log.Lines().front());
    }
}

}  // namespace
}  // namespace dd

namespace dd {
namespace {

// Every shipped clip as it is heard, after a moment of silence: a looping one three times over (two seams), a
// single one and silence after it. A click there is a jump the sound does not mean: the meter hears none after
// a clip's first 5 ms (its onset).
TEST(ShippedClipsTest, NoClipClicksInsideItselfOrWhereItLoops) {
    Resources::Configure(DD_SOURCE_CONTENT, &ClipTypes());
    const std::pair<const char*, bool> clips[] = {
        {"BackgroundMusic", true}, {"ButtonClick", false}, {"Buy", false},          {"Crash", false},
        {"DieselRumble", true},    {"EngineHum", true},    {"GameComplete", false}, {"GameOver", false},
        {"LoaderEngine", true},    {"Parking", false},     {"ReverseBeep", true},   {"Squeal", true},
        {"Water", true},           {"Slew", true},         {"Winch", true},
    };
    for (const auto& [name, loops] : clips) {
        SCOPED_TRACE(name);
        const AudioClip* clip = Resources::LoadAsset<AudioClip>(std::string("Audio/") + name);
        ASSERT_NE(clip, nullptr);
        ASSERT_EQ(clip->channels, 1);
        Recording heard;
        const size_t lead = AudioClip::SampleRate / 20;  // 50 ms
        heard.mono.assign(lead, 0.0f);
        for (int pass = 0; pass < (loops ? 3 : 1); ++pass)
            heard.mono.insert(heard.mono.end(), clip->samples.begin(), clip->samples.end());
        if (!loops) heard.mono.insert(heard.mono.end(), lead, 0.0f);  // a loop ends when stopped, faded by the mixer
        const double onset = 0.05 + 0.005;
        for (double at : SoundMeter(heard).Clicks()) EXPECT_LT(at, onset) << "a click at " << at - 0.05 << " s";
    }
    Resources::Clear();
}

}  // namespace
}  // namespace dd

namespace dd {
namespace {

// A squeal is a note that wavers a little all through its loop, not one that slides further and further off.
TEST(ShippedClipsTest, TheSquealHoldsItsNoteAcrossItsLoop) {
    Resources::Configure(DD_SOURCE_CONTENT, &ClipTypes());
    const AudioClip* squeal = Resources::LoadAsset<AudioClip>("Audio/Squeal");
    ASSERT_NE(squeal, nullptr);
    const Recording heard{AudioClip::SampleRate, squeal->samples};
    const SoundMeter meter(heard);
    for (double t = 0.0; t + 0.03 <= heard.seconds(); t += 0.03) {
        SCOPED_TRACE(t);
        EXPECT_NEAR(meter.Pitch({t, t + 0.03}, 400.0, 3000.0), squeal->frequency, 0.05 * squeal->frequency);
    }
    Resources::Clear();
}

}  // namespace
}  // namespace dd

namespace dd {
namespace {

// The completion jingle climbs through its four notes (root, third, fifth, octave), the failure falls through three
// and a coin is two notes a fourth apart: each note is the pitch heard just after it is struck.
TEST(ShippedClipsTest, TheJingleAndTheCoinPlayTheirNotesInTurn) {
    Resources::Configure(DD_SOURCE_CONTENT, &ClipTypes());
    struct Case {
        const char* clip;
        std::vector<std::pair<double, double>> notes;  // (seconds after the clip starts, times its frequency)
    };
    const Case cases[] = {
        {"GameComplete", {{0.0, 1.0}, {0.2, 1.25}, {0.4, 1.5}, {0.6, 2.0}}},
        {"GameOver", {{0.0, 1.0}, {0.2, 5.0 / 6.0}, {0.4, 5.0 / 8.0}}},
        {"Buy", {{0.0, 1.0}, {0.07, 4.0 / 3.0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        const AudioClip* clip = Resources::LoadAsset<AudioClip>(std::string("Audio/") + c.clip);
        ASSERT_NE(clip, nullptr);
        const Recording heard{AudioClip::SampleRate, clip->samples};
        const SoundMeter meter(heard);
        for (const auto& [at, ratio] : c.notes) {
            SCOPED_TRACE(at);
            const double hz = ratio * clip->frequency;
            EXPECT_NEAR(meter.Pitch({at + 0.01, at + 0.05}, 150.0, 4000.0), hz, 0.02 * hz);
        }
    }
    Resources::Clear();
}

}  // namespace
}  // namespace dd

namespace dd {
namespace {

// A phone's speaker plays little below a few hundred hertz: the engines' hums carry into the mid band, within 10 dB
// of their rumble, so they are heard there too.
TEST(ShippedClipsTest, EngineHumsReachTheBandAPhoneSpeakerPlays) {
    Resources::Configure(DD_SOURCE_CONTENT, &ClipTypes());
    for (const char* name : {"EngineHum", "DieselRumble", "LoaderEngine"}) {
        SCOPED_TRACE(name);
        const AudioClip* clip = Resources::LoadAsset<AudioClip>(std::string("Audio/") + name);
        ASSERT_NE(clip, nullptr);
        const Recording heard{AudioClip::SampleRate, clip->samples};
        const Levels levels = SoundMeter(heard).Measure({0.1, heard.seconds()});
        EXPECT_GT(levels.mid, levels.low - 10.0);
    }
    Resources::Clear();
}

}  // namespace
}  // namespace dd
