// A long-running sound kept in step with the "Sound" setting, on the silent audio device: stopped when it is switched
// off, played again when it is switched on if it was meant to go on, and never brought back once stopped for good.
#include <gtest/gtest.h>

#include <vector>

#include "common/SoundController.h"
#include "common/SoundSwitch.h"
#include "platform/engine/audio/AudioSource.h"
#include "settings/SoundScene.h"
#include "support/game/SdkWorld.h"

namespace dd {
namespace {

class SoundSwitchTest : public SdkWorldTest {
protected:
    SoundSwitchTest() { WriteSoundClips(content.Path()); }
};

enum class Op { Play, Follow, Stop };

struct SwitchStep {
    Op op;
    bool soundOn;
    bool playing;  // afterwards
};

struct SwitchCase {
    const char* name;
    std::vector<SwitchStep> steps;
};

TEST_F(SoundSwitchTest, TheSoundFollowsTheSettingWhileItIsMeantToPlay) {
    LoadScene("[" + SoundTree("Audio") + "]");
    ASSERT_TRUE(SoundController::Instance);
    AudioSource& source = *SoundController::Instance->bgAudioSource;  // a looping source
    const SwitchCase cases[] = {
        {"switched off while playing, then on",
         {{Op::Play, true, true}, {Op::Follow, false, false}, {Op::Follow, false, false}, {Op::Follow, true, true}}},
        {"started with the sound off",
         {{Op::Play, false, false}, {Op::Follow, false, false}, {Op::Follow, true, true}}},
        {"stopped for good while switched off",
         {{Op::Play, true, true}, {Op::Follow, false, false}, {Op::Stop, false, false}, {Op::Follow, true, false}}},
        {"stopped with the sound on", {{Op::Play, true, true}, {Op::Stop, true, false}, {Op::Follow, true, false}}},
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.name);
        source.Stop();
        SoundSwitch sound;
        int index = 0;
        for (const SwitchStep& step : c.steps) {
            SCOPED_TRACE(index++);
            if (step.op == Op::Play) sound.Play(source, step.soundOn);
            else if (step.op == Op::Follow) sound.Follow(source, step.soundOn);
            else sound.Stop(source);
            EXPECT_EQ(source.isPlaying(), step.playing);
        }
    }
}

}  // namespace
}  // namespace dd
