// RunServices: while a run lives its services are the current ones, a run inside it takes over until it closes,
// and once the run has closed none of them is current; its event sink hears the run's events only; reopening
// the outside services starts a new session in the same data folder.
#include "platform/shell/RunServices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/audio/AudioDevice.h"
#include "platform/engine/base/EventLog.h"
#include "platform/engine/base/JsonText.h"
#include "platform/engine/object/Resources.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/prefs/PlayerPrefs.h"
#include "platform/sdk/SdkHost.h"
#include "support/Program.h"
#include "support/TempDir.h"

namespace dd {
namespace {

// The fixture describes a full run over two temporary folders, and the tests open RunServices from
// it as locals, so leaving a scope is what closes a run. They then compare the static accessors
// with the run's own objects, and read back what EventLog::Write delivered, either through the
// captured vector or from the file in the data folder.
class RunServicesTest : public ::testing::Test {
protected:
    // Two runs opened from this share one prefs file and data folder. The sink captures the
    // fixture, so a run must end before the fixture does.
    RunDescription Everything() {
        RunDescription run = RunDescription::WorldOver(nullptr, content.Path());
        run.sdkDataDir = data.Path();
        run.prefsFile = data.Path() / "prefs.db";
        run.physics = true;
        run.eventSink = [this](std::string_view sdk, std::string_view name, const EventLog::Data&) {
            events.push_back(std::string(sdk) + " " + std::string(name));
        };
        return run;
    }
    // The audio device is only checked for presence; a caller telling two runs' devices apart must
    // compare the pointers itself.
    static void ExpectCurrent(RunServices& run) {
        EXPECT_EQ(World::CurrentOrNull(), &run.world());
        EXPECT_EQ(PhysicsWorld::Current(), &run.physics());
        EXPECT_EQ(PlayerPrefs::Store(), &run.prefs());
        EXPECT_NE(AudioDevice::Current(), nullptr);
        EXPECT_TRUE(SdkHost::IsOpen());
    }

    TempDir content;
    TempDir data;
    std::vector<std::string> events;
};

TEST_F(RunServicesTest, ARunsServicesAreCurrentWhileItLivesAndNoneAfter) {
    {
        RunServices outer(Everything());
        ExpectCurrent(outer);
        // canonical resolves symbolic links, so this holds even where the temporary path runs
        // through one.
        EXPECT_EQ(Resources::Root(), std::filesystem::canonical(content.Path()));
        AudioDevice* outerDevice = AudioDevice::Current();
        {
            RunServices inner(Everything());
            ExpectCurrent(inner);
            EXPECT_NE(AudioDevice::Current(), outerDevice);
        }
        ExpectCurrent(outer);
        EXPECT_EQ(AudioDevice::Current(), outerDevice);
    }
    EXPECT_EQ(World::CurrentOrNull(), nullptr);
    EXPECT_EQ(PhysicsWorld::Current(), nullptr);
    EXPECT_EQ(PlayerPrefs::Store(), nullptr);
    EXPECT_EQ(AudioDevice::Current(), nullptr);
    EXPECT_FALSE(SdkHost::IsOpen());
}

TEST_F(RunServicesTest, TheEventSinkHearsTheRunsEventsOnly) {
    {
        RunServices run(Everything());
        EventLog::Write("Test", "During");
    }
    // The run is already destroyed here; a sink still connected would add "Test After" and break
    // the comparison.
    EventLog::Write("Test", "After");
    EXPECT_EQ(events, std::vector<std::string>{"Test During"});
}

TEST_F(RunServicesTest, ReopeningTheOutsideServicesStartsAnotherSessionInTheSameFolder) {
    RunServices run(Everything());
    run.ReopenSdk();
    EXPECT_TRUE(SdkHost::IsOpen());
    EventLog::Write("Test", "Reopened");
    std::string why;
    // Read while the run is still open, so the events must have reached the file by now. A failed
    // read gives empty text, which fails both checks below.
    const std::string file = JsonText::ReadText(data.Path() / SdkHost::kEventFile, why).value_or("");
    int sessions = 0;
    // Searching on from at + 1 steps past the match just counted. Opening writes one marker and
    // ReopenSdk another, making 2; a file overwritten on reopening would give 1.
    for (size_t at = file.find("# run started"); at != std::string::npos; at = file.find("# run started", at + 1))
        ++sessions;
    EXPECT_EQ(sessions, 2);
    EXPECT_NE(file.find("Test Reopened"), std::string::npos);
}

}  // namespace
}  // namespace dd
