// Dates of the stand-ins over the run's real-time clock.
#include "platform/sdk/SdkClock.h"

#include <ctime>

#include "platform/engine/base/MainThreadQueue.h"

namespace dd {

using namespace std::chrono;

namespace {

// Adds the time of the main-thread queue's clock to a stored wall-clock origin, so dates here
// advance with that clock rather than the system's; SecondsUntil and Text build on the same origin
// or its time points.
system_clock::duration RunTime() {
    return duration_cast<system_clock::duration>(duration<double>(MainThreadQueue::Clock()));
}

}  // namespace

// Taking off the run time already spent makes UtcNow match the wall clock now: started 5 s into
// the run at 12:00:05, the origin is 12:00:00.
void SdkClock::Start() { _atZero = system_clock::now() - RunTime(); }

SdkClock::TimePoint SdkClock::UtcNow() { return _atZero.load() + RunTime(); }

double SdkClock::SecondsUntil(TimePoint when) { return duration<double>(when - UtcNow()).count(); }

std::string SdkClock::Text(TimePoint when) {
    const std::time_t seconds = system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

long long SdkClock::ToUnixSeconds(TimePoint when) { return duration_cast<seconds>(when.time_since_epoch()).count(); }

SdkClock::TimePoint SdkClock::FromUnixSeconds(long long value) { return TimePoint(seconds(value)); }

}  // namespace dd
