// The smaller stand-ins: scheduled notifications kept in the data folder, the in-app review, the remote
// configuration's values, the maker's platform-side components, and the settings they all read.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/base/EventLog.h"
#include "platform/engine/base/Log.h"
#include "platform/sdk/InAppReviewService.h"
#include "platform/sdk/LocalNotificationService.h"
#include "platform/sdk/LocalNotificationsStandIn.h"
#include "platform/sdk/PlatformBridge.h"
#include "platform/sdk/RemoteConfigService.h"
#include "platform/sdk/SdkFixture.h"
#include "platform/sdk/SdkScreen.h"
#include "platform/sdk/SdkSettings.h"
#include "support/Program.h"

namespace dd {
namespace {

// Checks the smaller services through SdkHost: each is set up, simulated time is run, and its
// answer, its log lines or its files are compared. What must survive a run is tested by closing
// the host and opening another over the same folder. Prepared notification files and damaged data
// files are written while no host is open, because a host reads them as it opens. A service
// reference belongs to the host it was taken from and has to be fetched again after a reopen. The
// log capture is built after the base fixture, so it does not hold lines from the opening of the
// first host.
class ServiceStandInsTest : public SdkFixture {
protected:
    void Reopen() {
        host.reset();
        host = std::make_unique<SdkHost>(data.Path(), true);
    }
    LogCapture log;
};

TEST_F(ServiceStandInsTest, ScheduledNotificationsOutliveTheRunAndOnesDueMeanwhileAreNotReceived) {
    // The cast is needed because fractional seconds do not convert to whole clock ticks by
    // themselves; in(1.0) is 3600 seconds from now.
    auto in = [](double hours) {
        return SdkClock::UtcNow() +
               std::chrono::duration_cast<SdkClock::TimePoint::duration>(std::chrono::duration<double>(hours * 3600.0));
    };
    LocalNotificationService& service = SdkHost::Notifications();
    service.RegisterNotificationChannel({"channel_id", "Notifications Channel", "Reminder notifications"});
    service.SendNotification({"Soon", "a", "icon_0", "icon_1", in(1.0)}, "channel_id");
    service.SendNotification({"Later", "b", "icon_0", "icon_1", in(30.0)}, "channel_id");
    Reopen();  // the game closes and starts again at once
    // Fetched again because the old service went with its host. A cast to a reference throws if
    // the service is of another class, which fails the test at once.
    auto& reopened = dynamic_cast<LocalNotificationsStandIn&>(SdkHost::Notifications());
    EXPECT_EQ(reopened.ScheduledCount(), 2);
    std::vector<std::string> received;
    reopened.onNotificationReceived.Connect(
        [&](const ReceivedNotification& n) { received.push_back(n.notification.title); });
    // 3960 seconds in steps of 60 make 66 frames, past the hour of "Soon" and far short of the 30
    // hours of "Later".
    RunFor(1.1 * 3600.0, 60.0);
    EXPECT_EQ(received, std::vector<std::string>{"Soon"});
    EXPECT_EQ(reopened.DisplayedCount(), 1);
    reopened.CancelAllDisplayedNotifications();
    EXPECT_EQ(reopened.DisplayedCount(), 0);
}

TEST_F(ServiceStandInsTest, ANotificationThatFellDueWhileTheGameWasClosedCountsAsDisplayedNotReceived) {
    // Closed before the file is written, so that nothing the old host saves can replace it.
    host.reset();
    const long long now = SdkClock::ToUnixSeconds(SdkClock::UtcNow());
    WriteFile(data.Path(), SdkHost::kNotificationsFile,
              "{\"nextId\": 3, \"displayed\": [], \"scheduled\": ["
              "{\"id\": 1, \"channel\": \"channel_id\", \"title\": \"Past\", \"fireTime\": " +
                  std::to_string(now - 3600) +
                  "},"
                  "{\"id\": 2, \"channel\": \"channel_id\", \"title\": \"Future\", \"fireTime\": " +
                  std::to_string(now + 600) + "}]}");
    host = std::make_unique<SdkHost>(data.Path(), true);
    auto& service = dynamic_cast<LocalNotificationsStandIn&>(SdkHost::Notifications());
    // Read before any frame has run: the overdue entry is already moved to the displayed ones when
    // the file is loaded.
    EXPECT_EQ(service.ScheduledCount(), 1);
    EXPECT_EQ(service.DisplayedCount(), 1);
    std::vector<std::string> received;
    service.onNotificationReceived.Connect(
        [&](const ReceivedNotification& n) { received.push_back(n.notification.title); });
    // 70 frames of 10 seconds pass the 600 at which "Future" is due. "Past" must stay silent
    // throughout, although the handler is now connected.
    RunFor(700.0, 10.0);
    EXPECT_EQ(received, std::vector<std::string>{"Future"});
    EXPECT_EQ(service.SendNotification({"Next", "", "", "", SdkClock::UtcNow()}, "channel_id"), 3);  // ids go on
}

// Opening the host must not fail on text that does not parse; the error goes to the log and the
// schedule is empty.
TEST_F(ServiceStandInsTest, ADamagedScheduleFileIsReportedAndTheRunStartsEmpty) {
    host.reset();
    WriteFile(data.Path(), SdkHost::kNotificationsFile, "{ not json");
    host = std::make_unique<SdkHost>(data.Path(), true);
    EXPECT_TRUE(log.Contains("notifications: "));
    EXPECT_EQ(dynamic_cast<LocalNotificationsStandIn&>(SdkHost::Notifications()).ScheduledCount(), 0);
}

// A damaged file of the data folder is moved aside with one line, and the run starts from the defaults.
TEST_F(ServiceStandInsTest, DamagedDataFilesAreMovedAsideWithOneLineAndTheDefaultsServe) {
    // The brackets balance, so this is valid JSON that can be refused only for its depth. Code
    // that recursed once per level could run out of stack on it.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    struct Case {
        const char* file;
        std::string text;
        const char* what;
    };
    // Most rows parse well and fail on their shape, such as a number for a title or a list where
    // an object belongs. The 1e300 fire time is far beyond a 64-bit count of seconds, about
    // 9.2e18, so it has to be refused before it is converted to one.
    const Case cases[] = {
        {SdkHost::kNotificationsFile, R"({"nextId": 3, "scheduled": [{"id": 1, "title": 5}]})", "notifications"},
        {SdkHost::kNotificationsFile, R"({"scheduled": 5})", "notifications"},
        {SdkHost::kNotificationsFile, R"({"nextId": "three"})", "notifications"},
        {SdkHost::kNotificationsFile, R"({"scheduled": [{"id": 1, "fireTime": 1e300}]})", "notifications"},
        {SdkHost::kNotificationsFile, R"({"scheduled": [7]})", "notifications"},
        {SdkHost::kNotificationsFile, R"({"scheduled": )" + deep + "}", "notifications"},
        {SdkHost::kSettingsFile, deep, "sdk settings"},
        {SdkHost::kSettingsFile, R"({"remoteConfig": {"values": {"A": )" + deep + "}}}", "sdk settings"},
        {SdkHost::kSettingsFile, R"([1, 2])", "sdk settings"},
        {SdkHost::kMakerPreferencesFile, deep, "bridge"},
        {SdkHost::kMakerPreferencesFile, R"(["isSavedStatistis", 1])", "bridge"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.text.substr(0, 60));
        host.reset();
        // A new folder for each row, so a file moved aside by an earlier row is not counted here.
        TempDir folder;
        WriteFile(folder.Path(), c.file, c.text);
        // Cleared after the old host has closed and just before the new one opens, so the single
        // line expected below comes from this opening.
        log.Clear();
        host = std::make_unique<SdkHost>(folder.Path(), true);
        EXPECT_FALSE(std::filesystem::exists(folder.Path() / c.file));
        int aside = 0;
        // Each match adds one, since true converts to 1. Whatever follows the "corrupt-" part of
        // the name is left open.
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            aside += entry.path().filename().string().starts_with(std::string(c.file) + ".corrupt-");
        EXPECT_EQ(aside, 1);
        // An assertion and not an expectation, because the next check reads the first line and
        // there must be one.
        ASSERT_EQ(log.Lines().size(), 1u);
        // Searching backwards from position 0 can match only at the start, so a result of 0 means
        // the line begins with this text. The reason in the brackets is not compared.
        EXPECT_EQ(
            log.Lines()[0].rfind(std::string(c.what) + ": " + (folder.Path() / c.file).string() + " is damaged (", 0),
            0u)
            << log.Lines()[0];
        EXPECT_EQ(dynamic_cast<LocalNotificationsStandIn&>(SdkHost::Notifications()).ScheduledCount(), 0);
        EXPECT_EQ(SdkHost::Settings().At("mediated.networks"), SdkSettings::Defaults()["mediated"]["networks"]);
        // In the row that nests its damage under "A", this also shows that no part of a refused
        // file is kept.
        EXPECT_EQ(SdkHost::Settings().At("remoteConfig.values"), nlohmann::json::object());
    }
    host.reset();
}

// The event file stays bounded however long the game runs: past its size it moves to ".1" and starts anew,
// across runs too, and no event is split between the two.
TEST_F(ServiceStandInsTest, TheEventFileIsRotatedPastItsSize) {
    namespace fs = std::filesystem;
    const fs::path file = data.Path() / SdkHost::kEventFile;
    const fs::path previous = data.Path() / (std::string(SdkHost::kEventFile) + ".1");
    const std::string padding(200, 'x');
    const auto events = [&](int count) {
        // The running number marks each event, so the last one written can be recognised in the
        // file.
        for (int i = 0; i < count; ++i) EventLog::Write("Test", "Event", {{"i", i}, {"padding", padding}});
    };
    // The padding alone is 200 bytes an event, so three times this count writes at least 600 / 240
    // = 2.5 times the limit and forces more than one rotation.
    const int perFile = static_cast<int>(SdkHost::kEventFileBytes / 240);
    events(perFile * 3);
    // Has to hold before the sizes are read, because file_size throws when the file is missing.
    ASSERT_TRUE(fs::exists(previous));
    EXPECT_LE(fs::file_size(file), SdkHost::kEventFileBytes);
    EXPECT_LE(fs::file_size(previous), SdkHost::kEventFileBytes);
    std::ifstream in(file);
    std::string first;
    std::getline(in, first);
    // A file begun by rotation opens with this line, which tells it from the start of a run.
    EXPECT_EQ(first.rfind("# run continues ", 0), 0u) << first;
    std::string last;
    for (std::string line; std::getline(in, line);) last = line;
    // The comma ends the number, so 12 would not be found in 123. Finding the newest event here
    // shows that writing went on in the new file.
    EXPECT_NE(last.find("\"i\":" + std::to_string(perFile * 3 - 1) + ","), std::string::npos) << last;

    Reopen();  // the next run goes on in the same bounded pair
    // Again at least 400 / 240, or 1.6 times the limit, so this run has to rotate too and replace
    // the previous file left by the last one.
    events(perFile * 2);
    EXPECT_LE(fs::file_size(file), SdkHost::kEventFileBytes);
    EXPECT_LE(fs::file_size(previous), SdkHost::kEventFileBytes);
}

TEST_F(ServiceStandInsTest, TheReviewAnswersWithItsConfiguredErrorsAndShowsItsSheetWhenAllIsWell) {
    struct Case {
        const char* requestError;
        const char* launchError;
        ReviewErrorCode request;
        ReviewErrorCode launch;
        bool sheet;
    };
    // In the second row the launch is set to succeed, yet it answers InvalidRequest, because a
    // failed request gives no usable info to launch with. In the third the request is good and
    // only the launch fails, so no sheet may appear.
    const Case cases[] = {
        {"NoError", "NoError", ReviewErrorCode::NoError, ReviewErrorCode::NoError, true},
        {"ErrorRequestingFlow", "NoError", ReviewErrorCode::ErrorRequestingFlow, ReviewErrorCode::InvalidRequest,
         false},
        {"NoError", "ErrorLaunchingFlow", ReviewErrorCode::NoError, ReviewErrorCode::ErrorLaunchingFlow, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.requestError) + " " + c.launchError);
        Set("review.requestError", c.requestError);
        Set("review.launchError", c.launchError);
        auto request = SdkHost::Review().RequestReviewFlow();
        EXPECT_FALSE(request.IsCompleted());
        RunFor(0.35);
        // The result is read only once the task is known to be complete, here and for the launch
        // below.
        ASSERT_TRUE(request.IsCompleted());
        EXPECT_EQ(request.Result().error, c.request);
        auto launch = SdkHost::Review().LaunchReviewFlow(request.Result().info);
        // The sheet opens with the frame, not inside the launch call.
        Frame();
        EXPECT_EQ(SdkHost::Screen().OverlayOpen(), c.sheet);
        // Long enough for the sheet to close by itself, which has to happen before a successful
        // launch completes.
        RunFor(3.1);
        ASSERT_TRUE(launch.IsCompleted());
        EXPECT_EQ(launch.Result(), c.launch);
        EXPECT_FALSE(SdkHost::Screen().OverlayOpen());
    }
}

