// ScreenCapture: saves what the game shows to a PNG file at a multiple of the window's resolution
// (twice by default), through the current renderer. Used by the developer screenshot aid and the
// script command `screenshot FILE`. Main thread only, between or after frames.
#pragma once

#include <filesystem>

namespace dd {

class ScreenCapture {
public:
    // False, with a log line, when no renderer can draw or the file cannot be written.
    static bool CaptureScreenshot(const std::filesystem::path& file, int superSize = 2);
};

}  // namespace dd
