// SoundMeter: measures of a recorded run's sound, for the soundcheck tool and the tests that listen to the game:
// loudness, the energy in three bands (engine rumble, mid, hiss and squeal), the pitch of a low tone, clipped
// samples and clicks (a jump no smooth sound makes). Works on the mono mix of a recording at any rate.
// No state beyond the samples it is given; the caller owns them.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace dd {

struct Recording {
    int rate = 44100;         // frames per second
    std::vector<float> mono;  // the mix of the channels, one value per frame
    int clipped = 0;          // samples of any channel at full scale (|s| >= 0.999)

    double seconds() const { return rate > 0 ? static_cast<double>(mono.size()) / rate : 0.0; }
};

// A WAV file (16-bit integer or 32-bit float), or a headerless file of 32-bit float stereo at 44100 Hz (what
// SDL's file audio driver writes) when `raw`; nothing and the reason in `why` when it cannot be read.
std::optional<Recording> ReadRecording(const std::filesystem::path& file, bool raw, std::string& why);

// Levels in dB of full scale; a stretch with no sound reads as kSilentDb.
constexpr double kSilentDb = -120.0;

struct Stretch {
    double from = 0.0, to = 0.0;  // seconds
};

struct Levels {
    double rms = kSilentDb;
    double peak = kSilentDb;
    double low = kSilentDb;   // below 250 Hz: engines, thumps, bass
    double mid = kSilentDb;   // 250 to 1500 Hz: music, chimes
    double high = kSilentDb;  // above 1500 Hz: hiss, squeal, clicks
};

class SoundMeter {
public:
    explicit SoundMeter(const Recording& recording);

    Levels Measure(Stretch stretch) const;
    // The fundamental in Hz of the periodic sound that dominates the stretch below `maxHz`, or 0 when nothing
    // there repeats (noise, silence). Looks for periods of `minHz` down to `maxHz`.
    double Pitch(Stretch stretch, double minHz, double maxHz) const;
    // Times of clicks: a sample whose jump from the smooth course of its neighbours stands far above the
    // sound of the 20 ms before it and of the 20 ms after it (so not where the recording starts or ends).
    std::vector<double> Clicks() const;

private:
    int Frame(double seconds) const;

    const Recording& _recording;
    std::vector<float> _low, _mid, _high;  // the mono mix through the three bands' filters
};

}  // namespace dd
