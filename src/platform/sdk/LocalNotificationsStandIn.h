// LocalNotificationsStandIn: the local notification service. Scheduled notifications are kept in a file
// of the data folder and delivered when due while the game runs (raising onNotificationReceived); ones
// that fell due while it was closed count as displayed. Owned by SdkHost; main thread.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/sdk/LocalNotificationService.h"

namespace dd {

class LocalNotificationsStandIn : public LocalNotificationService {
public:
    // `file` may be empty: nothing is kept between runs.
    explicit LocalNotificationsStandIn(std::filesystem::path file);

    void CancelAllDisplayedNotifications() override;
    void RegisterNotificationChannel(const NotificationChannel& channel) override;
    int SendNotification(const LocalNotification& notification, std::string_view channelId) override;

    int ScheduledCount() const { return static_cast<int>(_scheduled.size()); }
    int DisplayedCount() const { return static_cast<int>(_displayed.size()); }

private:
    void Read();
    void Write() const;
    void Await(int id);
    void Deliver(int id);

    std::filesystem::path _file;
    int _nextId = 1;
    std::map<std::string, NotificationChannel> _channels;
    std::map<int, ReceivedNotification> _scheduled;
    std::vector<ReceivedNotification> _displayed;
};

}  // namespace dd
