// Log: every line reaches every installed sink in order; a LogCapture collects the lines written
// while it lives and stops when it goes.
#include "platform/engine/base/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace dd {
namespace {

using ::testing::ElementsAre;

TEST(LogTest, CapturesSeeTheLinesWrittenWhileTheyLive) {
    LogCapture outer;
    std::vector<std::string> sink;
    Connection sinkConnection = Log::AddSink([&sink](std::string_view line) { sink.emplace_back(line); });
    {
        LogCapture inner;
        Log::Write("scene: one");
        Log::Write("content: two");
        EXPECT_THAT(inner.Lines(), ElementsAre("scene: one", "content: two"));
        EXPECT_TRUE(inner.Contains("two"));
        EXPECT_FALSE(inner.Contains("three"));
        EXPECT_EQ(inner.Count(": "), 2);
        inner.Clear();
        EXPECT_TRUE(inner.Lines().empty());
    }
    sinkConnection.Disconnect();
    Log::Write("scene: three");
    EXPECT_THAT(sink, ElementsAre("scene: one", "content: two"));
    EXPECT_THAT(outer.Lines(), ElementsAre("scene: one", "content: two", "scene: three"));
}

}  // namespace
}  // namespace dd
