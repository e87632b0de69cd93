// EventLog: the record of what the outside-service stand-ins (platform/sdk) receive and raise — one
// event per call or notification: the service, the event name and its data as JSON in field order.
// Sinks take each event (the data folder's event file, the script runner's "event:" lines). Main thread only.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/engine/base/Signal.h"

namespace dd {

class EventLog {
public:
    using Data = nlohmann::ordered_json;
    using Sink = std::function<void(std::string_view sdk, std::string_view name, const Data& data)>;

    static void Write(std::string_view sdk, std::string_view name, const Data& data = Data::object());

    // Sinks are called in the order they were added; with none, events go nowhere.
    static Connection AddSink(Sink sink);
};

}  // namespace dd
