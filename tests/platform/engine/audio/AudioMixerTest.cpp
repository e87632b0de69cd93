// The mixer's sum: each voice at its own gain times the master volume, mono spread to both sides,
// loops wrapping sample-exactly, ended voices silent and free again; and the master volume's range.
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/audio/AudioMixer.h"

namespace dd {
namespace {

AudioClip Clip(int channels, std::vector<float> samples) {
    AudioClip clip;
    clip.channels = channels;
    clip.samples = std::move(samples);
    return clip;
}

std::vector<float> Mix(AudioMixer& mixer, int frames, float master) {
    std::vector<float> out(static_cast<size_t>(frames) * 2, 7.0f);  // stale data must be overwritten
    mixer.Mix(out.data(), frames, master);
    return out;
}

TEST(AudioMixerTest, VoicesAreSummedAtTheirGainTimesTheMasterVolume) {
    const AudioClip mono = Clip(1, {0.5f, 0.5f, 0.5f, 0.5f});
    const AudioClip stereo = Clip(2, {0.2f, -0.4f, 0.2f, -0.4f, 0.2f, -0.4f, 0.2f, -0.4f});
    struct Case {
        float monoGain, stereoGain, master;
        float left, right;
    };
    const Case cases[] = {
        {1.0f, 0.0f, 1.0f, 0.5f, 0.5f},  {0.5f, 0.0f, 1.0f, 0.25f, 0.25f}, {0.5f, 0.0f, 0.5f, 0.125f, 0.125f},
        {0.0f, 1.0f, 1.0f, 0.2f, -0.4f}, {1.0f, 1.0f, 0.5f, 0.35f, 0.05f}, {1.0f, 1.0f, 0.0f, 0.0f, 0.0f},
        {0.0f, 0.0f, 1.0f, 0.0f, 0.0f},  // a muted source's voice
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.monoGain << " " << c.stereoGain << " master " << c.master);
        AudioMixer mixer;
        mixer.Start(mono, c.monoGain, false);
        mixer.Start(stereo, c.stereoGain, false);
        const auto out = Mix(mixer, 4, c.master);
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(out[2 * i], c.left);
            EXPECT_FLOAT_EQ(out[2 * i + 1], c.right);
        }
    }
}

TEST(AudioMixerTest, LoopsWrapExactlyAndEndedVoicesFallSilentAndFree) {
    const AudioClip clip = Clip(1, {0.1f, 0.2f, 0.3f});
    AudioMixer mixer;
    const VoiceId looping = mixer.Start(clip, 1.0f, true);
    const VoiceId once = mixer.Start(clip, 2.0f, false);
    const auto out = Mix(mixer, 7, 1.0f);
    const float expected[7] = {0.3f, 0.6f, 0.9f, 0.1f, 0.2f, 0.3f, 0.1f};
    for (int i = 0; i < 7; ++i) EXPECT_FLOAT_EQ(out[2 * i], expected[i]) << "frame " << i;
    EXPECT_TRUE(mixer.Playing(looping));
    EXPECT_FALSE(mixer.Playing(once));

    // A freed voice's id stays dead even when its slot plays something new.
    const VoiceId next = mixer.Start(clip, 1.0f, false);
    EXPECT_FALSE(mixer.Playing(once));
    EXPECT_TRUE(mixer.Playing(next));
    mixer.Stop(once);  // stopping a dead id leaves the new voice alone
    EXPECT_TRUE(mixer.Playing(next));
}

TEST(AudioMixerTest, AdvancingMovesVoicesLikeMixingDoes) {
    const AudioClip clip = Clip(1, std::vector<float>(100, 0.25f));
    AudioMixer mixer;
    const VoiceId looping = mixer.Start(clip, 1.0f, true);
    const VoiceId once = mixer.Start(clip, 1.0f, false);
    mixer.Advance(99);
    EXPECT_TRUE(mixer.Playing(once));
    mixer.Advance(1);
    EXPECT_FALSE(mixer.Playing(once));
    mixer.Advance(1050);  // ten and a half more passes
    EXPECT_TRUE(mixer.Playing(looping));
    mixer.Set(looping, 1.0f, false, 1.0f);
    mixer.Advance(49);
    EXPECT_TRUE(mixer.Playing(looping));
    mixer.Advance(1);
    EXPECT_FALSE(mixer.Playing(looping));
}

