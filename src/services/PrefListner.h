// PrefListner (namespace Quorvex): static link to the maker's platform-side statistics component
// ("com.quorvex.TarvelInitializer"): it obtains the component, marks "isSavedStatistis" once in the
// maker's preference store, and tells the component the active scene's name at start and after every
// scene load, with the placeholder level texts "-2". Main thread.
#pragma once

#include <string>

#include "platform/sdk/PlatformBridge.h"

namespace dd {

class Scene;

namespace Quorvex {

class PrefListner {
public:
    PrefListner() = delete;

    static constexpr const char* kClass = "com.quorvex.TarvelInitializer";
    static constexpr const char* kSavedKey = "isSavedStatistis";

    static void StartListening();
    static void OnLevelFinishedLoading(Scene& scene);
    static void SetHandler();
    static void UpdateWaitTime(long long time);
    static std::string getLoadedLevel() { return "-2"; }
    static std::string getUnlockedLevels() { return "-2"; }

    // Forgets the handles, so the next use obtains them again (a new run in the same process: tests).
    static void Reset();

private:
    static void FirstUse();
    static void SendCurrentScene();

    static inline PlatformObject tarvelInitializer;
    static inline PlatformObject mActivity;
    static inline bool _used = false;
};

}  // namespace Quorvex
}  // namespace dd
