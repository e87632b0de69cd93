// Frame cost of the renderer on the demo scene (content/Scenes/Demo.json), 1280x720: gathering,
// culling and batching the scene plus the canvas UI's draw list, submitted by the headless renderer
// (nothing drawn) and by the GL renderer on SDL's offscreen driver (Mesa's software GL). Arg = crates
// added to the scene, all of one material and mesh, so they join one batch.
// Counters: draw calls issued, batches, instances and billboard vertices (lines, particles) of the frame.
// Run with --benchmark_repetitions=5 --benchmark_report_aggregates_only=true (scripts/bench does).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/base/Screen.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Resources.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/engine/object/World.h"
#include "platform/engine/physics/PhysicsTypes.h"
#include "platform/engine/render/GlRenderer.h"
#include "platform/engine/render/HeadlessRenderer.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/RenderTypes.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/UiTypes.h"
#include "platform/shell/RunServices.h"
#include "platform/shell/Window.h"
#include "platform/vehiclekit/VehicleKitTypes.h"

namespace {

const dd::TypeRegistry& Types() {
    static const dd::TypeRegistry registry = [] {
        dd::TypeRegistry types;
        dd::RegisterUiTypes(types);
        dd::RegisterPhysicsTypes(types);
        dd::RegisterVehicleKitTypes(types);
        dd::RegisterRenderTypes(types);
        return types;
    }();
    return registry;
}

// The demo scene loaded from the build's content folder (beside bench/), with `crates` more crates in a
// grid ahead of the camera, played for a second so the car has settled and the water jet is running.
struct Demo {
    std::unique_ptr<dd::RunServices> run;
    dd::World* world = nullptr;
};

Demo DemoWorld(int crates) {
    const auto exe = std::filesystem::read_symlink("/proc/self/exe");
    dd::RunDescription services = dd::RunDescription::WorldOver(&Types(), exe.parent_path().parent_path() / "content");
    services.physics = true;
    services.buildList = {{"Demo", "Scenes/Demo"}};
    Demo demo;
    demo.run = std::make_unique<dd::RunServices>(services);
    dd::World* world = demo.world = &demo.run->world();
    world->LoadSceneNow(0);
    dd::Material* crate = dd::Resources::LoadAsset<dd::Material>("Materials/Crate");
    for (int i = 0; i < crates; ++i) {
        dd::GameObject& o = dd::GameObject::Create("Extra");
        o.transform().SetLocalPosition({-20.0f + 2.0f * (i % 20), 0.5f, 25.0f + 2.0f * (i / 20)});
        auto& renderer = o.AddComponent<dd::MeshRenderer>();
        renderer.SetSharedMaterial(crate);
    }
    for (int i = 0; i < 60; ++i) world->Frame(1.0 / 60.0);
    dd::Screen::width = 1280;
    dd::Screen::height = 720;
    return demo;
}

void Count(benchmark::State& state, const dd::Renderer& renderer) {
    state.counters["drawCalls"] = renderer.drawCalls();
    state.counters["batches"] = static_cast<double>(renderer.frame().batches.size());
    state.counters["instances"] = static_cast<double>(renderer.frame().instances.size());
    state.counters["billboardVertices"] = static_cast<double>(renderer.frame().billboards.size());
}

void BM_HeadlessFrame(benchmark::State& state) {
    Demo demo = DemoWorld(static_cast<int>(state.range(0)));
    dd::HeadlessRenderer renderer;
    dd::UiDrawList ui;
    for (auto _ : state) {
        dd::BuildUiDrawList(*demo.world, ui);
        renderer.Render(ui);
    }
    Count(state, renderer);
}
BENCHMARK(BM_HeadlessFrame)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);

// `draw` adds waiting until the frame has been drawn (glFinish), which is where the software rasteriser's
// threads do the drawing; without it only the submission is timed, and the drawing is waited for untimed.
void GlFrame(benchmark::State& state, bool draw) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    auto window = dd::Window::Open({"render bench", 1280, 720});
    auto renderer = window ? dd::GlRenderer::Create(window->gles()) : nullptr;
    if (!renderer) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    Demo demo = DemoWorld(static_cast<int>(state.range(0)));
    dd::UiDrawList ui;
    for (auto _ : state) {
        dd::BuildUiDrawList(*demo.world, ui);
        renderer->Render(ui);
        if (!draw) state.PauseTiming();
        renderer->Finish();
        if (!draw) state.ResumeTiming();
        window->SwapBuffers();
    }
    Count(state, *renderer);
    demo.run.reset();  // the physics world and the scene go before the GL objects
    renderer.reset();
}

void BM_GlFrameSubmit(benchmark::State& state) { GlFrame(state, false); }
void BM_GlFrameSubmitAndDraw(benchmark::State& state) { GlFrame(state, true); }
BENCHMARK(BM_GlFrameSubmit)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GlFrameSubmitAndDraw)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
