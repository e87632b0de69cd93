// Application: the program around the game — the run's services (RunServices: outside services, preferences
// store, content folder, audio, the world and its scenes, physics), and the loop that steps frames (with a fixed frame
// time and a virtual real clock when headless), optionally driven by a script. main() fills the options and the type
// registry.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/object/World.h"
#include "platform/engine/render/UiDrawList.h"
#include "platform/shell/RunServices.h"
#include "platform/shell/Window.h"

namespace dd {

class EventPump;
class Renderer;
class TypeRegistry;

struct AppOptions {
    bool headless = false;
    double fixedDt = 1.0 / 60.0;        // seconds per frame in headless runs
    std::optional<uint32_t> seed;       // random seed; time-based when absent
    std::filesystem::path dataDir;      // user data (preferences, event log); XDG data folder when empty
    std::filesystem::path contentDir;   // the resource folder; next to the program when empty
    double maxSeconds = 0.0;            // stop after this much (virtual) real time; 0 = no limit
    std::filesystem::path script;       // script to play, if any
    std::filesystem::path recordAudio;  // write the run's sound into this WAV file instead of playing it
    int firstScene = 0;                 // build index played first (the demo has its own)
    WindowSettings window;              // title and size of the window in windowed runs
};

class Application {
public:
    Application(AppOptions options, const TypeRegistry& registry, std::vector<SceneEntry> buildList);
    ~Application();

    // Fills in the default folders, checks that the content folder holds the first scene of `buildList` and
    // creates the data folder; "" when both can be used, otherwise which folder and why not. Runs before
    // anything writes into the data folder.
    static std::string PrepareFolders(AppOptions& options, const std::vector<SceneEntry>& buildList);
    // The run's services and the renderer; false (with a message) when the game cannot start.
    bool Open();
    // Loads the first scene and plays until the script ends, the time limit passes or the game quits.
    // Returns the exit status: non-zero when the script had errors.
    int Run();
    // One frame of the loop and the main-thread actions after it (benchmarks step the program with it,
    // after loading the first scene through world()).
    void Step();

    World& world() { return _run->world(); }
    const AppOptions& options() const { return _options; }
    static std::filesystem::path DefaultDataDir();
    static std::filesystem::path DefaultContentDir();
    // A script longer than this is refused (a script is a few hundred lines; /dev/zero never ends).
    static constexpr std::size_t kMaxScriptBytes = 1u << 20;

private:
    AppOptions _options;
    const TypeRegistry& _registry;
    std::vector<SceneEntry> _buildList;
    std::unique_ptr<RunServices> _run;
    std::unique_ptr<Window> _window;  // null when headless; outlives the renderer drawing into it
    std::unique_ptr<EventPump> _events;
    std::unique_ptr<Renderer> _renderer;  // GL with a window, headless otherwise
    UiDrawList _ui;                       // filled by the canvas UI every frame
    std::chrono::steady_clock::time_point _lastFrame;
};

}  // namespace dd
