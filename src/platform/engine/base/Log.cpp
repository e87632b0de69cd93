// Log sinks and the capture used by tests.
#include "platform/engine/base/Log.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace dd {
namespace {

// Written lines go to the connected sinks, or to standard error while there are none, so a living
// LogCapture also silences that fallback. The sink list is built on first use, which lets code
// that runs during static initialisation log or add a sink.
Signal<std::string_view>& Sinks() {
    static Signal<std::string_view> sinks;
    return sinks;
}

}  // namespace

void Log::Write(std::string_view line) {
    auto& sinks = Sinks();
    if (sinks.Count() == 0) {
        // A string_view need not end in a null, so its length is passed as the precision.
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
        return;
    }
    sinks.Emit(line);
}

Connection Log::AddSink(Sink sink) { return Sinks().Connect(std::move(sink)); }

LogCapture::LogCapture() : _sink(Log::AddSink([this](std::string_view line) { _lines.emplace_back(line); })) {}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

int LogCapture::Count(std::string_view text) const {
    return static_cast<int>(std::count_if(_lines.begin(), _lines.end(),
                                          [text](const std::string& l) { return l.find(text) != std::string::npos; }));
}

}  // namespace dd
