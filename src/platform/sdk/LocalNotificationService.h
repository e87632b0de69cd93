// LocalNotificationService: notifications the device shows at a set time — cancel the ones on display,
// register a channel, schedule one on a channel, and an event when one arrives while the game runs.
// Reached through SdkHost; main thread.
#pragma once

#include <string>
#include <string_view>

#include "platform/sdk/SdkClock.h"
#include "platform/sdk/SdkEvent.h"

namespace dd {

enum class NotificationImportance { None, Low, Default, High };

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    NotificationImportance importance = NotificationImportance::Default;
};

struct LocalNotification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    SdkClock::TimePoint fireTime{};
};

struct ReceivedNotification {
    int id = 0;
    std::string channel;
    LocalNotification notification;
};

class LocalNotificationService {
public:
    virtual ~LocalNotificationService() = default;

    SdkEvent<ReceivedNotification> onNotificationReceived;

    virtual void CancelAllDisplayedNotifications() = 0;
    virtual void RegisterNotificationChannel(const NotificationChannel& channel) = 0;
    // Returns the notification's identifier.
    virtual int SendNotification(const LocalNotification& notification, std::string_view channelId) = 0;
};

}  // namespace dd
