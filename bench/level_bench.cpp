// What one play of a level costs, on the shipped content: the headless program's own frame (the Application's
// step with its input and render hooks, level 0 running, the player's car driven by the keyboard) against a
// bare Bullet step of the same world, side by side in one benchmark; how that frame grows with what is added
// to the level (static boxes out of view, more driven cars); the windowed program's frame on level 1; and reloading the
// gameplay scene with its level and vehicle (templates cached, as at every restart and continue) against parsing the
// same files. Goals: frame / bare step <= 1.5; 1,000 extra static boxes under 10 us; each extra driven car under 8 us;
// the windowed frame under 2 ms of main-thread CPU. Run with --benchmark_repetitions=5
// --benchmark_report_aggregates_only=true (scripts/bench does).
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "BenchProgram.h"
#include "common/PlayerPrefsHandler.h"
#include "level/GamePlayManager.h"
#include "platform/engine/base/Time.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/object/ContentLoader.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Resources.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/engine/object/World.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/MeshCollider.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/RenderFrame.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/UiDrawList.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/shell/Application.h"
#include "platform/vehiclekit/CarController.h"
#include "vehicle/VehicleControl.h"

namespace {

using bench::kFrame;

constexpr float kCruise = 20.0f;  // km/h the driver keeps to

// The program as `dutydrive --headless --seed 1 --level N` runs it, on a fresh data folder, played until the
// level is ready with its vehicle. Windowed, it is the program with a script (`--script`, without `--headless`)
// in a 1280x720 window of SDL's offscreen driver: the virtual clock, frames as fast as they are drawn; the
// ad networks fill nothing there, as no player would close a full-screen ad.
struct Program {
    // Its own folder per process: two runs at once (scripts/bench beside a single program) must not share one.
    std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("dd-level-bench-" + std::to_string(getpid()));
    std::unique_ptr<dd::Application> app;

    explicit Program(int level = 0, bool windowed = false) {
        app = bench::OpenProgram(data, [&](dd::AppOptions& options) {
            if (getenv("BENCH_CONTENT")) options.contentDir = getenv("BENCH_CONTENT");
            if (!windowed) return;
            options.headless = false;
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            options.script = data / "benchmark";  // only its pacing: the script is never read
            std::ofstream(data / "sdk-settings.json")
                << R"({"mediated.fill.interstitial": 0, "mediated.fill.rewarded": 0, "direct.fill.interstitial": 0,
                      "direct.fill.rewarded": 0, "direct.fill.appOpen": 0})";
        });
        if (!app) return;
        dd::PlayerPrefsHandler::currentLevel(level);
        app->world().LoadSceneNow(0);
        WaitUntilPlaying();
    }
    ~Program() {
        dd::Input::Reset();
        app.reset();  // its run's services close in reverse order, the game's objects first
        std::filesystem::remove_all(data);
    }
    // Through the splash or loading screen to the level, then half a second of it.
    void WaitUntilPlaying() {
        for (int i = 0; i < 600 && !Playing(); ++i) app->Step();
        Run(0.5);
    }
    bool Playing() const {
        dd::GamePlayManager* flow = dd::GamePlayManager::Instance.Get();
        return flow && flow->IsGameReadyToPlay() && flow->currentVehicle;
    }
    dd::CarController* Car() const { return dd::GamePlayManager::Instance->currentVehicle->carController.Get(); }
    // The player on the keyboard: gas up to cruising speed, steering gently to the left.
    void Drive() {
        dd::CarController* car = Car();
        dd::Input::SetKey(dd::Key::Up, car && car->speed() < kCruise);
        dd::Input::SetKey(dd::Key::Left, true);
        app->Step();
    }
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += kFrame) app->Step();
    }
    dd::PhysicsWorld& Physics() const { return *dd::PhysicsWorld::Current(); }
};

