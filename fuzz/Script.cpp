// Fuzz target: a script played against a small scene (a canvas with a button and a label, a plain object)
// by the same runner the program uses, with the stand-ins' settings behind "sdk" lines. A run stops after
// 300 frames, as --max-seconds stops the program.
#include <ostream>
#include <streambuf>

#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "platform/engine/base/MainThreadQueue.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/object/World.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/shell/RunServices.h"
#include "platform/shell/ScriptRunner.h"

namespace dd::fuzz {
namespace {

constexpr const char* kScene = R"json({"objects": [
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Go", "components": [{"type": "RectTransform", "sizeDelta": [200, 100]}, {"type": "Image"},
                                      {"type": "Button"}],
         "children": [{"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "Go"}]}]}]},
    {"name": "Crate (Clone)", "position": [1, 2, 3]}]})json";

struct Discard : std::streambuf {
    int overflow(int c) override { return c; }
};

}  // namespace

int Script(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        WriteBytes(Scratch() / "script-content/Scenes/Fuzz.json", reinterpret_cast<const uint8_t*>(kScene),
                   std::char_traits<char>::length(kScene));
        return true;
    }();
    (void)ready;
    RunDescription services = RunDescription::WorldOver(&GameTypes(), Scratch() / "script-content");
    services.sdkDataDir = "";  // no data folder: the stand-ins' settings in memory, no files
    services.buildList = {{"Fuzz", "Scenes/Fuzz"}};
    RunServices run(services);
    World& world = run.world();
    world.hooks.input = [&world] { EventSystem::Dispatch(world); };
    world.LoadSceneNow(0);
    Discard discard;
    std::ostream out(&discard);
    int frames = 0;
    ScriptRunner runner(world, GameTypes(), out, 1.0 / 60.0, [&] {
        if (++frames > 300) return false;
        world.Frame(1.0 / 60.0);
        MainThreadQueue::Drain();
        return true;
    });
    runner.Run(std::string_view(reinterpret_cast<const char*>(data), size));
    Input::Reset();  // a key or axis left held must not reach the next input
    return 0;
}

}  // namespace dd::fuzz

DD_FUZZ_TARGET(Script)
