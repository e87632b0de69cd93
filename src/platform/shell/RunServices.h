// RunServices: the process-wide services of one run, built in one order from one description and closed in
// reverse: the outside services (SdkHost), the preferences store (installed for PlayerPrefs), the content folder
// (Resources), the audio device, the world and its physics world. The Application holds the program's; a
// benchmark or a fixture that runs the game makes its own. Game code keeps reaching them through the static
// accessors (SdkHost's, PlayerPrefs, Resources, World::Current, PhysicsWorld::Current). Main thread; owned by
// whoever runs the game.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/engine/base/Current.h"
#include "platform/engine/base/Signal.h"
#include "platform/engine/object/World.h"

namespace dd {

class AudioDevice;
class PhysicsWorld;
class PrefsStore;
class SdkHost;
class TypeRegistry;

struct RunDescription {
    const TypeRegistry* registry = nullptr;           // content's types; null: scenes start empty
    std::optional<std::filesystem::path> sdkDataDir;  // the stand-ins' folder ("" keeps no files); none: no host
    bool headless = true;                             // no player closes an ad; the audio device is silent
    std::filesystem::path prefsFile;                  // the preferences store; empty: none
    std::filesystem::path contentDir;                 // the content folder; empty: Resources are left alone
    bool audio = false;                               // the sound device (not headless); otherwise a silent one
    std::filesystem::path recordAudio;                // a silent device that writes its sound into this WAV file
    bool physics = false;                             // a physics world beside the world
    std::vector<SceneEntry> buildList;
    // An EventLog sink that takes every event of the run, from the outside services' first on.
    std::function<void(std::string_view sdk, std::string_view name, const nlohmann::ordered_json& data)> eventSink;

    // Only a world over `registry`, and its physics world with `physics` (the engine's tests and benchmarks).
    static RunDescription WorldOnly(const TypeRegistry* registry, bool physics = false) {
        RunDescription description;
        description.registry = registry;
        description.physics = physics;
        return description;
    }
    // A world over `registry` whose content comes from `contentDir` (tests over a content folder of their own).
    static RunDescription WorldOver(const TypeRegistry* registry, std::filesystem::path contentDir) {
        RunDescription description = WorldOnly(registry);
        description.contentDir = std::move(contentDir);
        return description;
    }
    // A world and a preferences store in `prefsFile` (tests of what is stored).
    static RunDescription WithPrefs(std::filesystem::path prefsFile) {
        RunDescription description;
        description.prefsFile = std::move(prefsFile);
        return description;
    }
};

class RunServices {
public:
    explicit RunServices(const RunDescription& description);
    ~RunServices();
    RunServices(const RunServices&) = delete;
    RunServices& operator=(const RunServices&) = delete;

    World& world() { return *_world; }
    PhysicsWorld& physics() { return *_physics; }  // described with `physics`
    PrefsStore& prefs() { return *_prefs; }        // described with `prefsFile`
    // Closes the outside services and opens them again over the same folder, as the next launch finds them
    // (tests of what one run leaves for the next). Described with `sdkDataDir`.
    void ReopenSdk();

private:
    RunDescription _description;
    ScopedConnection _eventSink;    // ahead of the host, which may write events as it opens
    std::unique_ptr<SdkHost> _sdk;  // first: the outside services outlive every object that uses them
    std::unique_ptr<PrefsStore> _prefs;
    std::optional<Current<PrefsStore>::Scope> _prefsScope;  // the store for PlayerPrefs
    bool _content = false;
    std::unique_ptr<AudioDevice> _audio;  // outlives the world, whose sources stop their voices
    std::unique_ptr<World> _world;
    std::unique_ptr<PhysicsWorld> _physics;  // steps in the world's physics hook; goes before the world
};

}  // namespace dd
