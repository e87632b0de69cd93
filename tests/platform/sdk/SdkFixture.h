// A fixture for the stand-ins: a running world, the outside services opened over a fresh data folder
// (overlays close themselves, as in headless runs), frames stepped with the main-thread queue drained
// after each, and every event the stand-ins write recorded. Owned by gtest.
#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/base/EventLog.h"
#include "platform/engine/base/MainThreadQueue.h"
#include "platform/sdk/SdkHost.h"
#include "support/TempDir.h"
#include "support/WorldTest.h"

namespace dd {

class SdkFixture : public WorldTest {
protected:
    SdkFixture() {
        _sink = EventLog::AddSink([this](std::string_view sdk, std::string_view name, const EventLog::Data& d) {
            names.push_back(std::string(sdk) + " " + std::string(name));
            datas.push_back(d);
        });
        host = std::make_unique<SdkHost>(data.Path(), true);
    }
    ~SdkFixture() override {
        host.reset();
        _sink.Disconnect();
    }
    void Frame(int frames = 1, double frameTime = kFrameTime) {
        for (int i = 0; i < frames; ++i) {
            world.Frame(frameTime);
            MainThreadQueue::Drain();
        }
    }
    void RunFor(double seconds, double frameTime = kFrameTime) {
        Frame(static_cast<int>(std::ceil(seconds / frameTime - 1e-6)), frameTime);
    }
    void Set(const std::string& key, const nlohmann::json& value) { ASSERT_EQ(SdkHost::Set(key, value), "") << key; }
    // Index of the last event "SDK NAME", or -1.
    int Last(const std::string& event) const {
        for (int i = static_cast<int>(names.size()) - 1; i >= 0; --i)
            if (names[i] == event) return i;
        return -1;
    }
    int Count(const std::string& event) const {
        return static_cast<int>(std::count(names.begin(), names.end(), event));
    }

    TempDir data;
    std::vector<std::string> names;  // "SDK NAME" of each event, in order
    std::vector<EventLog::Data> datas;
    std::unique_ptr<SdkHost> host;

private:
    ScopedConnection _sink;
};

}  // namespace dd
