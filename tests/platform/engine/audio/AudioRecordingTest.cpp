// A device that records: what it mixes lands in a WAV file on the run's clock, from the clock's zero to where it
// stopped, a voice heard until the frame it stops, nothing while the application is in the background; a file that
// cannot be written is logged and the run plays on.
#include <algorithm>

#include <gtest/gtest.h>

#include "SoundMeter.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioDevice.h"
#include "platform/engine/audio/AudioMixer.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/audio/AudioTypes.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/shell/RunServices.h"
#include "support/TempDir.h"

namespace dd {
namespace {

class AudioRecordingTest : public ::testing::Test {
protected:
    AudioRecordingTest() { RegisterAudioTypes(registry); }

    RunDescription Recording(const std::filesystem::path& to) {
        RunDescription services = RunDescription::WorldOnly(&registry);
        services.audio = true;
        services.recordAudio = to;
        return services;
    }
    // A looping hum of `seconds` on a new source at `volume`.
    AudioSource& Speaker(float seconds, float volume) {
        clip.wave = ClipWave::Hum;
        clip.length = seconds;
        EXPECT_TRUE(clip.Build("test clip"));
        auto& source = GameObject::Create("Speaker").AddComponent<AudioSource>();
        source.clip = &clip;
        source.loop = true;
        source.volume = volume;
        return source;
    }
    // Frames of the run, each followed by the device's catching up as the program does when `sync`.
    static void Step(RunServices& run, int frames, bool sync) {
        for (int i = 0; i < frames; ++i) {
            run.world().Frame(1.0 / 60.0);
            if (sync) AudioDevice::Current()->Sync();
        }
    }
    // What the file holds: 0.4 s, each frame as `expected` says.
    template <typename Expected>
    void ExpectHeard(Expected expected) {
        std::string why;
        const auto heard = ReadRecording(file, false, why);
        ASSERT_TRUE(heard) << why;
        EXPECT_EQ(heard->rate, AudioClip::SampleRate);
        ASSERT_EQ(heard->mono.size(), 17640u);
        for (int i = 0; i < 17640; ++i) ASSERT_NEAR(heard->mono[i], expected(i), 1e-5f) << "frame " << i;
    }

    TypeRegistry registry;
    TempDir dir;
    const std::filesystem::path file = dir.Path() / "run.wav";
    AudioClip clip;
};

// Without the program's catching up after each frame: the voice is heard until the frame it stops all the same, then
// fades out.
TEST_F(AudioRecordingTest, TheRecordingHoldsWhatWasMixedOnTheRunsClock) {
    {
        RunServices run(Recording(file));
        AudioSource& source = Speaker(0.05f, 0.5f);
        Step(run, 6, false);  // 0.1 s of silence
        source.Play();
        Step(run, 12, false);  // 0.2 s of the hum
        source.Stop();
        Step(run, 6, false);  // and silence again to the end
    }
    // Stopped, the hum fades out over the mixer's glide.
    const int frames = clip.frames();
    ExpectHeard([&](int i) {
        const float fade = std::max(0.0f, 1.0f - 2.0f * static_cast<float>(i + 1 - 13230) / AudioMixer::kGlideFrames);
        return i < 4410 ? 0.0f : (i < 13230 ? 0.5f : 0.5f * fade) * clip.samples[(i - 4410) % frames];
    });
}

// While the application is in the background nothing is heard, and the sound goes on where it was when it is back,
// without a click either way.
TEST_F(AudioRecordingTest, NothingIsHeardWhileTheApplicationIsPaused) {
    {
        RunServices run(Recording(file));
        Speaker(0.5f, 1.0f).Play();
        Step(run, 6, true);  // 0.1 s heard
        run.world().SetApplicationPaused(true);
        Step(run, 12, true);  // 0.2 s in the background
        run.world().SetApplicationPaused(false);
        Step(run, 6, true);  // 0.1 s heard again
    }
    // Away, the hum fades out over the glide and waits; back, it fades in from where it faded out.
    const float glide = AudioMixer::kGlideFrames;
    ExpectHeard([&](int i) {
        if (i < 4410) return clip.samples[i];
        if (i < 13230) return std::max(0.0f, 1.0f - static_cast<float>(i + 1 - 4410) / glide) * clip.samples[i];
        return std::min(1.0f, static_cast<float>(i + 1 - 13230) / glide) * clip.samples[i - 13230 + 4410 + 441];
    });
}

TEST_F(AudioRecordingTest, AFileThatCannotBeWrittenIsLoggedAndTheRunPlaysSilently) {
    LogCapture log;
    const auto missing = dir.Path() / "missing" / "run.wav";
    RunServices run(Recording(missing));
    run.world().Frame(1.0 / 60.0);
    EXPECT_EQ(log.Count("audio: cannot write the recording \"" + missing.string() + "\""), 1);
    EXPECT_FALSE(std::filesystem::exists(missing));
}

}  // namespace
}  // namespace dd
