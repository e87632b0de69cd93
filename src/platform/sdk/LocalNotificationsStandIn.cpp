// The local notification service: the schedule file and timed delivery.
#include "platform/sdk/LocalNotificationsStandIn.h"

#include <fstream>

#include "platform/engine/app/EventLog.h"
#include "platform/engine/app/Log.h"
#include "platform/engine/app/MainThreadQueue.h"

namespace dd {
namespace {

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

ReceivedNotification FromJson(const json& j) {
    ReceivedNotification n;
    n.id = j.value("id", 0);
    n.channel = j.value("channel", "");
    n.notification.title = j.value("title", "");
    n.notification.text = j.value("text", "");
    n.notification.smallIcon = j.value("smallIcon", "");
    n.notification.largeIcon = j.value("largeIcon", "");
    n.notification.fireTime = SdkClock::FromUnixSeconds(j.value("fireTime", 0LL));
    return n;
}

}  // namespace

LocalNotificationsStandIn::LocalNotificationsStandIn(std::filesystem::path file) : _file(std::move(file)) {
    Read();
    // What fell due while the game was closed is on display now, without a received event.
    std::vector<int> due;
    for (const auto& [id, n] : _scheduled)
        if (SdkClock::SecondsUntil(n.notification.fireTime) <= 0.0) due.push_back(id);
    for (int id : due) {
        _displayed.push_back(_scheduled[id]);
        _scheduled.erase(id);
    }
    if (!due.empty()) Write();
    for (const auto& [id, n] : _scheduled) Await(id);
}

void LocalNotificationsStandIn::Read() {
    if (_file.empty()) return;
    std::ifstream in(_file);
    if (!in) return;
    const json document = json::parse(in, nullptr, false);
    if (!document.is_object()) {
        Log::Write("notifications: " + _file.string() + " is damaged; the scheduled notifications are lost");
        return;
    }
    _nextId = document.value("nextId", 1);
    for (const json& n : document.value("scheduled", json::array())) {
        ReceivedNotification r = FromJson(n);
        _scheduled[r.id] = r;
    }
    for (const json& n : document.value("displayed", json::array())) _displayed.push_back(FromJson(n));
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
        std::ofstream out(temporary, std::ios::trunc);
        out << document.dump(2) << '\n';
        if (!out) {
            Log::Write("notifications: cannot write " + temporary.string());
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, _file, ec);
    if (ec) Log::Write("notifications: cannot replace " + _file.string() + ": " + ec.message());
}

void LocalNotificationsStandIn::CancelAllDisplayedNotifications() {
    EventLog::Write(kSdk, "CancelAllDisplayedNotifications", {{"displayed", _displayed.size()}});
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
    _channels[channel.id] = channel;
}

int LocalNotificationsStandIn::SendNotification(const LocalNotification& notification, std::string_view channelId) {
    ReceivedNotification n{_nextId++, std::string(channelId), notification};
    EventLog::Data data = ToJson(n);
    data["fireTimeText"] = SdkClock::Text(notification.fireTime);
    EventLog::Write(kSdk, "SendNotification", data);
    if (!_channels.contains(n.channel)) Log::Write("notifications: no channel \"" + n.channel + "\" is registered");
    _scheduled[n.id] = n;
    Write();
    Await(n.id);
    return n.id;
}

void LocalNotificationsStandIn::Await(int id) {
    const double seconds = SdkClock::SecondsUntil(_scheduled[id].notification.fireTime);
    MainThreadQueue::PostAfter(seconds, [this, id] { Deliver(id); });
}

void LocalNotificationsStandIn::Deliver(int id) {
    auto it = _scheduled.find(id);
    if (it == _scheduled.end()) return;
    const ReceivedNotification n = it->second;
    _scheduled.erase(it);
    _displayed.push_back(n);
    Write();
    EventLog::Write(kSdk, "OnNotificationReceived", ToJson(n));
    onNotificationReceived.Raise(n);
}

}  // namespace dd
