// Vibration in a test run: there is no haptic device, so each vibration is one log line (which is
// what the settings panel's tests can count).
#include <gtest/gtest.h>

#include "platform/engine/base/Log.h"
#include "platform/engine/base/Vibration.h"

namespace dd {
namespace {

TEST(VibrationTest, WithoutAHapticDeviceAVibrationIsOneLogLine) {
    LogCapture log;
    Vibration::Vibrate();
    Vibration::Vibrate();
    EXPECT_EQ(log.Count("vibrate: no haptic device"), 2);
    EXPECT_EQ(log.Lines().size(), 2u);
}

}  // namespace
}  // namespace dd
