// Reminder notifications: the rotation through the stored counter, the scheduled notification 20 hours
// ahead on its channel, and the log line of one that arrives while the game runs.
#include <gtest/gtest.h>

#include "platform/engine/prefs/PlayerPrefs.h"
#include "platform/sdk/SdkClock.h"
#include "services/PushNotification.h"
#include "support/game/SdkWorld.h"

namespace dd {
namespace {

// Switches an object with a PushNotification component on and off and reads what it sent to the
// recorded Notifications calls. An activation picks a text by the stored NotificationCount, moves
// that counter on and schedules one reminder. Loading the scene is itself an activation, so it
// already sends one, and the tests allow for that. Long simulated runs then carry the clock past
// the delivery time.
constexpr const char* kReminder = R"([{"name": "PushNotification", "components": [{"type": "PushNotification"}]}])";

class PushNotificationTest : public SdkWorldTest {};

TEST_F(PushNotificationTest, EachActivationTakesTheNextEntryAndTheCounterWrapsAfterTheLastIsUsedTwice) {
    // With three entries, a stored 2 gives T2 and leaves 3; 3 lies past the end, so T2 is used
    // again and the counter returns to 0. A missing key, 0 and a negative count such as -4 all
    // start at T0 and leave 1.
    struct Case {
        std::optional<int> stored;
        const char* title;
        const char* text;
        int storedAfter;
    };
    // The configuration holds three entries T0..T2 / D0..D2.
    const Case cases[] = {{std::nullopt, "T0", "D0", 1},
                          {1, "T1", "D1", 2},
                          {2, "T2", "D2", 3},
                          {3, "T2", "D2", 0},
                          {0, "T0", "D0", 1},
                          {-4, "T0", "D0", 1}};
    LoadScene(kReminder);
    GameObject& holder = *world.Find("PushNotification");
    // The load has activated the object once; it must be off for SetActive(true) to count as a new
    // activation.
    holder.SetActive(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
        if (c.stored) PlayerPrefs::SetInt("NotificationCount", *c.stored);
        else PlayerPrefs::DeleteKey("NotificationCount");
        // Drops the calls of the load and of earlier cases, so that exactly one send is expected.
        events.clear();
        holder.SetActive(true);
        const auto sent = Events("Notifications", "SendNotification");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0]->data["title"], c.title);
        EXPECT_EQ(sent[0]->data["text"], c.text);
        // The default of -1 tells a key that was never written from a stored 0.
        EXPECT_EQ(PlayerPrefs::GetInt("NotificationCount", -1), c.storedAfter);
        holder.SetActive(false);
    }
}

TEST_F(PushNotificationTest, TheReminderIsScheduledTwentyHoursAheadOnItsChannelAfterClearingTheDisplayedOnes) {
    LoadScene(kReminder);
    std::vector<std::string> calls;
    for (const auto& e : events)
        if (e.sdk == "Notifications") calls.push_back(e.name);
    EXPECT_EQ(calls, (std::vector<std::string>{"CancelAllDisplayedNotifications", "RegisterNotificationChannel",
                                               "SendNotification"}));
    EXPECT_EQ(
        Events("Notifications", "RegisterNotificationChannel")[0]->data.dump(),
        R"({"id":"channel_id","name":"Notifications Channel","description":"Reminder notifications","importance":"Default"})");
    const auto& sent = Events("Notifications", "SendNotification")[0]->data;
    EXPECT_EQ(sent["channel"], "channel_id");
    EXPECT_EQ(sent["smallIcon"], "icon_0");
    EXPECT_EQ(sent["largeIcon"], "icon_1");
    // No time is run after the load, so the clock read here still matches the moment of
    // scheduling, within the one second allowed below.
    const long long expected = SdkClock::ToUnixSeconds(SdkClock::UtcNow()) + 20 * 3600;
    EXPECT_NEAR(sent["fireTime"].get<double>(), static_cast<double>(expected), 1.0);
}

TEST_F(PushNotificationTest, ARemindersArrivalWhileTheGameRunsIsLogged) {
    LoadScene(kReminder);
    // The two runs end at 19.9 and 20.1 hours, on either side of the 20-hour mark, so arriving
    // early and not arriving both fail.
    RunFor(19.9 * 3600.0, 60.0);
    EXPECT_EQ(Count("Notifications", "OnNotificationReceived"), 0);
    RunFor(0.2 * 3600.0, 60.0);
    ASSERT_EQ(Count("Notifications", "OnNotificationReceived"), 1);
    EXPECT_EQ(
        LogCount("PushNotification: Notification received : 1\n\n Notification received: \n .Title: T0\n .Body: D0\n"
                 " .Channel: channel_id"),
        1);
}

TEST_F(PushNotificationTest, ActivatingTwiceLeavesTwoRemindersScheduled) {
    LoadScene(kReminder);
    GameObject& holder = *world.Find("PushNotification");
    // Switching off does not withdraw the reminder from the load, so both are delivered later.
    holder.SetActive(false);
    holder.SetActive(true);
    EXPECT_EQ(Count("Notifications", "SendNotification"), 2);
    RunFor(20.1 * 3600.0, 60.0);
    EXPECT_EQ(Count("Notifications", "OnNotificationReceived"), 2);
    // While inactive it does not listen.
    holder.SetActive(false);
    // The two arrivals above were logged while the object was active; without clearing, the final
    // count of 0 could not hold.
    log.Clear();
    holder.SetActive(true);
    holder.SetActive(false);
    RunFor(20.1 * 3600.0, 60.0);
    // The events were not cleared, so 3 is the two earlier arrivals plus this one: it is still
    // delivered, but the inactive component writes no log line.
    EXPECT_EQ(Count("Notifications", "OnNotificationReceived"), 3);
    EXPECT_EQ(log.Count("PushNotification: Notification received"), 0);
}

}  // namespace
}  // namespace dd
