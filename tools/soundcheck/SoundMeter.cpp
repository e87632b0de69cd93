// Reading recordings, the band split (two passes of second-order Butterworth filters), the pitch by the
// cumulative mean normalised difference of the signal with itself, and the click search.
#include "SoundMeter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <numbers>

namespace dd {
namespace {

constexpr double kLowEdge = 250.0;    // Hz
constexpr double kHighEdge = 1500.0;  // Hz

double Db(double amplitude) { return amplitude > 1e-6 ? 20.0 * std::log10(amplitude) : kSilentDb; }

double Rms(const std::vector<float>& samples, int from, int to) {
    if (to <= from) return 0.0;
    double sum = 0.0;
    for (int i = from; i < to; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    return std::sqrt(sum / (to - from));
}

// A second-order Butterworth section (low or high pass), run over the samples in place.
void Filter(std::vector<float>& samples, int rate, double hz, bool highPass) {
    const double w = 2.0 * std::numbers::pi * hz / rate;
    const double alpha = std::sin(w) / std::sqrt(2.0);
    const double c = std::cos(w);
    const double a0 = 1.0 + alpha;
    const double b0 = (highPass ? (1.0 + c) : (1.0 - c)) / 2.0 / a0;
    const double b1 = (highPass ? -(1.0 + c) : (1.0 - c)) / a0;
    const double a1 = -2.0 * c / a0, a2 = (1.0 - alpha) / a0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (float& s : samples) {
        const double y = b0 * s + b1 * x1 + b0 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = s;
        y2 = y1;
        y1 = y;
        s = static_cast<float>(y);
    }
}

std::vector<float> Band(const std::vector<float>& mono, int rate, double hz, bool highPass) {
    std::vector<float> band = mono;
    for (int pass = 0; pass < 2; ++pass) Filter(band, rate, hz, highPass);
    return band;
}

template <typename T>
T Read(const char* at) {
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

// Mixes interleaved frames of `channels` to mono and counts the samples at full scale (`full` and beyond).
template <typename Decode>
void Fill(Recording& recording, const char* data, size_t bytes, int channels, int bytesPerSample, Decode decode,
          float full) {
    const size_t frames = bytes / (static_cast<size_t>(channels) * bytesPerSample);
    recording.mono.resize(frames);
    for (size_t f = 0; f < frames; ++f) {
        float sum = 0.0f;
        for (int c = 0; c < channels; ++c) {
            const float s = decode(data + (f * channels + c) * bytesPerSample);
            if (std::abs(s) >= full) ++recording.clipped;
            sum += s;
        }
        recording.mono[f] = sum / static_cast<float>(channels);
    }
}

float FloatSample(const char* at) { return Read<float>(at); }
float ShortSample(const char* at) { return static_cast<float>(Read<int16_t>(at)) / 32768.0f; }

// The "fmt " and "data" chunks of a RIFF WAVE file.
std::optional<Recording> ParseWav(const std::string& bytes, std::string& why) {
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        why = "not a WAV file";
        return std::nullopt;
    }
    int format = 0, channels = 0, bits = 0;
    Recording recording;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const size_t size = std::min<size_t>(Read<uint32_t>(bytes.data() + at + 4), bytes.size() - at - 8);
        const char* body = bytes.data() + at + 8;
        if (id == "fmt " && size >= 16) {
            format = Read<uint16_t>(body);
            channels = Read<uint16_t>(body + 2);
            recording.rate = static_cast<int>(Read<uint32_t>(body + 4));
            bits = Read<uint16_t>(body + 14);
        } else if (id == "data") {
            if (channels <= 0 || recording.rate <= 0) break;
            if (format == 3 && bits == 32) Fill(recording, body, size, channels, 4, FloatSample, 1.0f);
            else if (format == 1 && bits == 16)
                Fill(recording, body, size, channels, 2, ShortSample, 32767.0f / 32768.0f);
            else break;
            return recording;
        }
        at += 8 + size + (size & 1);
    }
    why = "no 16-bit or float samples with their format before them";
    return std::nullopt;
}

}  // namespace

std::optional<Recording> ReadRecording(const std::filesystem::path& file, bool raw, std::string& why) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        why = "cannot open " + file.string();
        return std::nullopt;
    }
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!raw) return ParseWav(bytes, why);
    Recording recording;
    Fill(recording, bytes.data(), bytes.size(), 2, 4, FloatSample, 1.0f);
    return recording;
}