// A voice's pitch is its playback speed: at 2 it plays every other frame and ends in half the time, at 0.5 it
// plays halfway between frames too, and it moves on the same way without sound.
TEST(AudioMixerTest, PitchSetsHowFastAVoicePlaysItsClip) {
    const AudioClip ramp = Clip(1, {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f});
    struct Case {
        float pitch;
        std::vector<float> left;  // what the first frames sound like
    };
    const Case cases[] = {
        {2.0f, {0.0f, 0.2f, 0.4f, 0.6f, 0.0f}},
        {0.5f, {0.0f, 0.05f, 0.1f, 0.15f, 0.2f}},
        {1.0f, {0.0f, 0.1f, 0.2f, 0.3f, 0.4f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pitch);
        AudioMixer mixer;
        const VoiceId voice = mixer.Start(ramp, 1.0f, false, c.pitch);
        const auto out = Mix(mixer, static_cast<int>(c.left.size()), 1.0f);
        for (size_t i = 0; i < c.left.size(); ++i) EXPECT_NEAR(out[2 * i], c.left[i], 1e-6f) << "frame " << i;
        EXPECT_EQ(mixer.Playing(voice), c.pitch < 2.0f) << "at 2 the eight frames are over after four";
        AudioMixer silent;
        const VoiceId moved = silent.Start(ramp, 1.0f, false, c.pitch);
        silent.Advance(static_cast<int64_t>(7.5f / c.pitch));
        EXPECT_TRUE(silent.Playing(moved));
        silent.Advance(1);
        EXPECT_FALSE(silent.Playing(moved));
    }
}

TEST(AudioMixerTest, TheSumIsClippedAndEveryVoiceCanBeBusy) {
    const AudioClip loud = Clip(1, {0.9f, -0.9f});
    AudioMixer mixer;
    for (int i = 0; i < AudioMixer::VoiceCount; ++i) EXPECT_TRUE(mixer.Start(loud, 1.0f, true));
    EXPECT_FALSE(mixer.Start(loud, 1.0f, true));
    const auto out = Mix(mixer, 2, 1.0f);
    EXPECT_FLOAT_EQ(out[0], 1.0f);
    EXPECT_FLOAT_EQ(out[2], -1.0f);
}

// Loud sums are bent smoothly below full scale instead of cut off at it; quieter ones pass unchanged.
TEST(AudioMixerTest, LoudSumsAreLimitedSmoothlyBelowFullScale) {
    const float cases[][2] = {{0.0f, 0.0f},    {0.5f, 0.5f},      {-0.9f, -0.9f}, {0.95f, 0.9462f},
                              {1.0f, 0.9762f}, {-1.2f, -0.9995f}, {1.6f, 1.0f},   {29.0f, 1.0f}};
    for (const auto& c : cases) EXPECT_NEAR(AudioMixer::Limit(c[0]), c[1], 1e-4f) << "sum " << c[0];
    float previous = 0.0f;
    for (float sum = 0.0f; sum < 3.0f; sum += 0.001f) {
        const float heard = AudioMixer::Limit(sum);
        EXPECT_GE(heard, previous) << "louder sums are never heard quieter, at " << sum;
        EXPECT_LE(heard - previous, 0.0011f) << "no step, at " << sum;
        previous = heard;
    }
}

TEST(AudioListenerTest, TheMasterVolumeStaysWithinZeroToOne) {
    const float cases[][2] = {{0.0f, 0.0f}, {0.4f, 0.4f}, {1.0f, 1.0f}, {1.7f, 1.0f}, {-0.2f, 0.0f}, {NAN, 0.0f}};
    for (const auto& c : cases) {
        AudioListener::SetVolume(c[0]);
        EXPECT_FLOAT_EQ(AudioListener::volume(), c[1]) << "set " << c[0];
    }
    AudioListener::SetVolume(1.0f);
}

}  // namespace
}  // namespace dd

