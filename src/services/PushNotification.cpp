// The reminder rotation and its scheduling.
#include "services/PushNotification.h"

#include <algorithm>
#include <chrono>

#include "platform/engine/base/Log.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/engine/object/World.h"
#include "platform/engine/prefs/PlayerPrefs.h"
#include "platform/sdk/SdkHost.h"
#include "services/ServicesConfig.h"

namespace dd {

// Each time the component is enabled it picks the next title and text pair and schedules it as a
// local notification 20 hours ahead. The place in the rotation is kept in PlayerPrefs, so it
// carries on from one run to the next. The constructor fills the texts from ServicesConfig and
// prepares the logging handler that OnEnable connects.
PushNotification::PushNotification()
    : titleText(ServicesConfig::Get().titleText), descriptionText(ServicesConfig::Get().descriptionText) {
    _receivedNotificationHandler = [](const ReceivedNotification& n) {
        Log::Write("PushNotification: Notification received : " + std::to_string(n.id) + "\n" +
                   "\n Notification received: " + "\n .Title: " + n.notification.title +
                   "\n .Body: " + n.notification.text + "\n .Channel: " + n.channel);
    };
}

void PushNotification::Awake() {
    DontDestroyOnLoad(gameObject());
    if (!Instance) Instance = this;
}

void PushNotification::OnEnable() {
    _subscription = SdkHost::Notifications().onNotificationReceived.Connect(_receivedNotificationHandler);
    CreateNotification();
}

// OnEnable connects the handler anew each time, so without this an object switched off and on
// would log every notification twice.
void PushNotification::OnDisable() { _subscription.Disconnect(); }

void PushNotification::CreateNotification() {
    // The shorter list sets the limit: with 3 titles and 2 descriptions, entries is 2 and the
    // third title is never used.
    const int entries = static_cast<int>(std::min(titleText.size(), descriptionText.size()));
    if (entries == 0 || titleText.size() != descriptionText.size()) {
        Log::Write("PushNotification: titleText and descriptionText need the same number of entries, at least one");
        if (entries == 0) return;
    }
    int c = PlayerPrefs::GetInt(kCountKey, 0);
    // A negative count would index before the start of the lists.
    if (c < 0) {
        Log::Write("PushNotification: stored " + std::string(kCountKey) + " " + std::to_string(c) + " read as 0");
        c = 0;
    }
    _count = c;
    // With 3 entries, stored counts 0, 1 and 2 pick those entries and store 1, 2 and 3; a stored 3
    // picks entry 2 once more and stores 0. A count left over from a longer list also ends up in
    // the second branch.
    if (c < entries) {
        _oTitleText = titleText[c];
        _oDescriptionText = descriptionText[c];
        PlayerPrefs::SetInt(kCountKey, c + 1);
    } else {
        _oTitleText = titleText[entries - 1];
        _oDescriptionText = descriptionText[entries - 1];
        PlayerPrefs::SetInt(kCountKey, 0);
    }
    SendNotification(_oTitleText, _oDescriptionText);
}

void PushNotification::SendNotification(const std::string& title, const std::string& description) {
    LocalNotificationService& service = SdkHost::Notifications();
    service.CancelAllDisplayedNotifications();
    // The channel has to exist before the send that names it, as Android shows nothing on an
    // unknown channel.
    service.RegisterNotificationChannel(
        {kChannel, "Notifications Channel", "Reminder notifications", NotificationImportance::Default});
    // The time is absolute UTC: scheduled at 18:00, it is due at 14:00 the next day.
    service.SendNotification({title, description, "icon_0", "icon_1", SdkClock::UtcNow() + std::chrono::hours(20)},
                             kChannel);
}

void PushNotification::Describe(TypeRegistry& registry) {
    registry.Component<PushNotification>("PushNotification")
        .Field("titleText", &PushNotification::titleText)
        .Field("descriptionText", &PushNotification::descriptionText)
        .Field("_count", &PushNotification::_count)
        .Field("_oTitleText", &PushNotification::_oTitleText)
        .Field("_oDescriptionText", &PushNotification::_oDescriptionText)
        .Method("CreateNotification", &PushNotification::CreateNotification);
}

}  // namespace dd
