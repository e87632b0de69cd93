// SdkClock: the date and time the outside-service stand-ins live by — the wall clock when the run began
// plus the run's real time since start-up, so a headless run's virtual clock carries notification fire
// times, ad load times and fetch times along (a 20-hour wait takes no wall time). Main thread only.
#pragma once

#include <atomic>
#include <chrono>
#include <string>

namespace dd {

class SdkClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // Pins the wall time that real time 0 of this run stands for (SdkHost does it when it opens).
    static void Start();
    static TimePoint UtcNow();
    // Seconds of real time from now until `when` (negative once it has passed).
    static double SecondsUntil(TimePoint when);
    // "2026-12-23 09:04:03" in local time: how the services' dates appear in log lines.
    static std::string Text(TimePoint when);
    static long long ToUnixSeconds(TimePoint when);
    static TimePoint FromUnixSeconds(long long seconds);

private:
    static inline std::atomic<TimePoint> _atZero{std::chrono::system_clock::now()};
};

}  // namespace dd
