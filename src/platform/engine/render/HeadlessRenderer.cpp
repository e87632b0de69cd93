// Captures of a renderer that draws nothing.
#include "platform/engine/render/HeadlessRenderer.h"

#include "platform/engine/base/Log.h"

namespace dd {

bool HeadlessRenderer::Capture(const std::filesystem::path& file, int) {
    Log::Write("screenshot: nothing is drawn without a window, " + file.string() + " not written");
    return false;
}

}  // namespace dd
