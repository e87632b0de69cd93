// Audio sources on the silent device at a fixed frame time: what a caller sees of play, stop, mute,
// loop and restart, that a clip without loop ends after its length in real time (also while game time
// is paused), and sources configured and started from content.
#include <gtest/gtest.h>

#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioDevice.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/audio/AudioTypes.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/base/Time.h"
#include "platform/engine/object/Resources.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/engine/object/World.h"
#include "platform/shell/RunServices.h"
#include "support/Program.h"
#include "support/TempDir.h"

namespace dd {
namespace {

const TypeRegistry& AudioTypes() {
    static TypeRegistry registry = [] {
        TypeRegistry r;
        RegisterAudioTypes(r);
        return r;
    }();
    return registry;
}

// 0.1 s = 4410 frames of sound = 6 frames of the game at 60 per second.
AudioClip MakeClip(float seconds) {
    AudioClip clip;
    clip.wave = ClipWave::Beep;
    clip.length = seconds;
    EXPECT_TRUE(clip.Build("test clip"));
    return clip;
}

class AudioSourceTest : public ::testing::Test {
protected:
    // A world over a content folder, with a silent audio device that outlives it (its sources stop their voices).
    RunDescription Services() {
        RunDescription services = RunDescription::WorldOver(&AudioTypes(), content.Path());
        services.audio = true;
        return services;
    }

    void Step(int frames) {
        for (int i = 0; i < frames; ++i) world.Frame(1.0 / 60.0);
    }
    AudioSource& MakeSource(AudioClip& clip) {
        auto& source = GameObject::Create("Speaker").AddComponent<AudioSource>();
        source.clip = &clip;
        return source;
    }

    TempDir content;
    RunServices run{Services()};
    World& world = run.world();
    AudioClip tenth = MakeClip(0.1f);
};

TEST_F(AudioSourceTest, AClipWithoutLoopPlaysForItsLengthThenStops) {
    AudioSource& source = MakeSource(tenth);
    Step(3);  // starting later than the clock's zero changes nothing
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    Step(5);
    EXPECT_TRUE(source.isPlaying());  // 0.083 s of 0.1 s
    Step(1);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PlaybackStateThroughPlayStopMuteLoopAndRestart) {
    struct Case {
        const char* name;
        bool loop;
        bool mute;
        int restartAtFrame;    // Play again after this many frames; -1: never
        int stopAtFrame;       // Stop after this many frames; -1: never
        int lastPlayingFrame;  // the last frame count after which isPlaying is true (0: only right after Play)
    };
    const Case cases[] = {
        {"plain", false, false, -1, -1, 5},
        {"muted plays silently for as long", false, true, -1, -1, 5},
        {"stopped", false, false, -1, 2, 1},
        {"stopped at once", false, false, -1, 0, -1},
        {"restart plays from the start again", false, false, 3, -1, 8},
        {"looping keeps playing until stopped", true, false, -1, 40, 39},
        {"muted loop", true, true, -1, 40, 39},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioSource& source = MakeSource(tenth);
        source.loop = c.loop;
        source.mute = c.mute;
        source.Play();
        for (int frame = 0; frame <= 45; ++frame) {
            if (frame == c.restartAtFrame) source.Play();
            if (frame == c.stopAtFrame) source.Stop();
            EXPECT_EQ(source.isPlaying(), frame <= c.lastPlayingFrame) << "after " << frame << " frames";
            Step(1);
        }
        Destroy(source.gameObject());
        Step(1);
    }
}

TEST_F(AudioSourceTest, SwitchingLoopOffLetsTheCurrentPassFinish) {
    AudioSource& source = MakeSource(tenth);
    source.loop = true;
    source.Play();
    Step(15);  // 0.25 s: half way through the third pass
    source.loop = false;
    Step(2);
    EXPECT_TRUE(source.isPlaying());
    Step(1);  // 0.3 s: the pass has ended
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, SoundRunsInRealTimeWhileGameTimeIsPaused) {
    AudioSource& source = MakeSource(tenth);
    source.Play();
    Time::timeScale = 0.0f;  // the settings panel pauses the level; the music goes on
    Step(6);
    Time::timeScale = 1.0f;
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, DeactivatingTheObjectStopsItAndAnInactiveSourceDoesNotStart) {
    LogCapture log;
    AudioSource& source = MakeSource(tenth);
    source.loop = true;
    source.Play();
    source.gameObject().SetActive(false);
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(log.Count("audio: \"Speaker\" is inactive, cannot play"), 1);

    source.gameObject().SetActive(true);
    source.clip = nullptr;
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(log.Count("audio: \"Speaker\" has no clip to play"), 1);
}

TEST_F(AudioSourceTest, ASourceFromContentPlaysOnAwakeWhenAsked) {
    WriteFile(content.Path(), "Audio/Hum.json",
              R"({"type": "AudioClip", "wave": "hum", "length": 0.5, "frequency": 50})");
    WriteFile(content.Path(), "Engine.json", R"({"name": "Engine", "active": false, "components": [
        {"type": "AudioSource", "clip": "Audio/Hum", "volume": 0.7, "loop": true, "playOnAwake": true},
        {"type": "AudioSource", "clip": "Audio/Hum"}]})");
    GameObject* original = Resources::Load("Engine");
    ASSERT_NE(original, nullptr);
    GameObject& engine = Instantiate(*original);
    auto& sources = engine.Components();
    auto* humming = dynamic_cast<AudioSource*>(sources[1].get());
    auto* quiet = dynamic_cast<AudioSource*>(sources[2].get());
    ASSERT_NE(humming, nullptr);
    ASSERT_NE(quiet, nullptr);
    ASSERT_NE(humming->clip, nullptr);
    EXPECT_EQ(humming->clip, quiet->clip);  // one clip asset, loaded once
    EXPECT_FLOAT_EQ(humming->volume, 0.7f);
    EXPECT_FALSE(humming->isPlaying());

    engine.SetActive(true);
    Step(60);
    EXPECT_TRUE(humming->isPlaying());
    EXPECT_FALSE(quiet->isPlaying());  // playOnAwake is off unless content turns it on
}

}  // namespace
}  // namespace dd
