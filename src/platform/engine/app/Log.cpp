// Log sinks and the capture used by tests.
#include "platform/engine/app/Log.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace dd {
namespace {

// Passes each log line to the registered sinks, or to stderr while there are none. LogCapture is
// itself a sink from construction to destruction, so lines written during its life are stored in
// it and do not reach stderr.
struct SinkEntry {
    int id;
    Log::Sink sink;
};

std::vector<SinkEntry>& Sinks() {
    static std::vector<SinkEntry> sinks;
    return sinks;
}

}  // namespace

void Log::Write(std::string_view line) {
    auto& sinks = Sinks();
    if (sinks.empty()) {
        // A string_view need not end in a zero byte, so its length is passed as the precision.
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
        return;
    }
    for (auto& entry : sinks) entry.sink(line);
}

int Log::AddSink(Sink sink) {
    static int nextId = 1;
    Sinks().push_back({nextId, std::move(sink)});
    return nextId++;
}

void Log::RemoveSink(int id) {
    auto& sinks = Sinks();
    std::erase_if(sinks, [id](const SinkEntry& e) { return e.id == id; });
}

// The sink holds `this`, so the capture must stay at one address until its destructor removes the
// sink.
LogCapture::LogCapture() : _sink(Log::AddSink([this](std::string_view line) { _lines.emplace_back(line); })) {}

LogCapture::~LogCapture() { Log::RemoveSink(_sink); }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

// Counts lines, not occurrences: a line holding the text twice adds one, and an empty text matches
// every line.
int LogCapture::Count(std::string_view text) const {
    return static_cast<int>(std::count_if(_lines.begin(), _lines.end(),
                                          [text](const std::string& l) { return l.find(text) != std::string::npos; }));
}

}  // namespace dd
