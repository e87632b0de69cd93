// The RIFF header of a float WAV and the samples after it; the sizes are filled in once the file is complete.
#include "platform/engine/audio/WavRecorder.h"

#include <bit>
#include <limits>

#include "platform/engine/audio/AudioClip.h"

namespace dd {
namespace {

static_assert(std::endian::native == std::endian::little, "WAV files are little-endian; so is every target");

constexpr uint32_t kHeaderBytes = 44;
constexpr uint16_t kChannels = 2;
constexpr uint16_t kBytesPerFrame = kChannels * sizeof(float);

template <typename T>
void Put(std::ofstream& out, T value) {
    out.write(reinterpret_cast<const char*>(&value), sizeof value);
}

}  // namespace

WavRecorder::WavRecorder(const std::filesystem::path& file) : _out(file, std::ios::binary | std::ios::trunc) {
    WriteHeader();
}

WavRecorder::~WavRecorder() {
    if (!_out.good()) return;
    _out.seekp(0);
    WriteHeader();
}

void WavRecorder::Write(const float* stereo, int frames) {
    const uint64_t bytes = static_cast<uint64_t>(frames) * kBytesPerFrame;
    // A RIFF file ends at 4 GB (about 6 hours at this rate): the rest is not kept.
    if (!_out.good() || bytes > std::numeric_limits<uint32_t>::max() - kHeaderBytes - _dataBytes) return;
    _out.write(reinterpret_cast<const char*>(stereo), static_cast<std::streamsize>(bytes));
    _dataBytes += static_cast<uint32_t>(bytes);
}

void WavRecorder::WriteHeader() {
    _out.write("RIFF", 4);
    Put<uint32_t>(_out, kHeaderBytes - 8 + _dataBytes);
    _out.write("WAVEfmt ", 8);
    Put<uint32_t>(_out, 16);
    Put<uint16_t>(_out, 3);  // IEEE float samples
    Put<uint16_t>(_out, kChannels);
    Put<uint32_t>(_out, AudioClip::SampleRate);
    Put<uint32_t>(_out, AudioClip::SampleRate * kBytesPerFrame);
    Put<uint16_t>(_out, kBytesPerFrame);
    Put<uint16_t>(_out, 8 * sizeof(float));
    _out.write("data", 4);
    Put<uint32_t>(_out, _dataBytes);
}

}  // namespace dd