namespace dd {
namespace {

// A voice's loudness glides to a new gain or master volume at most 10 ms, in even steps, instead of jumping
// (a jump clicks); a voice that starts starts at its gain, also a voice started silent to be turned up.
TEST(AudioMixerTest, ChangesOfLoudnessGlideInsteadOfStepping) {
    const AudioClip steady = Clip(1, std::vector<float>(4000, 0.5f));
    struct Case {
        const char* name;
        float gain, master;  // after the change, from gain 1 and master 1
    };
    const Case cases[] = {{"gain down", 0.2f, 1.0f},
                          {"gain to zero", 0.0f, 1.0f},
                          {"master to zero", 1.0f, 0.0f},
                          {"both halved", 0.5f, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioMixer mixer;
        const VoiceId voice = mixer.Start(steady, 1.0f, true);
        EXPECT_FLOAT_EQ(Mix(mixer, 1, 1.0f)[0], 0.5f) << "at its gain from the first frame";
        mixer.Set(voice, c.gain, true, 1.0f);
        const auto out = Mix(mixer, AudioMixer::kGlideFrames + 10, c.master);
        const float end = 0.5f * c.gain * c.master;
        float previous = 0.5f;
        for (int i = 0; i < AudioMixer::kGlideFrames + 10; ++i) {
            EXPECT_LE(std::abs(out[2 * i] - previous), 0.5f / AudioMixer::kGlideFrames + 1e-6f) << "frame " << i;
            previous = out[2 * i];
        }
        const float after100 = std::max(c.gain * c.master, 1.0f - 101.0f / AudioMixer::kGlideFrames);
        EXPECT_NEAR(out[2 * 100], 0.5f * after100, 1e-4f) << "on its way at an even pace";
        EXPECT_FLOAT_EQ(out[2 * (AudioMixer::kGlideFrames + 9)], end);
    }
    // Started silent beside a playing voice and turned up before it is first heard, a voice rises from silence.
    AudioMixer mixer;
    mixer.Start(steady, 0.5f, true);
    Mix(mixer, 10, 1.0f);
    const VoiceId rising = mixer.Start(steady, 0.0f, true);
    mixer.Set(rising, 1.0f, true, 1.0f);
    const auto out = Mix(mixer, 2, 1.0f);
    EXPECT_NEAR(out[0], 0.25f + 0.5f / AudioMixer::kGlideFrames, 1e-6f);
    EXPECT_NEAR(out[2], 0.25f + 1.0f / AudioMixer::kGlideFrames, 1e-6f);
}

// A stopped voice is done with for its caller at once, fades out within the glide, and is free again after it.
TEST(AudioMixerTest, AStoppedVoiceFadesOutAndIsFreeAfterwards) {
    const AudioClip steady = Clip(1, std::vector<float>(4000, 0.5f));
    AudioMixer mixer;
    const VoiceId voice = mixer.Start(steady, 1.0f, true);
    Mix(mixer, 1, 1.0f);
    mixer.Stop(voice);
    EXPECT_FALSE(mixer.Playing(voice));
    const auto out = Mix(mixer, AudioMixer::kGlideFrames + 10, 1.0f);
    for (int i = 0; i < AudioMixer::kGlideFrames + 10; ++i) {
        const float expected = 0.5f * std::max(0.0f, 1.0f - static_cast<float>(i + 1) / AudioMixer::kGlideFrames);
        EXPECT_NEAR(out[2 * i], expected, 1e-4f) << "frame " << i;
    }
    for (int i = 0; i < AudioMixer::VoiceCount; ++i) EXPECT_TRUE(mixer.Start(steady, 1.0f, true)) << "voice " << i;
}

}  // namespace
}  // namespace dd
