// HeadlessRenderer: the renderer of headless runs and tests — it gathers and batches every frame like
// the GL renderer, so the same scene code runs, but draws nothing and cannot capture the screen.
// Owned by the Application (or a test).
#pragma once

#include "platform/engine/render/Renderer.h"

namespace dd {

class HeadlessRenderer : public Renderer {
public:
    HeadlessRenderer() = default;
    bool Capture(const std::filesystem::path& file, int superSize) override;

protected:
    int Submit(const RenderFrame&, const UiDrawList&) override { return 0; }
};

}  // namespace dd
