// Start-up, the frame loop and shut-down of the program.
#include "platform/engine/app/Application.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "platform/engine/app/Log.h"
#include "platform/engine/app/Random.h"
#include "platform/engine/app/ScriptRunner.h"
#include "platform/engine/content/Resources.h"
#include "platform/engine/prefs/PlayerPrefs.h"
#include "platform/engine/prefs/PrefsStore.h"
#include "platform/engine/time/Time.h"

namespace dd {

// Takes the program from options to exit code. Open fills in missing folders, then sets up random
// numbers, preferences, content and the world; Run uses that world unchecked, so Open must have
// returned true first. Run loads scene 0 and repeats Step until the time limit, or lets a script
// decide when frames pass. Each Step advances the world by one frame.
Application::Application(AppOptions options, const TypeRegistry& registry, std::vector<SceneEntry> buildList)
    : _options(std::move(options)), _registry(registry), _buildList(std::move(buildList)) {}

Application::~Application() {
    _world.reset();  // objects may still write preferences while they go
    // PlayerPrefs is given a raw pointer, and `_prefs` is destroyed only after this body, so the
    // pointer is cleared while the store still exists.
    PlayerPrefs::Use(nullptr);
}

std::filesystem::path Application::DefaultDataDir() {
    // A variable that is set but empty counts as unset; with neither one usable, the folder is
    // relative to the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "dutydrive";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "dutydrive";
    return "dutydrive-data";
}

std::filesystem::path Application::DefaultContentDir() {
    std::error_code ec;
    const auto beside = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / "content";
    // Where /proc/self/exe cannot be read, `ec` is set and the relative folder is used.
    if (!ec && std::filesystem::is_directory(beside)) return beside;
    return "content";
}

bool Application::Open() {
    if (_options.dataDir.empty()) _options.dataDir = DefaultDataDir();
    if (_options.contentDir.empty()) _options.contentDir = DefaultContentDir();
    if (!std::filesystem::is_directory(_options.contentDir)) {
        std::cerr << "dutydrive: no content folder at " << _options.contentDir << "\n";
        return false;
    }
    // Seeded before the world exists, so random draws made while a scene loads already follow a
    // given seed.
    Random::InitState(_options.seed ? *_options.seed
                                    : static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    _prefs = PrefsStore::Open(_options.dataDir / "prefs.db");
    PlayerPrefs::Use(_prefs.get());
    Resources::Configure(_options.contentDir, &_registry);
    _world = std::make_unique<World>(&_registry);
    _world->SetBuildList(_buildList);
    return true;
}

void Application::Step() {
    if (_options.headless) {
        _world->Frame(_options.fixedDt);
        return;
    }
    // Without a display of its own the loop keeps real time at the frame rate.
    static auto last = std::chrono::steady_clock::now();
    // After a frame that overran, this moment has already passed: there is no sleep, and the world
    // gets the longer measured time.
    std::this_thread::sleep_until(last + std::chrono::duration<double>(_options.fixedDt));
    const auto now = std::chrono::steady_clock::now();
    _world->Frame(std::chrono::duration<double>(now - last).count());
    last = now;
}

int Application::Run() {
    if (!_world->LoadSceneNow(0)) return 1;
    // A limit of zero or less means none. The small tolerance absorbs rounding: 0.1 added ten
    // times gives just under 1.0, which would otherwise let an eleventh frame run for a limit of
    // 1.
    auto withinLimit = [this] {
        return _options.maxSeconds <= 0.0 || Time::realtimeSinceStartupAsDouble < _options.maxSeconds - 1e-9;
    };
    if (!_options.script.empty()) {
        std::ifstream in(_options.script);
        if (!in) {
            std::cout << "error: cannot read script " << _options.script.string() << std::endl;
            return 1;
        }
        std::stringstream text;
        text << in.rdbuf();
        // The script advances time through this callback, which returns false without stepping
        // once the limit is reached.
        ScriptRunner runner(*_world, _registry, std::cout, _options.fixedDt, [&] {
            if (!withinLimit()) return false;
            Step();
            return true;
        });
        runner.Run(text.str());
        return runner.errors() > 0 ? 1 : 0;
    }
    while (withinLimit()) Step();
    return 0;
}

}  // namespace dd
