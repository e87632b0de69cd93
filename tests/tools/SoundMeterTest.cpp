// The measures of the sound check on sounds made here: the pitch of buzzing tones and of a clean high tone within
// a fraction of a percent and none in noise or silence; the loudness and the band a tone falls in; clicks found
// where a tone jumps and nowhere in smooth sound; and the files it reads (float and 16-bit WAV, SDL's raw output).
#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "SoundMeter.h"
#include "support/TempDir.h"

namespace dd {
namespace {

constexpr int kRate = 44100;

// `seconds` of a tone at `hz` with `harmonics` partials falling off as 1/k, peaking near `amplitude`.
Recording Tone(double hz, int harmonics, double seconds, double amplitude = 0.5) {
    Recording r;
    r.mono.resize(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < r.mono.size(); ++i) {
        double s = 0.0;
        for (int k = 1; k <= harmonics; ++k) s += std::sin(2.0 * std::numbers::pi * k * hz * i / kRate) / k;
        r.mono[i] = static_cast<float>(amplitude * s);
    }
    return r;
}

Recording Noise(double seconds, double amplitude) {
    Recording r;
    r.mono.resize(static_cast<size_t>(seconds * kRate));
    uint32_t state = 12345u;
    for (float& s : r.mono) {
        state = state * 1664525u + 1013904223u;
        s = static_cast<float>(amplitude * ((state >> 8) / double(1u << 24) * 2.0 - 1.0));
    }
    return r;
}

TEST(SoundMeterTest, PitchIsFoundInTonesAndNotInNoiseOrSilence) {
    struct Case {
        const char* name;
        Recording sound;
        double minHz, maxHz, expected;  // 0: no pitch
    };
    const Case cases[] = {
        {"idling engine", Tone(26.6, 5, 0.5), 15, 200, 26.6},
        {"revving engine", Tone(61.3, 5, 0.5), 15, 200, 61.3},
        {"low hum", Tone(120.0, 3, 0.5), 15, 200, 120.0},
        {"squeal", Tone(1300.0, 2, 0.2), 400, 3000, 1300.0},
        {"noise", Noise(0.5, 0.5), 15, 200, 0.0},
        {"silence", Recording{kRate, std::vector<float>(kRate / 2, 0.0f)}, 15, 200, 0.0},
        {"too short to tell", Tone(26.6, 5, 0.05), 15, 200, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SoundMeter meter(c.sound);
        const double pitch = meter.Pitch({0.0, c.sound.seconds()}, c.minHz, c.maxHz);
        if (c.expected == 0.0) EXPECT_EQ(pitch, 0.0);
        else EXPECT_NEAR(pitch, c.expected, c.expected * 0.005);
    }
}

TEST(SoundMeterTest, LevelsAreInDecibelsAndEachToneInItsBand) {
    struct Case {
        double hz;
        double low, mid, high;  // the expected band levels; kSilentDb marks "far below the tone"
    };
    const double sineRms = 20.0 * std::log10(0.5 / std::sqrt(2.0));  // -9.03 dB
    const Case cases[] = {
        {60.0, sineRms, kSilentDb, kSilentDb},
        {700.0, kSilentDb, sineRms, kSilentDb},
        {5000.0, kSilentDb, kSilentDb, sineRms},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hz);
        const Recording tone = Tone(c.hz, 1, 1.0);
        const Levels levels = SoundMeter(tone).Measure({0.5, 1.0});
        EXPECT_NEAR(levels.rms, sineRms, 0.1);
        EXPECT_NEAR(levels.peak, 20.0 * std::log10(0.5), 0.1);
        for (const auto& [measured, expected] :
             {std::pair{levels.low, c.low}, {levels.mid, c.mid}, {levels.high, c.high}}) {
            if (expected == kSilentDb) EXPECT_LT(measured, sineRms - 15.0);
            else EXPECT_NEAR(measured, expected, 1.5);
        }
    }
    const Recording silence{kRate, std::vector<float>(kRate, 0.0f)};
    EXPECT_EQ(SoundMeter(silence).Measure({0.0, 1.0}).rms, kSilentDb);
}

TEST(SoundMeterTest, ClicksAreWhereASoundJumpsAndNowhereInSmoothSound) {
    Recording jumps = Tone(200.0, 3, 1.0);
    for (size_t i = kRate / 2; i < jumps.mono.size(); ++i) jumps.mono[i] = -jumps.mono[i];  // half a cycle lost
    Recording starts{kRate, std::vector<float>(kRate, 0.0f)};
    for (size_t i = kRate / 4; i < starts.mono.size(); ++i) starts.mono[i] = 0.3f;  // a step out of silence
    const auto atHalf = SoundMeter(jumps).Clicks();
    ASSERT_EQ(atHalf.size(), 1u);
    EXPECT_NEAR(atHalf[0], 0.5, 0.001);
    const auto atQuarter = SoundMeter(starts).Clicks();
    ASSERT_EQ(atQuarter.size(), 1u);
    EXPECT_NEAR(atQuarter[0], 0.25, 0.001);
    EXPECT_TRUE(SoundMeter(Tone(200.0, 3, 1.0)).Clicks().empty());
    EXPECT_TRUE(SoundMeter(Tone(2000.0, 1, 1.0, 0.9)).Clicks().empty());
    EXPECT_TRUE(SoundMeter(Noise(1.0, 0.5)).Clicks().empty()) << "noise is rough all through, not clicking";
}

template <typename T>
void Put(std::ofstream& out, T value) {
    out.write(reinterpret_cast<const char*>(&value), sizeof value);
}

// A stereo WAV of two frames, (0.5, -0.5) and (1.0, 1.0), as 16-bit integers or floats.
void WriteWav(const std::filesystem::path& file, bool floats) {
    std::ofstream out(file, std::ios::binary);
    const uint16_t bytes = floats ? 4 : 2;
    out.write("RIFF", 4);
    Put<uint32_t>(out, 36 + 4 * bytes);
    out.write("WAVEfmt ", 8);
    Put<uint32_t>(out, 16);
    Put<uint16_t>(out, floats ? 3 : 1);
    Put<uint16_t>(out, 2);
    Put<uint32_t>(out, 22050);
    Put<uint32_t>(out, 22050 * 2 * bytes);
    Put<uint16_t>(out, 2 * bytes);
    Put<uint16_t>(out, 8 * bytes);
    out.write("data", 4);
    Put<uint32_t>(out, 4 * bytes);
    for (float s : {0.5f, -0.5f, 1.0f, 1.0f}) {
        if (floats) Put<float>(out, s);
        else Put<int16_t>(out, static_cast<int16_t>(s >= 1.0f ? 32767 : s * 32768.0f));
    }
}

TEST(SoundMeterTest, RecordingsAreReadFromWavAndRawFiles) {
    TempDir dir;
    for (bool floats : {true, false}) {
        SCOPED_TRACE(floats ? "float" : "16-bit");
        const auto file = dir.Path() / "two.wav";
        WriteWav(file, floats);
        std::string why;
        const auto r = ReadRecording(file, false, why);
        ASSERT_TRUE(r) << why;
        EXPECT_EQ(r->rate, 22050);
        ASSERT_EQ(r->mono.size(), 2u);
        EXPECT_NEAR(r->mono[0], 0.0f, 1e-4f);
        EXPECT_NEAR(r->mono[1], 1.0f, 1e-4f);
        EXPECT_EQ(r->clipped, 2);
    }
    const auto raw = dir.Path() / "out.raw";
    {
        std::ofstream out(raw, std::ios::binary);
        for (float s : {0.25f, 0.75f, -1.0f, -1.0f, 0.0f, 0.0f}) Put<float>(out, s);
    }
    std::string why;
    const auto r = ReadRecording(raw, true, why);
    ASSERT_TRUE(r) << why;
    EXPECT_EQ(r->rate, 44100);
    EXPECT_EQ(r->mono, (std::vector<float>{0.5f, -1.0f, 0.0f}));
    EXPECT_EQ(r->clipped, 2);
    EXPECT_FALSE(ReadRecording(raw, false, why)) << "raw samples are no WAV";
    EXPECT_EQ(why, "not a WAV file");
    EXPECT_FALSE(ReadRecording(dir.Path() / "none.wav", false, why));
}

}  // namespace
}  // namespace dd
