// The maker's platform-side components, played locally.
#include "platform/sdk/PlatformBridgeStandIn.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/engine/base/DataFile.h"
#include "platform/engine/base/EventLog.h"
#include "platform/engine/base/Log.h"

namespace dd {
namespace {

// Answers calls on platform classes and objects from a fixed set of accepted methods. A caller
// first gets a component object from CallStatic by passing the activity, then hands that object to
// Call, which forwards the method to the statistics or the preferences handler. Both entry points
// write the call to the event log before checking it, so refused calls are recorded too. The
// integers live in _values, which is filled from the file at construction, changed by putInt and
// written back by apply.
constexpr const char* kSdk = "MakerBridge";

// How an argument list reads in the event log.
EventLog::Data ArgumentsData(const std::vector<PlatformValue>& args) {
    EventLog::Data out = EventLog::Data::array();
    for (const auto& a : args) {
        if (std::holds_alternative<PlatformObject>(a))
            out.push_back("object " + std::to_string(std::get<PlatformObject>(a).handle));
        else if (std::holds_alternative<std::string>(a)) out.push_back(std::get<std::string>(a));
        else if (std::holds_alternative<int32_t>(a)) out.push_back(std::get<int32_t>(a));
        else if (std::holds_alternative<int64_t>(a)) out.push_back(std::get<int64_t>(a));
        else out.push_back(nullptr);
    }
    return out;
}

// True when `args` hold exactly the given alternative types, in order.
template <class... Kinds>
bool Takes(const std::vector<PlatformValue>& args) {
    // The size test comes first and ends the expression on a mismatch, so args[i++] stays in
    // range. The fold then runs left to right, one position per type: Takes<std::string, int32_t>
    // accepts a string and an int32_t, but not a string and an int64_t.
    size_t i = 0;
    return args.size() == sizeof...(Kinds) && (std::holds_alternative<Kinds>(args[i++]) && ...);
}

}  // namespace

PlatformBridgeStandIn::PlatformBridgeStandIn(std::filesystem::path preferencesFile)
    : _file(std::move(preferencesFile)) {
    DataFile::ReadJson(_file, "bridge", "the maker's preferences start empty", [this](const nlohmann::json& document) {
        if (!document.is_object()) return std::string("not a JSON object");
        // Entries that are not integers are skipped here, so the next Save leaves them out of the
        // file.
        for (auto it = document.begin(); it != document.end(); ++it)
            if (it->is_number_integer()) _values[it.key()] = it->get<int32_t>();
        return std::string();
    });
}

// The caller gets monostate, the same result as an accepted call without a value such as putInt,
// so the log line is what tells a refusal apart.
PlatformValue PlatformBridgeStandIn::Refuse(const std::string& what) {
    Log::Write("bridge: " + what);
    return {};
}

PlatformValue PlatformBridgeStandIn::CallStatic(std::string_view className, std::string_view method,
                                                const std::vector<PlatformValue>& args) {
    EventLog::Write(kSdk, "CallStatic", {{"class", className}, {"method", method}, {"args", ArgumentsData(args)}});
    const bool known = className == kStatistics || className == kPreferences;
    if (!known) return Refuse("no class " + std::string(className));
    // Takes has to pass before args[0] is read: it rules out an empty list and an argument of
    // another type, on which std::get would throw. With object 1, the activity, getInstance on the
    // preferences class gives object 3.
    if (method != "getInstance" || !Takes<PlatformObject>(args) || std::get<PlatformObject>(args[0]) != kActivity)
        return Refuse(std::string(className) + " has no static " + std::string(method) + " for these arguments");
    return className == kStatistics ? kStatisticsObject : kPreferencesObject;
}

PlatformValue PlatformBridgeStandIn::Call(PlatformObject target, std::string_view method,
                                          const std::vector<PlatformValue>& args) {
    // The name serves the log entry; an unknown handle is logged with an empty one and refused
    // below.
    const char* name = target == kStatisticsObject    ? kStatistics.data()
                       : target == kPreferencesObject ? kPreferences.data()
                                                      : "";
    EventLog::Write(kSdk, "Call", {{"object", name}, {"method", method}, {"args", ArgumentsData(args)}});
    if (target == kStatisticsObject) return CallStatistics(method, args);
    if (target == kPreferencesObject) return CallPreferences(method, args);
    return Refuse("no object " + std::to_string(target.handle));
}

PlatformValue PlatformBridgeStandIn::CallStatistics(std::string_view method, const std::vector<PlatformValue>& args) {
    // The statistics component only takes note; what it does with the values is its own business.
    if (method == "CurrentLoadedScene" && Takes<PlatformObject, std::string, std::string, std::string>(args)) return {};
    if (method == "SetHandler" && Takes<PlatformObject>(args)) return {};
    if (method == "updateWaitTime" && Takes<int64_t>(args)) return {};
    return Refuse(std::string(kStatistics) + " has no method " + std::string(method) + " for these arguments");
}

PlatformValue PlatformBridgeStandIn::CallPreferences(std::string_view method, const std::vector<PlatformValue>& args) {
    // A missing key gives back the caller's default without storing it. After putInt("a", 5),
    // getInt("a", 0) returns 5, while getInt("b", 7) returns 7 and "b" stays absent.
    if (method == "getInt" && Takes<std::string, int32_t>(args)) {
        auto it = _values.find(std::get<std::string>(args[0]));
        return it == _values.end() ? std::get<int32_t>(args[1]) : it->second;
    }
    if (method == "putInt" && Takes<std::string, int32_t>(args)) {
        _values[std::get<std::string>(args[0])] = std::get<int32_t>(args[1]);
        return {};
    }
    // putInt changes memory alone, so values put after the last apply are gone in the next run.
    if (method == "apply" && args.empty()) {
        Save();
        return {};
    }
    return Refuse(std::string(kPreferences) + " has no method " + std::string(method) + " for these arguments");
}

void PlatformBridgeStandIn::Save() const {
    if (_file.empty()) return;
    // The file is replaced as a whole with one flat object of keys and integers, the form the
    // constructor reads back.
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : _values) document[key] = value;
    std::ofstream out(_file, std::ios::trunc);
    out << document.dump(2) << '\n';
    if (!out) Log::Write("bridge: cannot write " + _file.string());
}

}  // namespace dd
