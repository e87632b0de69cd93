// Fixtures for engine tests. WorldTest: a running world over the test types, stepped at a fixed frame
// time (60 frames per second unless a test passes another), with a call log for recorders. ContentTest
// adds a fresh content folder that Resources reads from; the test writes its files into it. Owned by gtest.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "platform/engine/object/Resources.h"
#include "platform/engine/object/World.h"
#include "platform/shell/RunServices.h"
#include "support/Program.h"
#include "support/Recorder.h"
#include "support/TempDir.h"
#include "support/TestTypes.h"

namespace dd {

class WorldTest : public ::testing::Test {
protected:
    static constexpr double kFrameTime = 1.0 / 60.0;

    void Step(int frames = 1, double frameTime = kFrameTime) {
        for (int i = 0; i < frames; ++i) world.Frame(frameTime);
    }

    CallLog log;
    RunServices run{RunDescription::WorldOnly(&TestTypes())};
    World& world = run.world();
};

class ContentTest : public WorldTest {
protected:
    ContentTest() { Resources::Configure(content.Path(), &TestTypes()); }
    ~ContentTest() override { Resources::Clear(); }

    // Writes a file of the content folder ("Props/Cone.json").
    void Write(const std::string& file, const std::string& text) { WriteFile(content.Path(), file, text); }

    TempDir content;
};

}  // namespace dd
