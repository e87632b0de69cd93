// Start-up, the frame loop and shut-down of the program.
#include "platform/shell/Application.h"

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <thread>

#include "platform/engine/audio/AudioDevice.h"
#include "platform/engine/base/JsonText.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/base/MainThreadQueue.h"
#include "platform/engine/base/Random.h"
#include "platform/engine/base/Time.h"
#include "platform/engine/base/UrlOpener.h"
#include "platform/engine/base/Vibration.h"
#include "platform/engine/render/GlRenderer.h"
#include "platform/engine/render/HeadlessRenderer.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/shell/EventPump.h"
#include "platform/shell/ScriptRunner.h"
#include "platform/shell/Window.h"

namespace dd {

Application::Application(AppOptions options, const TypeRegistry& registry, std::vector<SceneEntry> buildList)
    : _options(std::move(options)), _registry(registry), _buildList(std::move(buildList)) {}

Application::~Application() { _run.reset(); }

std::filesystem::path Application::DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "dutydrive";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "dutydrive";
    return "dutydrive-data";
}

std::filesystem::path Application::DefaultContentDir() {
    std::error_code ec;
    const auto beside = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / "content";
    if (!ec && std::filesystem::is_directory(beside)) return beside;
    return "content";
}

std::string Application::PrepareFolders(AppOptions& options, const std::vector<SceneEntry>& buildList) {
    namespace fs = std::filesystem;
    if (options.dataDir.empty()) options.dataDir = DefaultDataDir();
    if (options.contentDir.empty()) options.contentDir = DefaultContentDir();
    const std::string content = "the content folder " + options.contentDir.string();
    std::error_code error;
    if (!fs::is_directory(options.contentDir, error)) return content + " is not a folder";
    const fs::path firstScene = buildList.empty() ? fs::path() : fs::path(buildList.front().resourcePath + ".json");
    if (!firstScene.empty() && !fs::is_regular_file(options.contentDir / firstScene, error))
        return content + " has no " + firstScene.string() + ", so it is not the game's content";
    const std::string data = "the data folder " + options.dataDir.string();
    if (fs::exists(options.dataDir, error) && !fs::is_directory(options.dataDir, error)) return data + " is a file";
    if (!fs::create_directories(options.dataDir, error) && error)
        return data + " cannot be created: " + error.message();
    return {};
}

bool Application::Open() {
    if (std::string problem = PrepareFolders(_options, _buildList); !problem.empty()) {
        std::cerr << "dutydrive: " << problem << "\n";
        return false;
    }
    Random::InitState(_options.seed
                          ? *_options.seed
                          : static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    // Headless runs keep sound, vibration and links off the machine: silent voices and log lines.
    RunDescription run;
    run.registry = &_registry;
    run.sdkDataDir = _options.dataDir;
    run.headless = _options.headless;
    run.prefsFile = _options.dataDir / "prefs.db";
    run.contentDir = _options.contentDir;
    run.audio = run.physics = true;
    run.recordAudio = _options.recordAudio;
    run.buildList = _buildList;
    _run = std::make_unique<RunServices>(run);
    UrlOpener::launch = Vibration::useHaptics = !_options.headless;
    World& runWorld = _run->world();
    // Frame step 1: the UI takes the pointer events queued since the last frame (window or script).
    runWorld.hooks.input = [world = &runWorld] { EventSystem::Dispatch(*world); };
    if (_options.headless) {
        _renderer = std::make_unique<HeadlessRenderer>();
    } else {
        _window = Window::Open(_options.window);
        if (_window) _renderer = GlRenderer::Create(_window->gles());
        if (!_renderer) {
            std::cerr << "dutydrive: cannot draw here (see the log line above); --headless plays without a window\n";
            return false;
        }
        _events = std::make_unique<EventPump>(*_window);
    }
    // Frame step 6: the 3D scene, then the canvas UI over it.
    runWorld.hooks.render = [this] {
        BuildUiDrawList(world(), _ui);
        _renderer->Render(_ui);
    };
    return true;
}

// Right after each frame, the actions handed to the main thread (outside services' answers) run.
void Application::Step() {
    if (_options.headless) {
        world().Frame(_options.fixedDt);
        MainThreadQueue::Drain();
        AudioDevice::Current()->Sync();
        return;
    }
    using Clock = std::chrono::steady_clock;
    _events->Pump(world());
    const auto now = Clock::now();
    // A script plays on the virtual clock, so its runs repeat exactly and go as fast as frames draw;
    // otherwise the game follows real time.
    const bool scripted = !_options.script.empty();
    world().Frame(scripted ? _options.fixedDt : std::chrono::duration<double>(now - _lastFrame).count());
    MainThreadQueue::Drain();
    AudioDevice::Current()->Sync();
    _window->SwapBuffers();
    _renderer->Pace();
    _lastFrame = now;
    // Where swapping does not wait for the display (no vsync, offscreen), wait here for its next frame.
    const auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / _window->refreshRate()));
    if (!scripted && Clock::now() - now < period / 2) std::this_thread::sleep_until(now + period);
}

int Application::Run() {
    // The time limit, the window closed, or the game quit.
    auto withinLimit = [this] {
        if ((_events && _events->quitRequested()) || world().quitRequested()) return false;
        return _options.maxSeconds <= 0.0 || Time::realtimeSinceStartupAsDouble < _options.maxSeconds - 1e-9;
    };
    if (!_options.script.empty()) {
        std::string why;
        const auto text = JsonText::ReadText(_options.script, why, kMaxScriptBytes);
        if (!text) {
            std::cout << "error: cannot read script " << _options.script.string() << ": " << why << std::endl;
            return 1;
        }
        ScriptRunner runner(world(), _registry, std::cout, _options.fixedDt, [&] {
            if (!withinLimit()) return false;
            Step();
            return true;
        });
        // The runner exists before the first scene loads, so it prints the events of the objects waking.
        if (!world().LoadSceneNow(_options.firstScene)) return 1;
        _lastFrame = std::chrono::steady_clock::now();
        runner.Run(*text);
        return runner.errors() > 0 ? 1 : 0;
    }
    if (!world().LoadSceneNow(_options.firstScene)) return 1;
    _lastFrame = std::chrono::steady_clock::now();
    while (withinLimit()) Step();
    return 0;
}

}  // namespace dd