SoundMeter::SoundMeter(const Recording& recording)
    : _recording(recording),
      _low(Band(recording.mono, recording.rate, kLowEdge, false)),
      _mid(Band(Band(recording.mono, recording.rate, kLowEdge, true), recording.rate, kHighEdge, false)),
      _high(Band(recording.mono, recording.rate, kHighEdge, true)) {}

int SoundMeter::Frame(double seconds) const {
    const double frame = std::round(seconds * _recording.rate);
    return static_cast<int>(std::clamp(frame, 0.0, static_cast<double>(_recording.mono.size())));
}

Levels SoundMeter::Measure(Stretch stretch) const {
    const int from = Frame(stretch.from), to = Frame(stretch.to);
    Levels levels;
    if (to <= from) return levels;
    float peak = 0.0f;
    for (int i = from; i < to; ++i) peak = std::max(peak, std::abs(_recording.mono[i]));
    levels.peak = Db(peak);
    levels.rms = Db(Rms(_recording.mono, from, to));
    levels.low = Db(Rms(_low, from, to));
    levels.mid = Db(Rms(_mid, from, to));
    levels.high = Db(Rms(_high, from, to));
    return levels;
}

double SoundMeter::Pitch(Stretch stretch, double minHz, double maxHz) const {
    // Low tones are looked for in the low band, taken at a lower rate (every `step`th sample) to keep it quick.
    const bool low = maxHz <= kLowEdge;
    const std::vector<float>& source = low ? _low : _recording.mono;
    const int step = low ? std::max(1, static_cast<int>(_recording.rate / (16.0 * kLowEdge))) : 1;
    const double rate = static_cast<double>(_recording.rate) / step;
    std::vector<double> x;
    for (int i = Frame(stretch.from); i < Frame(stretch.to); i += step) x.push_back(source[i]);
    const int shortest = std::max(2, static_cast<int>(rate / maxHz));
    const int longest = static_cast<int>(rate / minHz);
    const int window = static_cast<int>(x.size()) - longest - 1;
    if (window < longest || shortest >= longest) return 0.0;
    // d(lag) normalised by its running mean: near 0 at the period, about 1 for noise.
    std::vector<double> score(longest + 2, 1.0);
    double running = 0.0;
    for (int lag = 1; lag <= longest + 1; ++lag) {
        double d = 0.0;
        for (int j = 0; j < window; ++j) d += (x[j] - x[j + lag]) * (x[j] - x[j + lag]);
        running += d;
        score[lag] = running > 0.0 ? d * lag / running : 1.0;
    }
    constexpr double kPeriodic = 0.2;  // a score under this counts as a repeat
    int best = 0;
    for (int lag = shortest; lag <= longest; ++lag) {
        if (score[lag] >= kPeriodic) continue;
        while (lag < longest && score[lag + 1] < score[lag]) ++lag;  // down to the bottom of the dip
        best = lag;
        break;
    }
    if (best == 0) return 0.0;
    // Between samples: the bottom of the parabola through the dip and its neighbours.
    const double a = score[best - 1], b = score[best], c = score[best + 1];
    const double shift = (a - 2 * b + c) != 0.0 ? 0.5 * (a - c) / (a - 2 * b + c) : 0.0;
    return rate / (best + std::clamp(shift, -0.5, 0.5));
}

std::vector<double> SoundMeter::Clicks() const {
    const std::vector<float>& x = _recording.mono;
    const int span = std::max(1, _recording.rate / 50);  // 20 ms on either side of a sample are its surroundings
    constexpr double kAudible = 0.02;                    // a jump smaller than this is not heard as a click
    constexpr double kAbove = 10.0;                      // how far above its surroundings a click stands
    const int n = static_cast<int>(x.size());
    // squares[i]: the sum of the squared second differences before sample i.
    std::vector<double> squares(x.size() + 1, 0.0);
    for (int i = 1; i + 1 < n; ++i) {
        const double jump = static_cast<double>(x[i + 1]) - 2.0 * x[i] + x[i - 1];
        squares[i + 1] = squares[i] + jump * jump;
    }
    auto rms = [&squares, span](int from) {
        return std::sqrt(std::max(0.0, squares[from + span] - squares[from]) / span);
    };
    std::vector<double> clicks;
    for (int i = span + 1; i + span + 3 < n; ++i) {
        const double jump = std::sqrt(squares[i + 1] - squares[i]);
        // Louder than both sides: a bright sound that starts is as rough after its start as at it.
        const double around = std::max(rms(i - span), rms(i + 2));
        const double at = static_cast<double>(i) / _recording.rate;
        if (jump > kAudible && jump > kAbove * around && (clicks.empty() || at - clicks.back() > 0.05))
            clicks.push_back(at);
    }
    return clicks;
}

}  // namespace dd
