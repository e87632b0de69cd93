// What the benchmarks that run the whole program share: the game's type registry and the program as
// `dutydrive --headless --seed 1` (or with a script's pacing in a window) opens it on a fresh data folder beside the
// shipped content. The caller owns the Application and loads its first scene.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/PlayerPrefsHandler.h"
#include "game/GameTypes.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/shell/Application.h"

namespace bench {

inline constexpr double kFrame = 1.0 / 60.0;

inline const dd::TypeRegistry& Types() {
    static const dd::TypeRegistry registry = [] {
        dd::TypeRegistry types;
        dd::RegisterGameTypes(types);
        return types;
    }();
    return registry;
}

// The program over `data` (emptied first); `ready` may change the options before it opens (a window, a script).
// Null when it cannot open.
template <class F>
std::unique_ptr<dd::Application> OpenProgram(const std::filesystem::path& data, F ready) {
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    dd::AppOptions options;
    options.headless = true;
    options.fixedDt = kFrame;
    options.seed = 1;
    options.dataDir = data;
    options.contentDir = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "content";
    ready(options);
    auto app = std::make_unique<dd::Application>(
        options, Types(),
        std::vector<dd::SceneEntry>{{std::string(dd::PlayerPrefsHandler::Splash), "Scenes/MySplash"},
                                    {std::string(dd::PlayerPrefsHandler::GamePlay), "Scenes/GamePlay"}});
    if (!app->Open()) return nullptr;
    return app;
}

}  // namespace bench