// The frame and a bare Bullet step of the program's own Bullet world (stepSimulation alone, no layer around
// it), timed by turns in blocks so both see the same machine: microseconds each.
struct SideBySide {
    double frame = 0.0, bareStep = 0.0;
};
SideBySide TimeSideBySide(Program& program) {
    using Clock = std::chrono::steady_clock;
    btDiscreteDynamicsWorld& bullet = program.Physics().bullet();
    constexpr int kBlocks = 5, kRuns = 200;
    SideBySide total;
    for (int block = 0; block < kBlocks; ++block) {
        auto start = Clock::now();
        for (int i = 0; i < kRuns; ++i) program.Drive();
        total.frame += std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        start = Clock::now();
        for (int i = 0; i < kRuns; ++i) bullet.stepSimulation(dd::Time::fixedDeltaTime, 0);
        total.bareStep += std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    }
    return {total.frame / (kBlocks * kRuns), total.bareStep / (kBlocks * kRuns)};
}

// `boxes` static boxes (collider and renderer) in a grid far off the map and out of view, and `cars` more police
// cars in a row on a lot of their own far off the other way, all driven by the same keys. The lot is a flat mesh,
// as level 0's roads are: Bullet's ray test against a box a kilometre across misses its face by up to 17 cm and
// iterates for it, a cost no car on the map pays.
void AddToLevel(Program& program, int boxes, int cars) {
    dd::GameObject& yard = dd::GameObject::Create("Yard");
    for (int i = 0; i < boxes; ++i) {
        dd::GameObject& box = dd::GameObject::Create("Box", &yard.transform());
        box.transform().SetLocalPosition({3000.0f + 4.0f * (i % 40), 1.0f, 3000.0f + 4.0f * (i / 40)});
        box.AddComponent<dd::BoxCollider>();
        box.AddComponent<dd::MeshRenderer>();
    }
    if (cars == 0) return program.Run(0.5);
    const glm::vec3 lot(-3000.0f, 0.0f, -3000.0f);
    dd::GameObject& ground = dd::GameObject::Create("Lot");
    ground.transform().SetLocalPosition(lot);
    auto& surface = ground.AddComponent<dd::MeshCollider>();
    surface.vertices = {{-500, 0, -500}, {500, 0, -500}, {500, 0, 500}, {-500, 0, 500}};
    surface.triangles = {0, 2, 1, 0, 3, 2};
    dd::GameObject* police = dd::Resources::Load("Players/PoliceCar");
    for (int i = 0; police && i < cars; ++i)
        dd::Instantiate(*police).transform().SetLocalPosition(lot +
                                                              glm::vec3(8.0f * static_cast<float>(i), 0.5f, 0.0f));
    program.Run(0.5);
}

