// The frame loop and the object bookkeeping around it.
#include "platform/engine/object/World.h"

#include <algorithm>
#include <cassert>

#include <nlohmann/json.hpp>

#include "platform/engine/base/Log.h"
#include "platform/engine/base/Time.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/object/Cloner.h"
#include "platform/engine/object/ContentLoader.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/prefs/PlayerPrefs.h"
#include "platform/engine/prefs/PrefsStore.h"

namespace dd {

World::World(const TypeRegistry* registry) : _registry(registry), _active(std::make_unique<Scene>("Untitled", -1)) {
    _active->_loaded = true;
    _persistent._loaded = true;
    Time::Reset();
}

World::~World() {
    // Objects go first, while the scheduler they stop their routines on still exists.
    for (auto& root : _active->_roots) root->DestroyComponents();
    for (auto& root : _persistent._roots) root->DestroyComponents();
    _active.reset();
    _persistent._roots.clear();
}

World& World::Current() {
    World* world = dd::Current<World>::Get();
    assert(world && "no world is running");
    return *world;
}

template <class F>
void World::ForEachStarted(Behaviour::Hook hook, F&& call) {
    // Entries added meanwhile wait for the next pass; removed ones are null.
    // Behaviours live all over the heap, so with thousands of them each call waits on a cache miss:
    // asking for an object a few entries ahead overlaps those misses (a null entry is a harmless hint).
    constexpr size_t kAhead = 16;
    const std::vector<Behaviour*>& list = _calls[hook];
    for (size_t i = 0, n = list.size(); i < n; ++i) {
        if (i + kAhead < n) __builtin_prefetch(list[i + kAhead]);
        if (Behaviour* b = list[i]) call(*b);
    }
}

void World::Frame(double realDelta) {
    realDelta = std::max(0.0, realDelta);
    _realTime += realDelta;
    const double gameDelta = std::min<double>(realDelta, Time::maximumDeltaTime) * std::max(0.0f, Time::timeScale);
    _gameTime += gameDelta;
    Time::unscaledDeltaTime = static_cast<float>(realDelta);
    Time::deltaTime = static_cast<float>(gameDelta);
    Time::timeAsDouble = _gameTime;
    Time::time = static_cast<float>(_gameTime);
    Time::realtimeSinceStartupAsDouble = _realTime;
    Time::realtimeSinceStartup = static_cast<float>(_realTime);
    ++Time::frameCount;
    _scheduler.SetClock(_gameTime, _realTime);

    if (hooks.input) hooks.input();

    if (!_simulationPaused) _fixedAccumulator += gameDelta;  // held: no steps now, and none to catch up later
    const double step = Time::fixedDeltaTime;
    int steps = 0;
    while (_fixedAccumulator + 1e-9 >= step && steps < maxFixedStepsPerFrame) {
        Time::deltaTime = Time::fixedDeltaTime;
        ForEachStarted(Behaviour::kFixedUpdate, [](Behaviour& b) { b.FixedUpdate(); });
        if (hooks.physicsStep) hooks.physicsStep(Time::fixedDeltaTime);
        _fixedAccumulator -= step;
        ++steps;
    }
    if (steps == maxFixedStepsPerFrame) _fixedAccumulator = std::min(_fixedAccumulator, step);
    Time::deltaTime = static_cast<float>(gameDelta);

    RunStarts();
    ForEachStarted(Behaviour::kUpdate, [](Behaviour& b) { b.Update(); });
    _scheduler.RunDue();
    ForEachStarted(Behaviour::kLateUpdate, [](Behaviour& b) { b.LateUpdate(); });
    if (hooks.render) hooks.render();
    EndOfFrame();
    Input::EndFrame();
}

void World::RunStarts() {
    for (size_t i = 0; i < _starting.size(); ++i) {
        Behaviour* b = _starting[i];
        if (!b) continue;
        _starting[i] = nullptr;
        b->_startIndex = -1;
        b->_listed = false;
        --_activeCount;
        b->_started = true;
        // Listed for updates before Start runs, so a deactivation inside Start disables it as usual.
        Enable(*b);
        b->Start();
    }
    _starting.clear();
}

void World::Enable(Behaviour& b) {
    if (b._listed || b._destroyed) return;
    b._listed = true;
    ++_activeCount;
    if (!b._started) {
        b._startIndex = static_cast<int>(_starting.size());
        _starting.push_back(&b);
        return;
    }
    for (int hook = 0; hook < Behaviour::kHookCount; ++hook)
        if (b.HasHook(static_cast<Behaviour::Hook>(hook))) {
            b._callIndex[hook] = static_cast<int>(_calls[hook].size());
            _calls[hook].push_back(&b);
        }
}

void World::Disable(Behaviour& b) {
    if (!b._listed) return;
    b._listed = false;
    --_activeCount;
    if (b._startIndex != -1) {
        _starting[b._startIndex] = nullptr;
        b._startIndex = -1;
        return;
    }
    for (int hook = 0; hook < Behaviour::kHookCount; ++hook)
        if (int& at = b._callIndex[hook]; at != -1) {
            _calls[hook][at] = nullptr;
            at = -1;
            ++_holes;
        }
}

void World::Compact() {
    if (_holes == 0) return;
    for (int hook = 0; hook < Behaviour::kHookCount; ++hook) {
        std::vector<Behaviour*>& list = _calls[hook];
        std::erase(list, nullptr);
        for (size_t i = 0; i < list.size(); ++i) list[i]->_callIndex[hook] = static_cast<int>(i);
    }
    _holes = 0;
}

void World::Destroy(GameObject& object) {
    if (object._destroyQueued) return;
    object._destroyQueued = true;
    _destroyQueue.push_back({object.Id(), true});
}

void World::Destroy(Component& component) {
    if (&component == &component.gameObject().transform()) {
        Log::Write("destroy: a Transform cannot be destroyed, destroy its object instead");
        return;
    }
    _destroyQueue.push_back({component.Id(), false});
}

void World::EndOfFrame() {
    // Destroying may queue more (OnDestroy of one object destroying another): run until none are left.
    for (size_t i = 0; i < _destroyQueue.size(); ++i) {
        const Doomed doomed = _destroyQueue[i];
        Object* target = Object::Find(doomed.id);  // null once gone
        if (target && doomed.isObject) DestroyNow(*static_cast<GameObject*>(target));
        else if (target) DestroyNow(*static_cast<Component*>(target));
    }
    _destroyQueue.clear();
    if (_pendingScene >= 0) {
        const int index = std::exchange(_pendingScene, -1);
        LoadSceneNow(index);
    }
    Compact();
}

void World::DestroyNow(GameObject& object) {
    object.DestroyComponents();
    object.transform().Detach();  // the returned owner deletes the tree here
}

void World::DestroyNow(Component& component) {
    GameObject& object = component.gameObject();
    if (auto* b = ComponentAs<Behaviour>(&component)) {
        if (b->_listed) {
            Disable(*b);
            b->OnDisable();
        }
        if (b->_awoken && !b->_destroyed) b->OnDestroy();
        b->_destroyed = true;
        _scheduler.StopAll(*b);
        _scheduler.CancelInvokes(*b, nullptr);
    }
    std::erase_if(object._components, [&](const std::unique_ptr<Component>& c) { return c.get() == &component; });
}

void World::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(_buildList.size())) {
        Log::Write("scene: no scene with build index " + std::to_string(buildIndex));
        return;
    }
    _pendingScene = buildIndex;
}

