// Event sinks.
#include "platform/engine/base/EventLog.h"

#include <utility>

namespace dd {
namespace {

// Passes each event straight on to the connected sinks and keeps none; the signal is created on
// first use, whichever of Write and AddSink comes first.
Signal<std::string_view, std::string_view, const EventLog::Data&>& Sinks() {
    static Signal<std::string_view, std::string_view, const EventLog::Data&> sinks;
    return sinks;
}

}  // namespace

void EventLog::Write(std::string_view sdk, std::string_view name, const Data& data) { Sinks().Emit(sdk, name, data); }

Connection EventLog::AddSink(Sink sink) { return Sinks().Connect(std::move(sink)); }

}  // namespace dd
