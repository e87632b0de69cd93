// A device that records: what it mixes lands in a WAV file on the run's clock, from the clock's zero to where it
// stopped, a voice heard until the frame it stops, nothing while the application is in the background; a file that
// cannot be written is logged and the run plays on.
#include <gtest/gtest.h>

#include "SoundMeter.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioDevice.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/audio/AudioTypes.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/shell/RunServices.h"
#include "support/TempDir.h"

namespace dd {
namespace {

RunDescription Recording(const TypeRegistry& registry, const std::filesystem::path& file) {
    RunDescription services = RunDescription::WorldOnly(&registry);
    services.audio = true;
    services.recordAudio = file;
    return services;
}

TEST(AudioRecordingTest, TheRecordingHoldsWhatWasMixedOnTheRunsClock) {
    TypeRegistry registry;
    RegisterAudioTypes(registry);
    TempDir dir;
    const auto file = dir.Path() / "run.wav";
    AudioClip clip;
    clip.wave = ClipWave::Hum;
    clip.length = 0.05f;
    ASSERT_TRUE(clip.Build("test clip"));
    {
        RunServices run(Recording(registry, file));
        auto step = [&run](int frames) {
            for (int i = 0; i < frames; ++i) run.world().Frame(1.0 / 60.0);
        };
        auto& source = GameObject::Create("Speaker").AddComponent<AudioSource>();
        source.clip = &clip;
        source.loop = true;
        source.volume = 0.5f;
        step(6);  // 0.1 s of silence
        source.Play();
        step(12);  // 0.2 s of the hum
        source.Stop();
        step(6);  // and silence again to the end
    }
    std::string why;
    const auto recording = ReadRecording(file, false, why);
    ASSERT_TRUE(recording) << why;
    EXPECT_EQ(recording->rate, AudioClip::SampleRate);
    ASSERT_EQ(recording->mono.size(), 17640u);  // 0.4 s
    const int start = 4410, end = 13230, frames = clip.frames();
    for (int i = 0; i < 17640; ++i) {
        const float expected = i >= start && i < end ? 0.5f * clip.samples[(i - start) % frames] : 0.0f;
        ASSERT_NEAR(recording->mono[i], expected, 1e-6f) << "frame " << i;
    }
}

// While the application is in the background nothing is heard, and the sound goes on where it was when it is back.
TEST(AudioRecordingTest, NothingIsHeardWhileTheApplicationIsPaused) {
    TypeRegistry registry;
    RegisterAudioTypes(registry);
    TempDir dir;
    const auto file = dir.Path() / "run.wav";
    AudioClip clip;
    clip.wave = ClipWave::Hum;
    clip.length = 0.5f;
    ASSERT_TRUE(clip.Build("test clip"));
    {
        RunServices run(Recording(registry, file));
        auto step = [&run](int frames) {
            for (int i = 0; i < frames; ++i) {
                run.world().Frame(1.0 / 60.0);
                AudioDevice::Current()->Sync();  // as the program does after each frame
            }
        };
        auto& source = GameObject::Create("Speaker").AddComponent<AudioSource>();
        source.clip = &clip;
        source.loop = true;
        source.Play();
        step(6);  // 0.1 s heard
        run.world().SetApplicationPaused(true);
        step(12);  // 0.2 s in the background
        run.world().SetApplicationPaused(false);
        step(6);  // 0.1 s heard again
    }
    std::string why;
    const auto recording = ReadRecording(file, false, why);
    ASSERT_TRUE(recording) << why;
    ASSERT_EQ(recording->mono.size(), 17640u);
    for (int i = 0; i < 17640; ++i) {
        const bool away = i >= 4410 && i < 13230;
        const float expected = away ? 0.0f : clip.samples[i < 4410 ? i : i - 8820];
        ASSERT_NEAR(recording->mono[i], expected, 1e-6f) << "frame " << i;
    }
}

TEST(AudioRecordingTest, AFileThatCannotBeWrittenIsLoggedAndTheRunPlaysSilently) {
    TypeRegistry registry;
    RegisterAudioTypes(registry);
    TempDir dir;
    LogCapture log;
    const auto file = dir.Path() / "missing" / "run.wav";
    RunServices run(Recording(registry, file));
    run.world().Frame(1.0 / 60.0);
    EXPECT_EQ(log.Count("audio: cannot write the recording \"" + file.string() + "\""), 1);
    EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace dd
