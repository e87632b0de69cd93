// Frame costs of the engine core, with a world stepped at a fixed frame time of 1/60 s.
// Targets on a desktop: Update of 10,000 behaviours under 50 us a frame; 10,000 routines waiting on
// game time (none due) under 10 us a frame; Instantiate of a 500-object tree under 1 ms.
// Run with --benchmark_repetitions=5 --benchmark_report_aggregates_only=true (scripts/bench does).
//
// At 1/60 s a frame and 0.02 s a physics step, five frames in six run one fixed step, so every frame
// figure below includes FixedUpdate and LateUpdate passes over the same behaviours as well as Update.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/object/Routine.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/engine/object/World.h"
#include "platform/shell/RunServices.h"

namespace {

constexpr double kFrameTime = 1.0 / 60.0;  // seconds of real time per frame

// The cheapest useful Update: one write through the object.
class UpdateCounter : public dd::Behaviour {
public:
    void Update() override { ++updates; }
    int64_t updates = 0;
};

// Owns the routines of the routine benchmarks; counts the ones that got past their wait.
class RoutineOwner : public dd::Behaviour {
public:
    dd::Routine WaitGameTime(double seconds) {
        co_await dd::Seconds(seconds);
        ++woken;
    }
    dd::Routine WaitOneFrame() {
        co_await dd::NextFrame();
        ++woken;
    }
    int64_t woken = 0;
};

// A component with a few fields of the kinds levels use, two of them references into its own tree.
class TreePart : public dd::Behaviour {
public:
    int index = 0;
    float mass = 1.0f;
    std::string label;
    glm::vec3 offset{0.0f};
    dd::Ref<dd::GameObject> anchor;  // the parent object (the last object, for the root)
    dd::Ref<TreePart> rootPart;      // the part on the tree's root
};

const dd::TypeRegistry& Registry() {
    static const dd::TypeRegistry registry = [] {
        dd::TypeRegistry r;
        r.Component<TreePart>("TreePart")
            .Field("index", &TreePart::index)
            .Field("mass", &TreePart::mass)
            .Field("label", &TreePart::label)
            .Field("offset", &TreePart::offset)
            .Field("anchor", &TreePart::anchor)
            .Field("rootPart", &TreePart::rootPart);
        return r;
    }();
    return registry;
}

// 1: Update dispatch. range(0) behaviours, one per root object; 0 gives the cost of an empty frame.
void BM_FrameUpdate(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    dd::RunServices run{dd::RunDescription::WorldOnly(nullptr)};
    dd::World& world = run.world();
    std::vector<UpdateCounter*> counters;
    counters.reserve(count);
    for (int i = 0; i < count; ++i)
        counters.push_back(&dd::GameObject::Create("Counter").AddComponent<UpdateCounter>());
    world.Frame(kFrameTime);  // runs Start, so the timed frames are steady-state

    for (auto _ : state) world.Frame(kFrameTime);

    const auto frames = static_cast<int64_t>(state.iterations());
    for (const UpdateCounter* c : counters)
        if (c->updates != frames + 1) {
            state.SkipWithError("a behaviour missed an Update");
            break;
        }
    state.SetItemsProcessed(frames * count);
    state.counters["behaviours"] = count;
}
BENCHMARK(BM_FrameUpdate)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// 2: a frame while range(0) routines of one behaviour wait on game time, none of them due.
void BM_FrameWaitingRoutines(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    constexpr double kWait = 1000.0;        // seconds of game time
    constexpr int kFramesPerWorld = 30000;  // 500 s of game time: the waits never come due
    std::optional<dd::RunServices> run;
    dd::World* world = nullptr;
    RoutineOwner* owner = nullptr;
    int64_t woken = 0;
    const auto build = [&] {
        if (owner) woken += owner->woken;
        run.reset();
        run.emplace(dd::RunDescription::WorldOnly(nullptr));
        world = &run->world();
        owner = &dd::GameObject::Create("Owner").AddComponent<RoutineOwner>();
        for (int i = 0; i < count; ++i) owner->StartCoroutine(owner->WaitGameTime(kWait));
        world->Frame(kFrameTime);
    };
    build();

    int frames = 0;
    for (auto _ : state) {
        world->Frame(kFrameTime);
        if (++frames == kFramesPerWorld) {
            state.PauseTiming();
            build();
            frames = 0;
            state.ResumeTiming();
        }
    }

    woken += owner->woken;
    if (woken != 0) state.SkipWithError("a routine woke before its wait was over");
    if (world->scheduler().RunningCount() != count) state.SkipWithError("routines were lost");
    state.counters["routines"] = count;
}
BENCHMARK(BM_FrameWaitingRoutines)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// 4: start range(0) routines that wait one frame, then run the frame that resumes and ends them.
// per_routine is the whole iteration's time divided by the routines (the frame itself is ~0.1 us).
void BM_RoutineStartAndFinish(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    dd::RunServices run{dd::RunDescription::WorldOnly(nullptr)};
    dd::World& world = run.world();
    RoutineOwner& owner = dd::GameObject::Create("Owner").AddComponent<RoutineOwner>();
    world.Frame(kFrameTime);

    for (auto _ : state) {
        for (int i = 0; i < count; ++i) owner.StartCoroutine(owner.WaitOneFrame());
        world.Frame(kFrameTime);
    }

    const auto routines = static_cast<int64_t>(state.iterations()) * count;
    if (owner.woken != routines || world.scheduler().RunningCount() != 0)
        state.SkipWithError("routines did not all finish in their frame");
    state.SetItemsProcessed(routines);
    state.counters["per_routine"] =
        benchmark::Counter(static_cast<double>(routines), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoutineStartAndFinish)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A template tree of `count` objects, each with a TreePart, filled breadth first with `fanout`
// children per object (500 objects, fanout 8: three levels below the root). It belongs to no scene.
std::unique_ptr<dd::GameObject> BuildTree(int count, int fanout) {
    auto root = std::make_unique<dd::GameObject>("Tree");
    std::vector<dd::GameObject*> objects{root.get()};
    TreePart& rootPart = root->AddComponent<TreePart>();
    for (size_t parent = 0; static_cast<int>(objects.size()) < count; ++parent)
        for (int k = 0; k < fanout && static_cast<int>(objects.size()) < count; ++k) {
            const int index = static_cast<int>(objects.size());
            dd::GameObject& child = objects[parent]->transform().AddChild(
                std::make_unique<dd::GameObject>("Node " + std::to_string(index)));
            child.transform().SetLocalPosition(glm::vec3(static_cast<float>(k), 0.0f, 1.0f));
            TreePart& part = child.AddComponent<TreePart>();
            part.index = index;
            part.mass = 0.5f + static_cast<float>(k);
            part.label = "part " + std::to_string(index);
            part.offset = glm::vec3(0.0f, static_cast<float>(index), 0.0f);
            part.anchor = objects[parent];
            part.rootPart = &rootPart;
            objects.push_back(&child);
        }
    rootPart.anchor = objects.back();
    rootPart.rootPart = &rootPart;
    return root;
}

int CountObjects(const dd::GameObject& object) {
    int n = 1;
    for (int i = 0; i < object.transform().childCount(); ++i)
        n += CountObjects(object.transform().GetChild(i).gameObject());
    return n;
}

// Whether the copy's references point into the copy rather than at the template.
bool RemappedIntoCopy(dd::GameObject& copy) {
    const TreePart* root = copy.GetComponent<TreePart>();
    if (!root || root->rootPart.Get() != root) return false;
    dd::GameObject& child = copy.transform().GetChild(0).gameObject();
    const TreePart* part = child.GetComponent<TreePart>();
    return part && part->anchor.Get() == &copy && part->rootPart.Get() == root;
}

// 3a: Instantiate alone (the copy is destroyed, and its frame run, with the timer paused).
void BM_Instantiate(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    dd::RunServices run{dd::RunDescription::WorldOnly(&Registry())};
    dd::World& world = run.world();
    const auto tree = BuildTree(count, 8);
    {
        dd::GameObject& copy = world.Instantiate(*tree);
        if (CountObjects(copy) != count || !RemappedIntoCopy(copy))
            state.SkipWithError("the copy is not a full remapped tree");
        world.Destroy(copy);
        world.Frame(kFrameTime);
    }

    for (auto _ : state) {
        dd::GameObject& copy = world.Instantiate(*tree);
        benchmark::DoNotOptimize(&copy);
        state.PauseTiming();
        world.Destroy(copy);
        world.Frame(kFrameTime);
        state.ResumeTiming();
    }
    state.counters["objects"] = count;
}
BENCHMARK(BM_Instantiate)->Arg(500)->Unit(benchmark::kMicrosecond);

// 3b: the whole life of a copy: Instantiate, Destroy, and the frame that starts, updates and removes it.
void BM_InstantiateAndDestroy(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    dd::RunServices run{dd::RunDescription::WorldOnly(&Registry())};
    dd::World& world = run.world();
    const auto tree = BuildTree(count, 8);

    for (auto _ : state) {
        dd::GameObject& copy = world.Instantiate(*tree);
        world.Destroy(copy);
        world.Frame(kFrameTime);
    }
    if (!world.activeScene().Roots().empty()) state.SkipWithError("a copy was left behind");
    state.counters["objects"] = count;
}
BENCHMARK(BM_InstantiateAndDestroy)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
