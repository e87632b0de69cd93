// Calls to the maker's statistics component.
#include "services/PrefListner.h"

#include "platform/engine/object/SceneManager.h"
#include "platform/engine/object/World.h"
#include "platform/sdk/SdkHost.h"
#include "services/AppPreferences.h"

namespace dd::Quorvex {

// Passes the active scene's name and a few other calls to a platform-side component over the
// bridge. The entry points that call it run FirstUse first, which obtains the activity and the
// component once; when no component came back they send nothing.
void PrefListner::FirstUse() {
    if (_used) return;
    _used = true;
    PlatformBridge& bridge = SdkHost::Bridge();
    mActivity = bridge.CurrentActivity();
    const PlatformValue component = bridge.CallStatic(kClass, "getInstance", {mActivity});
    tarvelInitializer =
        std::holds_alternative<PlatformObject>(component) ? std::get<PlatformObject>(component) : PlatformObject{};
    // A missing key reads as 0, so the mark is written on the first run and skipped once it is
    // stored.
    if (AppPreferences::GetInt(kSavedKey, 0) == 0) {
        AppPreferences::SetInt(kSavedKey, 1);
        AppPreferences::Save();
    }
}

void PrefListner::SendCurrentScene() {
    if (!tarvelInitializer) return;
    SdkHost::Bridge().Call(tarvelInitializer, "CurrentLoadedScene",
                           {mActivity, SceneManager::GetActiveScene().name(), getLoadedLevel(), getUnlockedLevels()});
}

// Woken by a scene that is still loading, the scene is reported once, by the scene-loaded notification.
void PrefListner::StartListening() {
    FirstUse();
    World& world = World::Current();
    if (!world.sceneLoading()) SendCurrentScene();
    world.AddSceneLoadedListener([](Scene& scene) { OnLevelFinishedLoading(scene); });
}

// The scene passed in is ignored: the name sent is that of the active scene.
void PrefListner::OnLevelFinishedLoading(Scene&) {
    FirstUse();
    SendCurrentScene();
}

void PrefListner::SetHandler() {
    FirstUse();
    if (tarvelInitializer) SdkHost::Bridge().Call(tarvelInitializer, "SetHandler", {mActivity});
}

void PrefListner::UpdateWaitTime(long long time) {
    FirstUse();
    if (tarvelInitializer) SdkHost::Bridge().Call(tarvelInitializer, "updateWaitTime", {static_cast<int64_t>(time)});
}

// The scene-loaded listener isn't removed here; if it fires later, FirstUse obtains the handles
// again.
void PrefListner::Reset() {
    _used = false;
    tarvelInitializer = {};
    mActivity = {};
}

}  // namespace dd::Quorvex
