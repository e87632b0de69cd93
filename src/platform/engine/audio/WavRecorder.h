// WavRecorder: writes the mixer's stereo output into a WAV file (32-bit float, 44100 frames per second) as it
// is mixed, so a run's sound can be listened to or measured afterwards on machines without a sound card.
// No callbacks; the AudioDevice that records owns it and closes it when it closes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>

namespace dd {

class WavRecorder {
public:
    // Creates (or replaces) `file`; `ok()` is false when it cannot be written.
    explicit WavRecorder(const std::filesystem::path& file);
    ~WavRecorder();  // writes the final sizes into the header
    WavRecorder(const WavRecorder&) = delete;
    WavRecorder& operator=(const WavRecorder&) = delete;

    bool ok() const { return _out.good(); }
    // Appends `frames` interleaved stereo frames.
    void Write(const float* stereo, int frames);

private:
    void WriteHeader();

    std::ofstream _out;
    uint32_t _dataBytes = 0;
};

}  // namespace dd
