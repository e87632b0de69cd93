// What one play of a level costs, on the shipped content headless: a frame of the gameplay scene with level 0
// running (every component, the fixed steps, the scheduler, the UI event system; nothing drawn) against one
// physics step of the same world alone, and reloading the gameplay scene with its level and vehicle (templates
// cached, as at every restart and continue) against parsing the same files.
// Run with --benchmark_repetitions=5 --benchmark_report_aggregates_only=true (scripts/bench does).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "game/GameTypes.h"
#include "level/GamePlayManager.h"
#include "platform/engine/app/MainThreadQueue.h"
#include "platform/engine/content/ContentLoader.h"
#include "platform/engine/content/Resources.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/prefs/PlayerPrefs.h"
#include "platform/engine/prefs/PrefsStore.h"
#include "platform/engine/reflect/TypeRegistry.h"
#include "platform/engine/scene/World.h"
#include "platform/sdk/SdkHost.h"
#include "vehicle/VehicleControl.h"

namespace {

const dd::TypeRegistry& Types() {
    static const dd::TypeRegistry registry = [] {
        dd::TypeRegistry types;
        dd::RegisterGameTypes(types);
        return types;
    }();
    return registry;
}

constexpr double kFrame = 1.0 / 60.0;

// The game as the program runs it, on a fresh data folder: the splash scene's services, then the gameplay scene
// with level 0 started and its police car driving.
struct Game {
    std::filesystem::path data = std::filesystem::temp_directory_path() / "dd-level-bench";
    std::unique_ptr<dd::PrefsStore> prefs;
    std::unique_ptr<dd::SdkHost> sdk;
    std::unique_ptr<dd::World> world;
    std::unique_ptr<dd::PhysicsWorld> physics;

    Game() {
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        const auto exe = std::filesystem::read_symlink("/proc/self/exe");
        dd::Resources::Configure(exe.parent_path().parent_path() / "content", &Types());
        prefs = dd::PrefsStore::Open(data / "prefs.db");
        dd::PlayerPrefs::Use(prefs.get());
        sdk = std::make_unique<dd::SdkHost>(data, true);
        world = std::make_unique<dd::World>(&Types());
        physics = std::make_unique<dd::PhysicsWorld>(*world);
        world->SetBuildList({{"MySplash", "Scenes/MySplash"}, {"GamePlay", "Scenes/GamePlay"}});
        world->LoadSceneNow(0);
        Run(0.5);
        world->LoadSceneNow(1);
        Run(1.0);
    }
    ~Game() {
        world.reset();  // the game's objects go before the services they call
        physics.reset();
        sdk.reset();
        dd::PlayerPrefs::Use(nullptr);
        dd::Resources::Clear();
        std::filesystem::remove_all(data);
    }
    void Frame() {
        world->Frame(kFrame);
        dd::MainThreadQueue::Drain();
    }
    bool Playing() const {
        dd::GamePlayManager* flow = dd::GamePlayManager::Instance.Get();
        return flow && flow->IsGameReadyToPlay() && flow->currentVehicle;
    }
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += kFrame) Frame();
    }
};

void BM_GameplayFrame(benchmark::State& state) {
    Game game;
    if (!game.Playing()) state.SkipWithError("level 0 is not running");
    for (auto _ : state) game.Frame();
}
BENCHMARK(BM_GameplayFrame)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStepAlone(benchmark::State& state) {
    Game game;
    for (auto _ : state) game.physics->Step(0.02f);
}
BENCHMARK(BM_PhysicsStepAlone)->Unit(benchmark::kMicrosecond);

// A restart: the gameplay scene built again from cached templates, its first frame loading the level and the
// vehicle and waking every component.
void BM_GameplaySceneReload(benchmark::State& state) {
    Game game;
    for (auto _ : state) {
        game.world->LoadSceneNow(1);
        game.Frame();
    }
    game.Run(0.5);
    if (!game.Playing()) state.SkipWithError("the reloaded level is not running");
}
BENCHMARK(BM_GameplaySceneReload)->Unit(benchmark::kMillisecond);

void BM_ParseGameplayFiles(benchmark::State& state) {
    Game game;
    for (auto _ : state)
        for (const char* file : {"Scenes/GamePlay", "World/City", "Levels/Level0", "Players/PoliceCar"})
            benchmark::DoNotOptimize(dd::ContentLoader::ReadFile(file));
}
BENCHMARK(BM_ParseGameplayFiles)->Unit(benchmark::kMillisecond);

}  // namespace
