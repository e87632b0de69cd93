// World: the running game — the active scene, the persistent objects, the behaviours that get
// per-frame calls, the scheduler, and the frame (docs/ARCHITECTURE.md, "A frame"). One world is current at a time;
// the free functions below (Instantiate, Destroy, ...) act on it.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/base/Current.h"
#include "platform/engine/base/Signal.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/object/Scheduler.h"

namespace dd {

class TypeRegistry;

struct SceneEntry {
    std::string name;          // "MySplash"
    std::string resourcePath;  // "Scenes/MySplash"
};

class World {
public:
    // `registry` lets scenes be loaded from content; without one, scenes start empty.
    explicit World(const TypeRegistry* registry = nullptr);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The running world: the newest that has not gone. Code that may run with none asks CurrentOrNull().
    static World& Current();
    static World* CurrentOrNull() { return dd::Current<World>::Get(); }

    // Platform systems plug into the frame here (input, the physics step, rendering).
    struct Hooks {
        std::function<void()> input;                  // step 1
        std::function<void(float step)> physicsStep;  // step 2, after FixedUpdate, once per fixed step
        std::function<void()> render;                 // step 6
    };
    Hooks hooks;
    int maxFixedStepsPerFrame = 8;

    // One frame; `realDelta` seconds of real time have passed since the last one.
    void Frame(double realDelta);

    Scheduler& scheduler() { return _scheduler; }
    Scene& activeScene() { return *_active; }
    Scene& persistentScene() { return _persistent; }

    void SetBuildList(std::vector<SceneEntry> scenes) { _buildList = std::move(scenes); }
    const std::vector<SceneEntry>& buildList() const { return _buildList; }
    // Replaces the active scene at the end of this frame.
    void LoadScene(int buildIndex);
    // Replaces the active scene now (program start, tests). False for an unknown index.
    bool LoadSceneNow(int buildIndex);
    // Called after each scene load, once its objects are awake.
    Connection AddSceneLoadedListener(std::function<void(Scene&)> listener) {
        return _sceneLoaded.Connect(std::move(listener));
    }
    // True while a scene's objects wake, before the scene-loaded listeners hear of it.
    bool sceneLoading() const { return _sceneLoading; }

    GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
    void Destroy(GameObject& object);  // at the end of the frame
    void Destroy(Component& component);
    void DontDestroyOnLoad(GameObject& object);
    // An object by path from the roots of the loaded scenes ("Canvas/HUD"), active or not.
    GameObject* Find(std::string_view path) const;
    template <class T>
    T* FindObjectOfType() const {
        T* found = nullptr;
        VisitActive([&found](GameObject& o) { return (found = o.GetComponent<T>()) != nullptr; });
        return found;
    }
    // Visits active objects of the loaded scenes, active scene first, depth first, until `visit` returns true.
    void VisitActive(const std::function<bool(GameObject&)>& visit) const;

    // The app went to the background (true) or came back (false): OnApplicationPause on every active behaviour;
    // going to the background then saves the installed preferences store (PrefsStore::Save).
    void SetApplicationPaused(bool paused);
    bool applicationPaused() const { return _paused; }
    // The game asks to end (the exit popup's QUIT): the installed preferences store is saved at once, as on going
    // to the background, and the program stops after this frame.
    void Quit();
    bool quitRequested() const { return _quitRequested; }

    // Holds the simulation still: no fixed steps (FixedUpdate, the physics step with its trigger and particle
    // callbacks) and no idle tweens, so bodies keep their poses and velocities and take no input; frames, Update,
    // routines, delayed calls, sound and the UI go on. Released, everything goes on from where it stood.
    void SetSimulationPaused(bool paused) { _simulationPaused = paused; }
    bool simulationPaused() const { return _simulationPaused; }

    // Bookkeeping called by objects and behaviours.
    void Enable(Behaviour& behaviour);
    void Disable(Behaviour& behaviour);
    int ActiveBehaviourCount() const { return _activeCount; }
    // What components of the floors above keep of themselves in the world they live in, one `T` per `key`
    // (EnabledList keeps its lists here); made empty on first use, gone with the world.
    template <class T>
    T& Kept(const void* key) {
        for (auto& [k, kept] : _kept)
            if (k == key) return *static_cast<T*>(kept.get());
        return *static_cast<T*>(_kept.emplace_back(key, std::make_shared<T>()).second.get());
    }

private:
    void RunStarts();
    template <class F>
    void ForEachStarted(Behaviour::Hook hook, F&& call);
    void EndOfFrame();
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);
    void Compact();

    const TypeRegistry* _registry;
    Scheduler _scheduler;
    std::unique_ptr<Scene> _active;
    Scene _persistent{"DontDestroyOnLoad", -1};
    std::vector<SceneEntry> _buildList;
    int _pendingScene = -1;
    Signal<Scene&> _sceneLoaded;

    std::vector<Behaviour*> _starting;  // enabled, Start not run yet; null marks a removed entry
    // Enabled and started, in the order they were enabled: one list per per-frame call, of those that have it.
    std::array<std::vector<Behaviour*>, Behaviour::kHookCount> _calls;
    int _holes = 0;
    int _activeCount = 0;
    struct Doomed {
        ObjectId id;
        bool isObject;  // a GameObject, else a component
    };
    std::vector<Doomed> _destroyQueue;
    std::vector<std::pair<const void*, std::shared_ptr<void>>> _kept;

    double _gameTime = 0.0;
    double _realTime = 0.0;
    double _fixedAccumulator = 0.0;
    bool _paused = false;
    bool _simulationPaused = false;
    bool _quitRequested = false;
    bool _sceneLoading = false;
    dd::Current<World>::Scope _current{*this};  // last: current once built, until its objects have gone
};

inline GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr) {
    return World::Current().Instantiate(original, parent);
}
inline void Destroy(GameObject& object) { World::Current().Destroy(object); }
inline void Destroy(Component& component) { World::Current().Destroy(component); }
inline void DontDestroyOnLoad(GameObject& object) { World::Current().DontDestroyOnLoad(object); }
template <class T>
T* FindObjectOfType() {
    return World::Current().template FindObjectOfType<T>();
}

}  // namespace dd
