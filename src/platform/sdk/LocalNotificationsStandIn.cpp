// The local notification service: the schedule file and timed delivery.
#include "platform/sdk/LocalNotificationsStandIn.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <stdexcept>

#include "platform/engine/base/DataFile.h"
#include "platform/engine/base/EventLog.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/base/MainThreadQueue.h"

namespace dd {
namespace {

// Keeps scheduled and displayed notifications in memory and mirrors both lists to a JSON file
// after each change. The constructor reads the file, moves overdue entries to the displayed list
// and starts a timer for each of the rest. SendNotification stores an entry, saves it and calls
// Await; when the time comes, Deliver moves the entry across, saves again and raises the event.
// Timers carry just an id, so the scheduled map decides what is still to be delivered.
constexpr const char* kSdk = "Notifications";
using json = nlohmann::json;

// The file and the event log use the same form, in field order.
EventLog::Data ToJson(const ReceivedNotification& n) {
    return {{"id", n.id},
            {"channel", n.channel},
            {"title", n.notification.title},
            {"text", n.notification.text},
            {"smallIcon", n.notification.smallIcon},
            {"largeIcon", n.notification.largeIcon},
            {"fireTime", SdkClock::ToUnixSeconds(n.notification.fireTime)}};
}

// Every field must have its kind: a wrong one throws, and the file counts as damaged.
int Id(const json& j, const char* key, int absent) {
    // A missing key gives the fallback, but 3.0 is stored as a floating-point number and throws.
    if (!j.contains(key)) return absent;
    if (!j.at(key).is_number_integer()) throw std::invalid_argument(std::string(key) + " is not a whole number");
    return j.at(key).get<int>();
}

// Fire times the clock can hold: its nanosecond count reaches about 292 years either side of 1970.
SdkClock::TimePoint FireTime(const json& j) {
    // The last whole second that fits, less one as a margin: 9223372035 for a 64-bit nanosecond
    // count.
    constexpr long long kLimit =
        std::chrono::duration_cast<std::chrono::seconds>(SdkClock::TimePoint::duration::max()).count() - 1;
    const json& value = j.at("fireTime");
    // Compared as a double, so the lowest 64-bit integer has an absolute value and a huge unsigned
    // one is rejected before it is converted.
    if (!value.is_number_integer() || std::abs(value.get<double>()) > kLimit)
        throw std::invalid_argument("fireTime is not a time");
    return SdkClock::FromUnixSeconds(value.get<long long>());
}

ReceivedNotification FromJson(const json& j) {
    if (!j.is_object()) throw std::invalid_argument("a notification is not an object");
    ReceivedNotification n;
    n.id = Id(j, "id", 0);
    n.channel = j.value("channel", "");
    n.notification.title = j.value("title", "");
    n.notification.text = j.value("text", "");
    n.notification.smallIcon = j.value("smallIcon", "");
    n.notification.largeIcon = j.value("largeIcon", "");
    // Without the key the time stays at the clock's epoch, so a scheduled entry counts as overdue.
    if (j.contains("fireTime")) n.notification.fireTime = FireTime(j);
    return n;
}

}  // namespace

LocalNotificationsStandIn::LocalNotificationsStandIn(std::filesystem::path file) : _file(std::move(file)) {
    Read();
    // What fell due while the game was closed is on display now, without a received event.
    std::vector<int> due;
    // Ids are collected first, since erasing from the map inside this loop would invalidate its
    // iterator.
    for (const auto& [id, n] : _scheduled)
        if (SdkClock::SecondsUntil(n.notification.fireTime) <= 0.0) due.push_back(id);
    for (int id : due) {
        _displayed.push_back(_scheduled[id]);
        _scheduled.erase(id);
    }
    if (!due.empty()) Write();
    for (const auto& [id, n] : _scheduled) Await(id);
}

// Taken only whole: a damaged file leaves nothing scheduled.
void LocalNotificationsStandIn::Read() {
    DataFile::ReadJson(_file, "notifications", "the scheduled notifications are lost", [this](const json& document) {
        if (!document.is_object()) return std::string("not a JSON object");
        // Held in a named variable because the loop below walks a reference into it. A missing
        // list counts as empty.
        const json scheduledList = document.value("scheduled", json::array());
        const json displayedList = document.value("displayed", json::array());
        std::map<int, ReceivedNotification> scheduled;
        std::vector<ReceivedNotification> displayed;
        for (const json& n : scheduledList.get_ref<const json::array_t&>()) {
            ReceivedNotification r = FromJson(n);
            // If two entries share an id, the later one wins.
            scheduled[r.id] = r;
        }
        for (const json& n : displayedList.get_ref<const json::array_t&>()) displayed.push_back(FromJson(n));
        // The members are touched only from here on, after both lists have parsed. This call can
        // still throw, but it does so before anything is assigned.
        _nextId = Id(document, "nextId", 1);
        _scheduled = std::move(scheduled);
        _displayed = std::move(displayed);
        return std::string();
    });
}

void LocalNotificationsStandIn::Write() const {
    if (_file.empty()) return;
    EventLog::Data document = {
        {"nextId", _nextId}, {"scheduled", EventLog::Data::array()}, {"displayed", EventLog::Data::array()}};
    for (const auto& [id, n] : _scheduled) document["scheduled"].push_back(ToJson(n));
    for (const auto& n : _displayed) document["displayed"].push_back(ToJson(n));
    // Written beside and renamed over, so a crash mid-write leaves the old schedule intact.
    const auto temporary = std::filesystem::path(_file).concat(".tmp");
    {
        // The inner block closes the stream before the rename below.
        std::ofstream out(temporary, std::ios::trunc);
        out << document.dump(2) << '\n';
        if (!out) {
            Log::Write("notifications: cannot write " + temporary.string());
            return;
        }
    }
    // With an error code the rename reports failure instead of throwing; the game goes on with the
    // lists in memory.
    std::error_code ec;
    std::filesystem::rename(temporary, _file, ec);
    if (ec) Log::Write("notifications: cannot replace " + _file.string() + ": " + ec.message());
}

void LocalNotificationsStandIn::CancelAllDisplayedNotifications() {
    EventLog::Write(kSdk, "CancelAllDisplayedNotifications", {{"displayed", _displayed.size()}});
    // Scheduled entries are left alone and still arrive.
    _displayed.clear();
    Write();
}

void LocalNotificationsStandIn::RegisterNotificationChannel(const NotificationChannel& channel) {
    constexpr std::array<const char*, 4> importance{"None", "Low", "Default", "High"};
    EventLog::Write(kSdk, "RegisterNotificationChannel",
                    {{"id", channel.id},
                     {"name", channel.name},
                     {"description", channel.description},
                     {"importance", importance[static_cast<int>(channel.importance)]}});
    // Channels live in memory only, so they have to be registered again in each run. The same id
    // replaces the earlier entry.
    _channels[channel.id] = channel;
}

int LocalNotificationsStandIn::SendNotification(const LocalNotification& notification, std::string_view channelId) {
    // The counter moves on before Write saves it, so the next run continues after this id.
    ReceivedNotification n{_nextId++, std::string(channelId), notification};
    EventLog::Data data = ToJson(n);
    data["fireTimeText"] = SdkClock::Text(notification.fireTime);
    EventLog::Write(kSdk, "SendNotification", data);
    // An unknown channel is only logged; the notification is scheduled all the same.
    if (!_channels.contains(n.channel)) Log::Write("notifications: no channel \"" + n.channel + "\" is registered");
    _scheduled[n.id] = n;
    Write();
    Await(n.id);
    return n.id;
}

void LocalNotificationsStandIn::Await(int id) {
    // The id must already be in the map, as indexing would otherwise create an empty entry.
    const double seconds = SdkClock::SecondsUntil(_scheduled[id].notification.fireTime);
    MainThreadQueue::PostAfter(seconds, [this, id] { Deliver(id); });
}

void LocalNotificationsStandIn::Deliver(int id) {
    auto it = _scheduled.find(id);
    if (it == _scheduled.end()) return;
    // Copied, because the erase below destroys the original and handlers may change both lists.
    const ReceivedNotification n = it->second;
    _scheduled.erase(it);
    _displayed.push_back(n);
    // Saved before the event is raised, so the file already lists it as displayed while handlers
    // run.
    Write();
    EventLog::Write(kSdk, "OnNotificationReceived", ToJson(n));
    onNotificationReceived.Emit(n);
}

}  // namespace dd
