// ShippedContentRun: the shipped content with a physics world and a preferences store in a temporary folder (the
// vehicles write to it), for the tests that drive the shipped vehicles. Owned by the test fixture; no callbacks.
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
    TempDir data;
    RunServices run{Services(data)};
    World& world = run.world();
};

}  // namespace dd