bool World::LoadSceneNow(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(_buildList.size())) {
        Log::Write("scene: no scene with build index " + std::to_string(buildIndex));
        return false;
    }
    for (auto& root : _active->_roots) root->DestroyComponents();
    _active.reset();
    Compact();
    // Physics steps fall at the same frames of every play of a scene, however long the one before ran.
    _fixedAccumulator = 0.0;

    const SceneEntry& entry = _buildList[buildIndex];
    _active = std::make_unique<Scene>(entry.name, buildIndex);
    if (_registry) {
        nlohmann::json document = ContentLoader::ReadFile(entry.resourcePath);
        if (!document.is_null()) ContentLoader(*_registry).BuildScene(document, entry.resourcePath + ".json", *_active);
    }
    _active->_loaded = true;
    // A root that moves itself to the persistent set while waking (DontDestroyOnLoad in Awake) leaves the
    // list, so the roots are woken from a copy of it: none is skipped.
    std::vector<GameObject*> roots;
    for (auto& root : _active->_roots) roots.push_back(root.get());
    _sceneLoading = true;
    for (GameObject* root : roots) root->RefreshActivation();
    _sceneLoading = false;
    _sceneLoaded.Emit(*_active);
    return true;
}

GameObject& World::Instantiate(const GameObject& original, Transform* parent) {
    auto copy = Cloner::Copy(original, " (Clone)");
    if (parent) return parent->AddChild(std::move(copy));
    return _active->AddRoot(std::move(copy));
}

void World::DontDestroyOnLoad(GameObject& object) {
    Transform& root = object.transform().root();
    if (root.gameObject().scene() != _active.get()) return;  // already persistent, or a template
    _persistent.AddRoot(_active->DetachRoot(root.gameObject()));
}

GameObject* World::Find(std::string_view path) const {
    if (path.starts_with('/')) path.remove_prefix(1);
    if (GameObject* found = _active->Find(path)) return found;
    return _persistent.Find(path);
}

static bool VisitTree(GameObject& object, const std::function<bool(GameObject&)>& visit) {
    if (!object.activeInHierarchy()) return false;
    if (visit(object)) return true;
    for (int i = 0; i < object.transform().childCount(); ++i)
        if (VisitTree(object.transform().GetChild(i).gameObject(), visit)) return true;
    return false;
}

void World::VisitActive(const std::function<bool(GameObject&)>& visit) const {
    for (const Scene* scene : {static_cast<const Scene*>(_active.get()), &_persistent})
        for (size_t i = 0; i < scene->Roots().size(); ++i)
            if (VisitTree(*scene->Roots()[i], visit)) return;
}

void World::SetApplicationPaused(bool paused) {
    if (paused == _paused) return;
    _paused = paused;
    std::vector<Ref<Behaviour>> targets;
    VisitActive([&targets](GameObject& o) {
        for (auto& c : o.Components())
            if (auto* b = ComponentAs<Behaviour>(c.get()); b && b->enabled()) targets.emplace_back(b);
        return false;
    });
    for (auto& b : targets)
        if (b) b->OnApplicationPause(paused);
    // A phone may be switched off while the game is in the background: what the behaviours wrote goes too.
    if (PrefsStore* store = PlayerPrefs::Store(); paused && store) store->Save();
}

void World::Quit() {
    if (PrefsStore* store = PlayerPrefs::Store()) store->Save();
    _quitRequested = true;
}

}  // namespace dd
