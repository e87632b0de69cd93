// Event sinks.
#include "platform/engine/app/EventLog.h"

#include <utility>
#include <vector>

namespace dd {
namespace {

// Hands each event to every registered sink, in the order they were added and before Write
// returns; the id from AddSink is what later removes one.
struct SinkEntry {
    int id;
    EventLog::Sink sink;
};

std::vector<SinkEntry>& Sinks() {
    static std::vector<SinkEntry> sinks;
    return sinks;
}

}  // namespace

void EventLog::Write(std::string_view sdk, std::string_view name, const Data& data) {
    // A sink must not add or remove sinks during this call, as that would change the vector being
    // looped over.
    for (auto& entry : Sinks()) entry.sink(sdk, name, data);
}

int EventLog::AddSink(Sink sink) {
    static int nextId = 1;
    Sinks().push_back({nextId, std::move(sink)});
    return nextId++;
}

void EventLog::RemoveSink(int id) {
    std::erase_if(Sinks(), [id](const SinkEntry& e) { return e.id == id; });
}

}  // namespace dd