TEST_F(ServiceStandInsTest, RemoteValuesAreReadAfterActivationAndDefaultsFillTheRest) {
    // The remote value is the opposite of the default set below, so each read shows which of the
    // two answered.
    Set("remoteConfig.values.ExperimentAdsStrategy", false);
    RemoteConfigService& config = SdkHost::RemoteConfig();
    config.SetDefaultsAsync({{"ExperimentAdsStrategy", true}, {"Other", 3}});
    // The defaults can be read at once, without waiting for the task that set them.
    EXPECT_TRUE(config.GetValue("ExperimentAdsStrategy").BooleanValue());
    auto fetch = config.FetchAsync(0.0);
    RunFor(0.6);
    ASSERT_TRUE(fetch.IsCompleted());
    EXPECT_FALSE(fetch.IsFaulted());
    EXPECT_EQ(config.Info().lastFetchStatus, LastFetchStatus::Success);
    EXPECT_TRUE(config.GetValue("ExperimentAdsStrategy").BooleanValue());  // fetched, not yet active
    auto activate = config.ActivateAsync();
    RunFor(0.6);
    EXPECT_TRUE(activate.Result());
    EXPECT_FALSE(config.GetValue("ExperimentAdsStrategy").BooleanValue());
    // The remote values have no "Other", so activating them must not drop its default.
    EXPECT_EQ(config.GetValue("Other").value, 3);
    EXPECT_TRUE(config.GetValue("Missing").value.is_null());
}

