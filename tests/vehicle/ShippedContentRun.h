// ShippedContentRun: the shipped content with a physics world and a preferences store in a temporary folder (the
// vehicles write to it), for the tests that drive the shipped vehicles, stepped at the fixed step they drive at.
// Owned by the test fixture; no callbacks.
#pragma once

#include "game/GameTypes.h"
#include "platform/shell/RunServices.h"
#include "support/TempDir.h"
#include "support/game/SdkWorld.h"

namespace dd {

struct ShippedContentRun {
    static RunDescription Services(const TempDir& data) {
        RunDescription services = RunDescription::WorldOver(&GameServiceTypes(), DD_SOURCE_CONTENT);
        services.physics = true;
        services.prefsFile = data.Path() / "prefs.db";
        return services;
    }
    // Runs the world for `seconds`, in steps of kStep.
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kStep + 0.5f); i < n; ++i) world.Frame(kStep);
    }

    static constexpr float kStep = 0.02f;
    TempDir data;
    RunServices run{Services(data)};
    World& world = run.world();
};

}  // namespace dd
