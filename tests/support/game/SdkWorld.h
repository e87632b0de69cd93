// SdkWorldTest: a fixture for the game's advertising and services code. The program's services (RunServices)
// over the game's types: the outside services (SdkHost) and the preferences store on a fresh data folder, and a
// small content folder holding the services' configuration and the test's scene. Frames run at a fixed
// frame time and the main-thread queue is drained after each, as the program does. Records every stand-in event and log
// line.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/base/EventLog.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/object/World.h"
#include "platform/sdk/SdkHost.h"
#include "platform/shell/RunServices.h"
#include "support/TempDir.h"

namespace dd {

class TypeRegistry;

// The game's component types (UI, ads, services) plus a test "Probe" with a "Reward" method,
// registered once per test program.
const TypeRegistry& GameServiceTypes();

// The "Probe" of tests: a target for event hooks that counts the calls of its Reward method.
class CardRewardProbe : public Behaviour {
public:
    int rewards = 0;
    void Reward() { ++rewards; }
};

struct SdkEventRecord {
    double realTime = 0.0;
    double gameTime = 0.0;
    std::string sdk;
    std::string name;
    EventLog::Data data;
};

class SdkWorldTest : public ::testing::Test {
protected:
    static constexpr double kFrameTime = 1.0 / 60.0;
    // The configured SDK key of the fixture, to check that it never shows.
    static constexpr const char* kSdkKey =
        "TestKey_0123456789-abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_0123456789-abc";

    SdkWorldTest();
    ~SdkWorldTest() override;

    // Loads `objects` (a JSON list of object trees) as scene 0; scene 1 is empty.
    void LoadScene(const std::string& objects);
    void Step(int frames = 1, double frameTime = kFrameTime);
    // Steps whole frames until `seconds` more of real time have passed.
    void RunFor(double seconds, double frameTime = kFrameTime);
    void Set(const std::string& key, const nlohmann::json& value);

    std::vector<const SdkEventRecord*> Events(const std::string& sdk, const std::string& name) const;
    int Count(const std::string& sdk, const std::string& name) const {
        return static_cast<int>(Events(sdk, name).size());
    }
    // Lines of the log that are exactly `line`.
    int LogCount(const std::string& line) const;
    // A registered field of a component (private ones included), as content and scripts see it.
    static nlohmann::json Field(Component& component, const std::string& name);
    static void SetField(Component& component, const std::string& name, const nlohmann::json& value);
    template <class T>
    T& Find() {
        T* found = world.FindObjectOfType<T>();
        EXPECT_NE(found, nullptr);
        return *found;
    }

    // The services over this test's folders, recording every event into `events`.
    RunDescription Services();

    TempDir content;
    TempDir data;
    LogCapture log;
    std::vector<SdkEventRecord> events;
    RunServices run;  // the program's services over `data` and `content`; reopen the host with run.ReopenSdk()
    World& world = run.world();
};

}  // namespace dd
