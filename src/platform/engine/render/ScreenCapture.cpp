// Screen capture through the current renderer.
#include "platform/engine/render/ScreenCapture.h"

#include <string>

#include "platform/engine/base/Log.h"
#include "platform/engine/render/Renderer.h"

namespace dd {

// Passes a capture request on to the current renderer, after turning down a missing renderer or a
// scale outside 1 to 8, both with a log line and false. Otherwise the result is whatever the
// renderer's Capture returns.
bool ScreenCapture::CaptureScreenshot(const std::filesystem::path& file, int superSize) {
    Renderer* renderer = Renderer::Current();
    if (!renderer) {
        Log::Write("screenshot: no renderer is running, " + file.string() + " not written");
        return false;
    }
    if (superSize < 1 || superSize > 8) {
        Log::Write("screenshot: scale " + std::to_string(superSize) + " is not 1 to 8, " + file.string() +
                   " not written");
        return false;
    }
    return renderer->Capture(file, superSize);
}

}  // namespace dd