void BM_GameplayFrame(benchmark::State& state) {
    Program program;
    if (!program.Playing()) {
        state.SkipWithError("level 0 is not running");
        return;
    }
    AddToLevel(program, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (int i = 0; i < 120; ++i) program.Drive();  // up to speed
    for (auto _ : state) program.Drive();
    state.counters["car_kmh"] = program.Car()->speed();
    const SideBySide timed = TimeSideBySide(program);
    state.counters["frame_us"] = timed.frame;
    state.counters["bare_step_us"] = timed.bareStep;
    state.counters["frame_per_bare_step"] = timed.frame / timed.bareStep;
    // What the last frame gathered: the instances in view, the renderers left out of it, the shadow casters.
    if (const dd::Renderer* renderer = dd::Renderer::Current()) {
        state.counters["instances"] = static_cast<double>(renderer->frame().instances.size());
        state.counters["culled"] = renderer->frame().culled;
        state.counters["casters"] = static_cast<double>(renderer->frame().casters.size());
    }
}
BENCHMARK(BM_GameplayFrame)
    ->ArgNames({"boxes", "cars"})
    ->Args({0, 0})
    ->Args({1000, 0})
    ->Args({0, 1})
    ->Args({0, 10})
    ->Unit(benchmark::kMicrosecond);

// The canvas UI's share of that frame: the program's render hook as it stands, with the building of the UI draw
// list timed on its own, once per driven frame (the speedometer and the distance label change as the car goes).
// Counters: the UI list's microseconds per frame and the quads it holds. A fixed number of frames, so that builds
// compared side by side play the same frames.
void BM_UiDrawListLevel0(benchmark::State& state) {
    Program program;
    if (!program.Playing()) {
        state.SkipWithError("level 0 is not running");
        return;
    }
    using Clock = std::chrono::steady_clock;
    dd::World& world = program.app->world();
    dd::UiDrawList ui;
    Clock::duration building{};
    world.hooks.render = [&] {
        const auto start = Clock::now();
        dd::BuildUiDrawList(world, ui);
        building += Clock::now() - start;
        dd::Renderer::Current()->Render(ui);
    };
    for (int i = 0; i < 120; ++i) program.Drive();
    building = {};
    int64_t frames = 0;
    for (auto _ : state) {
        program.Drive();
        ++frames;
    }
    state.counters["ui_us"] = std::chrono::duration<double, std::micro>(building).count() / static_cast<double>(frames);
    state.counters["quads"] = static_cast<double>(ui.quads.size());
}
BENCHMARK(BM_UiDrawListLevel0)->Iterations(2000)->Unit(benchmark::kMicrosecond);

// Triangles the batches hand the driver.
double Triangles(const std::vector<dd::DrawBatch>& batches) {
    size_t sum = 0;
    for (const dd::DrawBatch& batch : batches) sum += batch.mesh->indices.size() / 3 * batch.count;
    return static_cast<double>(sum);
}

// The windowed program's frame on `level` at 1280x720 (Mesa's software GL): the main thread's CPU time is
// the figure (goal on level 1: under 2 ms); the wall time adds waiting for the rasteriser's threads to draw.
// Counters of the last frame: the draw calls (the phone's budget is under 150), the instances drawn, the shadow
// casters, and the triangles of each pass. Paused, game time stands still after the drive up to speed (as a
// full-screen ad's screen stops it), so every frame draws the same scene.
void WindowedFrame(benchmark::State& state, int level, bool paused = false) {
    Program program(level, true);
    if (!program.Playing()) {
        state.SkipWithError("the level is not running in an offscreen window");
        return;
    }
    for (int i = 0; i < 120; ++i) program.Drive();
    if (paused) dd::Time::timeScale = 0.0f;
    for (auto _ : state) program.Drive();
    dd::Time::timeScale = 1.0f;
    state.counters["car_kmh"] = program.Car()->speed();
    const dd::Renderer& renderer = *dd::Renderer::Current();
    const dd::RenderFrame& frame = renderer.frame();
    state.counters["drawCalls"] = renderer.drawCalls();
    state.counters["instances"] = static_cast<double>(frame.instances.size());
    state.counters["casters"] = static_cast<double>(frame.casters.size());
    state.counters["triangles"] = Triangles(frame.batches);
    state.counters["casterTriangles"] = Triangles(frame.casterBatches);
}
void BM_WindowedFrameLevel1(benchmark::State& state) { WindowedFrame(state, 1); }
BENCHMARK(BM_WindowedFrameLevel1)->Unit(benchmark::kMicrosecond);
void BM_WindowedFrameLevel1Paused(benchmark::State& state) { WindowedFrame(state, 1, true); }
BENCHMARK(BM_WindowedFrameLevel1Paused)->Unit(benchmark::kMicrosecond);
// The same frame on other levels (stored numbers), for comparison.
void BM_WindowedFrame(benchmark::State& state) { WindowedFrame(state, static_cast<int>(state.range(0))); }
BENCHMARK(BM_WindowedFrame)->ArgName("level")->Arg(0)->Arg(2)->Arg(4)->Arg(5)->Arg(6)->Unit(benchmark::kMicrosecond);

// A restart: the gameplay scene built again from cached templates, its first frame loading the level and the
// vehicle and waking every component.
void BM_GameplaySceneReload(benchmark::State& state) {
    Program program;
    for (auto _ : state) {
        program.app->world().LoadSceneNow(1);
        program.app->Step();
    }
    program.WaitUntilPlaying();
    if (!program.Playing()) state.SkipWithError("the reloaded level is not running");
}
BENCHMARK(BM_GameplaySceneReload)->Unit(benchmark::kMillisecond);

void BM_ParseGameplayFiles(benchmark::State& state) {
    Program program;
    for (auto _ : state)
        for (const char* file : {"Scenes/GamePlay", "World/City", "Levels/Level0", "Players/PoliceCar"})
            benchmark::DoNotOptimize(dd::ContentLoader::ReadFile(file));
}
BENCHMARK(BM_ParseGameplayFiles)->Unit(benchmark::kMillisecond);

}  // namespace
