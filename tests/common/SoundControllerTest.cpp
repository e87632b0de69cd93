// The global sound player on the silent audio device: every start gated on the stored "Sound" flag, the
// one-shot effect rule (a second effect restarts the first, a click replaces it), the music volumes of the two
// scenes, the reversing beep, and the one controller that registers and survives scene loads.
#include <gtest/gtest.h>

#include <string>

#include "common/PlayerPrefsHandler.h"
#include "common/SoundController.h"
#include "platform/engine/audio/AudioSource.h"
#include "settings/SoundScene.h"
#include "support/game/SdkWorld.h"

namespace dd {
namespace {

class SoundControllerTest : public SdkWorldTest {
protected:
    SoundControllerTest() { WriteSoundClips(content.Path()); }

    void Load(bool soundOn) {
        PlayerPrefsHandler::SetSoundControllerBool("Sound", soundOn);
        LoadScene("[" + SoundTree("Audio") + "]");
        ASSERT_TRUE(SoundController::Instance);
    }
    static SoundController& sound() { return *SoundController::Instance; }
    static void SilenceAll() {
        sound().MuteSound();
        sound().MuteBackgroundMusic();
        sound().StopReverseSound();
    }
};

struct PlayCase {
    const char* operation;
    void (SoundController::*play)();
    Ref<AudioSource> SoundController::*source;
    const char* clip;
};

const PlayCase kPlayCases[] = {
    {"click", &SoundController::PlayBtnClickSound, &SoundController::soundAudioSource, "Click"},
    {"complete", &SoundController::PlayGameCompleteSound, &SoundController::soundAudioSource, "Complete"},
    {"over", &SoundController::PlayGameOverSound, &SoundController::soundAudioSource, "Over"},
    {"parking", &SoundController::PlayParkingSound, &SoundController::soundAudioSource, "Parking"},
    {"buy", &SoundController::PlayBuySound, &SoundController::soundAudioSource, "Buy"},
    {"reverse", &SoundController::PlayReverseSound, &SoundController::specialBgAudioSource, "Beep"},
    {"music", &SoundController::PlayBackgroundMusic, &SoundController::bgAudioSource, "Music"},
};

TEST_F(SoundControllerTest, WithSoundOnEachOperationPlaysItsClipOnItsSource) {
    Load(true);
    for (const PlayCase& c : kPlayCases) {
        SCOPED_TRACE(c.operation);
        SilenceAll();
        (sound().*c.play)();
        AudioSource& source = *(sound().*c.source);
        EXPECT_TRUE(source.isPlaying());
        EXPECT_EQ(source.clip, SoundClip(c.clip));
    }
}

// Content that leaves out one of the three sources gets one line naming it when it loads; every operation then
// leaves that source out and the other two go on working.
TEST_F(SoundControllerTest, AMissingSourceIsOneLogLineAndEveryOperationSkipsIt) {
    PlayerPrefsHandler::SetSoundControllerBool("Sound", true);
    for (const char* missing : {"soundAudioSource", "bgAudioSource", "specialBgAudioSource"}) {
        SCOPED_TRACE(missing);
        std::string tree = SoundTree("Audio");
        size_t at = tree.find(std::string("\"") + missing + "\": ");
        size_t end = tree.find('"', tree.find(": \"", at) + 3) + 1;  // past the value's closing quote
        if (tree.compare(end, 2, ", ") == 0) end += 2;
        else at -= 2;  // the last entry: its separator goes before it
        tree.erase(at, end - at);
        SoundController::Instance = nullptr;
        log.Clear();
        LoadScene("[" + tree + "]");
        EXPECT_EQ(log.Count(std::string("\"") + missing + "\" of SoundController is not set"), 1);
        for (const PlayCase& c : kPlayCases) {
            (sound().*c.play)();
            if (AudioSource* source = (sound().*c.source).Get()) {
                EXPECT_TRUE(source->isPlaying()) << c.operation;
            }
        }
        sound().PlayGamePlayBackgroundMusic();
        sound().SetVolumeReverseSound(0.5f);
        sound().StopReverseSound();
        SilenceAll();
        EXPECT_EQ(log.Lines().size(), 1u);
    }
}

TEST_F(SoundControllerTest, WithSoundOffNothingStartsNotEvenTheMusicAtWake) {
    Load(false);
    EXPECT_FALSE(sound().bgAudioSource->isPlaying());
    for (const PlayCase& c : kPlayCases) {
        SCOPED_TRACE(c.operation);
        (sound().*c.play)();
        Step();
        EXPECT_FALSE((sound().*c.source)->isPlaying());
    }
    EXPECT_EQ(sound().soundAudioSource->clip, nullptr);  // a silenced request does not even pick its clip
}

TEST_F(SoundControllerTest, MusicPlaysAtMenuVolumeFromWakeAndTheGameplaySceneLowersIt) {
    Load(true);
    AudioSource& music = *sound().bgAudioSource;
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(music.clip, SoundClip("Music"));
    EXPECT_FLOAT_EQ(music.volume, 0.6f);

    sound().PlayGamePlayBackgroundMusic();
    EXPECT_FLOAT_EQ(music.volume, 0.3f);
    RunFor(3.0);  // longer than the clip: the looping music goes on
    EXPECT_TRUE(music.isPlaying());

    // Sound off: the quieter volume is not applied, and a muted music does not come back.
    sound().PlayBackgroundMusic();
    EXPECT_FLOAT_EQ(music.volume, 0.6f);
    PlayerPrefsHandler::SetSoundControllerBool("Sound", false);
    sound().PlayGamePlayBackgroundMusic();
    EXPECT_FLOAT_EQ(music.volume, 0.6f);
    sound().MuteBackgroundMusic();
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(music.clip, nullptr);
    sound().PlayBackgroundMusic();
    EXPECT_FALSE(music.isPlaying());
}

TEST_F(SoundControllerTest, MusicStartsOnlyWhenBothSoundAndMusicAreOn) {
    struct Case {
        bool sound, music;
    };
    for (const Case& c : {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
        SCOPED_TRACE(testing::Message() << "sound " << c.sound << " music " << c.music);
        SoundController::Instance = nullptr;  // a fresh start of the game
        PlayerPrefsHandler::SetSoundControllerBool("Music", c.music);
        Load(c.sound);
        const bool plays = c.sound && c.music;
        EXPECT_EQ(sound().bgAudioSource->isPlaying(), plays) << "at wake";
        sound().MuteBackgroundMusic();
        sound().PlayBackgroundMusic();
        EXPECT_EQ(sound().bgAudioSource->isPlaying(), plays) << "on request";
    }
}

TEST_F(SoundControllerTest, ASecondEffectRestartsTheFirstAndAClickReplacesIt) {
    Load(true);
    AudioSource& effects = *sound().soundAudioSource;
    sound().PlayGameCompleteSound();  // 1.0 s long
    RunFor(0.5);
    sound().PlayBuySound();
    EXPECT_EQ(effects.clip, SoundClip("Complete"));
    RunFor(0.7);  // 1.2 s after the first start: still playing only because it started again
    EXPECT_TRUE(effects.isPlaying());
    EXPECT_EQ(effects.clip, SoundClip("Complete"));

    sound().PlayBtnClickSound();
    EXPECT_EQ(effects.clip, SoundClip("Click"));
    EXPECT_TRUE(effects.isPlaying());
    RunFor(0.2);
    EXPECT_FALSE(effects.isPlaying());

    sound().PlayParkingSound();  // nothing playing: the requested effect plays
    EXPECT_EQ(effects.clip, SoundClip("Parking"));
    EXPECT_TRUE(effects.isPlaying());
    sound().MuteSound();
    EXPECT_FALSE(effects.isPlaying());
}

TEST_F(SoundControllerTest, TheReversingBeepIsNotRestartedAndIsStoppedWhateverTheSoundFlag) {
    Load(true);
    AudioSource& beep = *sound().specialBgAudioSource;
    sound().PlayReverseSound();  // 0.5 s long
    RunFor(0.3);
    sound().PlayReverseSound();
    RunFor(0.3);
    EXPECT_FALSE(beep.isPlaying());  // it ran out at 0.5 s: the second request did not start it again

    for (bool soundOnAtStop : {true, false}) {
        SCOPED_TRACE(soundOnAtStop);
        PlayerPrefsHandler::SetSoundControllerBool("Sound", true);
        sound().PlayReverseSound();
        ASSERT_TRUE(beep.isPlaying());
        PlayerPrefsHandler::SetSoundControllerBool("Sound", soundOnAtStop);
        sound().StopReverseSound();
        EXPECT_FALSE(beep.isPlaying());
    }

    sound().SetVolumeReverseSound(0.25f);
    EXPECT_FLOAT_EQ(beep.volume, 0.25f);
}

TEST_F(SoundControllerTest, OnlyTheFirstControllerRegistersStartsMusicAndSurvivesSceneLoads) {
    PlayerPrefsHandler::SetSoundControllerBool("Sound", true);
    LoadScene("[" + SoundTree("Audio") + ", " + SoundTree("LateAudio") + "]");
    ASSERT_TRUE(SoundController::Instance);
    GameObject* first = world.Find("Audio/Controller");
    GameObject* late = world.Find("LateAudio/Controller");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(SoundController::Instance.Get(), first->GetComponent<SoundController>());
    EXPECT_FALSE(late->GetComponent<SoundController>()->bgAudioSource->isPlaying());
    EXPECT_NE(world.persistentScene().Find("Audio"), nullptr);
    EXPECT_EQ(world.persistentScene().Find("LateAudio"), nullptr);

    ASSERT_TRUE(world.LoadSceneNow(1));
    EXPECT_EQ(world.Find("LateAudio"), nullptr);
    ASSERT_TRUE(SoundController::Instance);
    EXPECT_EQ(SoundController::Instance.Get(), world.Find("Audio/Controller")->GetComponent<SoundController>());
    EXPECT_TRUE(sound().bgAudioSource->isPlaying());
}

}  // namespace
}  // namespace dd