TEST_F(ServiceStandInsTest, ContinuationsRunOnTheMainThreadAtTheDrainAfterTheTaskFinished) {
    SdkTask<int> task;
    std::vector<int> got;
    task.ContinueWithOnMainThread([&](const SdkTask<int>& t) { got.push_back(t.Result()); });
    task.Finish(SdkTaskStatus::Completed, 7);
    // Neither part of the second finish may stick: the result stays 7 and the task does not count
    // as faulted.
    task.Finish(SdkTaskStatus::Faulted, 8);  // the first finish wins
    EXPECT_TRUE(got.empty());
    Frame();
    EXPECT_EQ(got, std::vector<int>{7});
    // The 8 expected below is 7 + 1 from this continuation, not the value of the refused second
    // finish.
    task.ContinueWithOnMainThread([&](const SdkTask<int>& t) { got.push_back(t.Result() + 1); });  // already done
    Frame();
    EXPECT_EQ(got, (std::vector<int>{7, 8}));
    EXPECT_FALSE(task.IsFaulted());
}

TEST_F(ServiceStandInsTest, TheMakersPreferenceStoreKeepsWhatWasAppliedAndRefusesWhatItDoesNotKnow) {
    PlatformBridge& bridge = SdkHost::Bridge();
    const PlatformObject activity = bridge.CurrentActivity();
    const PlatformValue store = bridge.CallStatic("com.quorvex.pref.AppPreferences", "getInstance", {activity});
    // Without this, the std::get below would throw on an empty answer.
    ASSERT_TRUE(std::holds_alternative<PlatformObject>(store));
    const PlatformObject prefs = std::get<PlatformObject>(store);
    bridge.Call(prefs, "putInt", {std::string("kept"), int32_t{5}});
    bridge.Call(prefs, "apply", {});
    bridge.Call(prefs, "putInt", {std::string("lost"), int32_t{6}});  // never applied
    Reopen();
    PlatformBridge& again = SdkHost::Bridge();
    auto get = [&](const char* key) {
        // The handle was taken from the first host's bridge and must still work with the second.
        // The fallback of -1 is what a key that was never stored returns.
        return std::get<int32_t>(again.Call(prefs, "getInt", {std::string(key), int32_t{-1}}));
    };
    EXPECT_EQ(get("kept"), 5);
    EXPECT_EQ(get("lost"), -1);

    // Clears earlier lines so that the count at the end covers just the three refusals: an unknown
    // class, arguments of the wrong kind and an empty object. Each answers with an empty value and
    // one log line, and none throws.
    log.Clear();
    EXPECT_TRUE(
        std::holds_alternative<std::monostate>(again.CallStatic("com.quorvex.Nothing", "getInstance", {activity})));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(again.Call(prefs, "getInt", {int32_t{1}})));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(again.Call(PlatformObject{}, "SetHandler", {activity})));
    EXPECT_EQ(log.Count("bridge: "), 3);
}

