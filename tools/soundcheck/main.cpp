// soundcheck: prints what a recording of the game holds, a row per stretch of time: loudness, peak, the three
// bands and the pitch of the low tone, then the clipped samples and the clicks. See docs/SOUND.md.
#include <cstdio>
#include <string>

#include <CLI/CLI.hpp>

#include "SoundMeter.h"

// Turns one recording into a table on standard output: the options choose the file and time range,
// ReadRecording loads the samples, and a SoundMeter measures them stretch by stretch. A file that
// cannot be read ends the run with its reason on stderr and exit code 1.
int main(int argc, char** argv) {
    CLI::App cli{"soundcheck: measures a recording of the game's sound"};
    std::string file;
    bool raw = false;
    double step = 0.25, from = 0.0, to = 0.0, minHz = 15.0, maxHz = 200.0;
    cli.add_option("file", file, "a WAV file (--record-audio), or SDL's file audio output with --raw")->required();
    cli.add_flag("--raw", raw, "the file is headerless 32-bit float stereo at 44100 Hz");
    cli.add_option("--step", step, "seconds per row")->check(CLI::Range(0.01, 3600.0));
    cli.add_option("--from", from, "first second measured")->check(CLI::NonNegativeNumber);
    cli.add_option("--to", to, "last second measured (0: the end)")->check(CLI::NonNegativeNumber);
    cli.add_option("--pitch-min", minHz, "lowest pitch looked for, Hz")->check(CLI::Range(5.0, 2000.0));
    cli.add_option("--pitch-max", maxHz, "highest pitch looked for, Hz")->check(CLI::Range(10.0, 5000.0));
    CLI11_PARSE(cli, argc, argv);

    std::string why;
    const auto recording = dd::ReadRecording(file, raw, why);
    if (!recording) {
        std::fprintf(stderr, "soundcheck: %s\n", why.c_str());
        return 1;
    }
    // The meter keeps a reference to the recording, which must outlive it.
    const dd::SoundMeter meter(*recording);
    if (to <= 0.0 || to > recording->seconds()) to = recording->seconds();
    std::printf("recording %.3f s at %d Hz, %d clipped samples\n", recording->seconds(), recording->rate,
                recording->clipped);
    std::printf("%8s %7s %7s %7s %7s %7s %8s\n", "time", "rms", "peak", "low", "mid", "high", "pitch");
    // Repeated adding drifts: ten steps of 0.1 sum to just under 1.0, and without the margin a
    // range of 1 s would get an eleventh, nearly empty row.
    for (double t = from; t + 1e-9 < to; t += step) {
        const dd::Stretch stretch{t, std::min(t + step, to)};
        const dd::Levels levels = meter.Measure(stretch);
        // Pitch needs about two of the longest periods in a stretch: at 15 Hz that is 0.133 s, so
        // rows of 0.1 s show 0.0.
        std::printf("%8.2f %7.1f %7.1f %7.1f %7.1f %7.1f %8.1f\n", t, levels.rms, levels.peak, levels.low, levels.mid,
                    levels.high, meter.Pitch(stretch, minHz, maxHz));
    }
    const auto clicks = meter.Clicks();
    // The count covers the whole recording; the times listed after it are only those within the
    // range.
    std::printf("clicks %zu:", clicks.size());
    for (double at : clicks)
        if (at >= from && at <= to) std::printf(" %.3f", at);
    std::printf("\n");
    return 0;
}
