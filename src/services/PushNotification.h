// PushNotification: schedules one reminder 20 hours ahead each time its object becomes active (once per
// launch: the object survives scene loads), taking title and text in turn from two configured lists, with
// the stored counter "NotificationCount" saying which entry comes next; logs reminders that arrive while
// the game runs. Uses Awake, OnEnable and OnDisable. Owned by its object.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"
#include "platform/sdk/LocalNotificationService.h"

namespace dd {

class TypeRegistry;

class PushNotification : public Behaviour {
public:
    static constexpr const char* kCountKey = "NotificationCount";
    static constexpr const char* kChannel = "channel_id";

    PushNotification();  // the reminder texts come from the build's configuration (ServicesConfig)

    static inline Ref<PushNotification> Instance;
    std::vector<std::string> titleText;
    std::vector<std::string> descriptionText;  // index-aligned with titleText

private:
    int _count = 0;  // the counter read at the last scheduling
    std::string _oTitleText;
    std::string _oDescriptionText;
    std::function<void(const ReceivedNotification&)> _receivedNotificationHandler;
    ScopedConnection _subscription;

public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void CreateNotification();
    static void SendNotification(const std::string& title, const std::string& description);

    static void Describe(TypeRegistry& registry);
};

}  // namespace dd