TEST_F(ServiceStandInsTest, SettingsTakeKnownKeysWithValuesOfTheirKind) {
    struct Case {
        const char* key;
        nlohmann::json value;
        bool taken;
    };
    // Keys must already exist and values must keep their kind, except under remoteConfig.values,
    // which takes new names and can be replaced whole. The index of twenty nines does not fit in
    // 64 bits and has to be refused like any other, without an overflow.
    const Case cases[] = {
        {"mediated.fill.banner", 0.25, true},
        {"mediated.fill.banner", "half", false},
        {"mediated.fill.nothing", 1, false},
        {"mediated.fill", nlohmann::json::object(), false},  // a group is set entry by entry
        {"mediated.networks", nlohmann::json::array({"AdMob", "X"}), true},
        {"mediated.networks", nlohmann::json::array({1, 2}), false},
        {"rewarded", "closedEarly", true},
        {"rewarded", "sometimes", false},
        {"reachability", "offline", true},
        {"analytics.dependencyStatus", "UnavailableUpdating", true},
        {"analytics.dependencyStatus", "Broken", false},
        {"remoteConfig.values.AnyKey", "any value", true},
        {"remoteConfig.values", nlohmann::json::object({{"A", 1}}), true},
        {"seed/1", 1, false},
        {"", 1, false},
        {"mediated.networks.", "x", false},  // no setting lives inside a list
        {"mediated.networks.0", "x", false},
        {"mediated.networks.99999999999999999999", "x", false},
        {"mediated..fill", 1, false},
        {"remoteConfig.values.", 1, false},
    };
    SdkSettings settings;
    // Set returns an empty text when it takes the value and a message when it does not. All rows
    // work on one object, in order.
    for (const Case& c : cases) EXPECT_EQ(settings.Set(c.key, c.value).empty(), c.taken) << c.key << " " << c.value;
    // Still 0.25 after "half" was refused: a refusal leaves the earlier value alone. The same goes
    // for "closedEarly" after "sometimes".
    EXPECT_EQ(settings.Number("mediated.fill.banner"), 0.25);
    EXPECT_EQ(settings.Text("rewarded"), "closedEarly");

    WriteFile(data.Path(), "settings.json",
              R"({"overlaySeconds": 1.5, "mediated": {"loadSeconds": 2, "fill": {"banner": "none"}}, "nosuch": 1})");
    SdkSettings fromFile;
    // Entries are judged one by one, so a bad one does not cost the good ones beside it.
    fromFile.Load(data.Path() / "settings.json");
    EXPECT_EQ(fromFile.Number("overlaySeconds"), 1.5);
    EXPECT_EQ(fromFile.Number("mediated.loadSeconds"), 2.0);
    EXPECT_EQ(fromFile.Number("mediated.fill.banner"), 1.0);  // refused, the default stays
    // One line for the banner fill that is not a number and one for the unknown key. The refusals
    // of Set above were returned to the caller and add nothing here.
    EXPECT_EQ(log.Count("sdk settings: "), 2);
}

}  // namespace
}  // namespace dd
