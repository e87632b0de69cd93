// The services fixture: its registry, configuration file and stepping.
#include "support/game/SdkWorld.h"

#include <algorithm>
#include <cmath>

#include "game/GameTypes.h"
#include "platform/engine/base/MainThreadQueue.h"
#include "platform/engine/base/Time.h"
#include "platform/engine/object/ContentContext.h"
#include "platform/engine/object/TypeRegistry.h"
#include "services/AppPreferences.h"
#include "services/PrefListner.h"
#include "support/Program.h"

namespace dd {

// Sets up a world with the game's types and services on temporary folders, and gives tests the
// means to load a scene, step time, and read or change component fields. The constructor starts
// the run from the description made by Services, then writes the services' configuration. From
// then on reported events collect in the fixture through the sink, where Events finds them by sdk
// and name.
const TypeRegistry& GameServiceTypes() {
    static TypeRegistry* registry = [] {
        auto* r = new TypeRegistry();  // kept to the end of the program (see TestTypes)
        RegisterGameTypes(*r);
        r->Component<CardRewardProbe>("Probe")
            .Field("rewards", &CardRewardProbe::rewards)
            .Method("Reward", &CardRewardProbe::Reward);
        return r;
    }();
    return *registry;
}

// Called while run is being initialised, so data and content must be constructed before run for
// their paths to exist.
RunDescription SdkWorldTest::Services() {
    RunDescription services;
    services.registry = &GameServiceTypes();
    services.sdkDataDir = data.Path();
    services.prefsFile = data.Path() / "prefs.db";
    services.contentDir = content.Path();
    // Stamps each event with real time and game time as it arrives, and copies the names, since a
    // string_view may not outlive the call. The captured this ties the sink to the fixture's
    // lifetime.
    services.eventSink = [this](std::string_view sdk, std::string_view name, const EventLog::Data& d) {
        events.push_back(
            {Time::realtimeSinceStartupAsDouble, Time::timeAsDouble, std::string(sdk), std::string(name), d});
    };
    return services;
}

SdkWorldTest::SdkWorldTest() : run(Services()) {
    WriteFile(content.Path(), "Config/Services.json", std::string(R"({"type": "ServicesConfig",
        "maxSdkKey": ")") + kSdkKey + R"(",
        "interstitialAdUnitId": "00000000000000a1", "rewardedAdUnitId": "00000000000000a2",
        "flooringBannerAdUnitId": "00000000000000a3", "simpleBannerAdUnitId": "00000000000000a4",
        "MRecAdUnitId": "00000000000000a5",
        "bannerID": "dd-ads-pub-1234567890123456/0000000001", "rectBannerID": "dd-ads-pub-1234567890123456/0000000002",
        "interstitialID_All": "dd-ads-pub-1234567890123456/0000000003", "rewardedAdID": "dd-ads-pub-1234567890123456/0000000004",
        "AD_UNIT_ID": "dd-ads-pub-1234567890123456/0000000005",
        "titleText": ["T0", "T1", "T2"], "descriptionText": ["D0", "D1", "D2"]})");
    // Process-wide handles of the maker's components start over with each test's run.
    AppPreferences::Reset();
    Quorvex::PrefListner::Reset();
}

SdkWorldTest::~SdkWorldTest() = default;

void SdkWorldTest::LoadScene(const std::string& objects) {
    // The argument is the text of a JSON array, wrapped here into a whole scene file.
    WriteFile(content.Path(), "Scenes/First.json", "{\"objects\": " + objects + "}");
    WriteFile(content.Path(), "Scenes/Second.json", R"({"objects": []})");
    world.SetBuildList({{"MySplash", "Scenes/First"}, {"GamePlay", "Scenes/Second"}});
    // A failed ASSERT returns from this function only, so the calling test still runs on.
    ASSERT_TRUE(world.LoadSceneNow(0));
}

void SdkWorldTest::Step(int frames, double frameTime) {
    for (int i = 0; i < frames; ++i) {
        world.Frame(frameTime);
        // Drained after each frame, so work queued during one frame is done before the next
        // begins.
        MainThreadQueue::Drain();
    }
}

void SdkWorldTest::RunFor(double seconds, double frameTime) {
    // Rounds up to whole frames: 0.51 s at 1/60 s is 30.6, so 31 frames. Taking off 1e-6 keeps a
    // quotient that floating point left just above 30 from costing an extra frame.
    Step(static_cast<int>(std::ceil(seconds / frameTime - 1e-6)), frameTime);
}

void SdkWorldTest::Set(const std::string& key, const nlohmann::json& value) {
    const std::string problem = SdkHost::Set(key, value);
    ASSERT_EQ(problem, "") << key;
}

std::vector<const SdkEventRecord*> SdkWorldTest::Events(const std::string& sdk, const std::string& name) const {
    std::vector<const SdkEventRecord*> found;
    for (const auto& e : events)
        if (e.sdk == sdk && e.name == name) found.push_back(&e);
    return found;
}

int SdkWorldTest::LogCount(const std::string& line) const {
    return static_cast<int>(std::count(log.Lines().begin(), log.Lines().end(), line));
}

}  // namespace dd

namespace dd {

nlohmann::json SdkWorldTest::Field(Component& component, const std::string& name) {
    const TypeInfo* owner = nullptr;
    // FindField also hands back the type that owns the field, and the component is cast through
    // that type before the field is accessed.
    const FieldInfo* field = component.Type() ? component.Type()->FindField(name, &owner) : nullptr;
    // gtest's ASSERT macros need a void function, so an unknown name is recorded as a failure and
    // null JSON is returned.
    EXPECT_NE(field, nullptr) << name;
    return field ? field->ToJson(owner->cast(component)) : nlohmann::json();
}

void SdkWorldTest::SetField(Component& component, const std::string& name, const nlohmann::json& value) {
    const TypeInfo* owner = nullptr;
    const FieldInfo* field = component.Type() ? component.Type()->FindField(name, &owner) : nullptr;
    ASSERT_NE(field, nullptr) << name;
    ContentContext context;
    context.registry = &GameServiceTypes();
    // Writes through the field's own content reader, with errors counted in the context and
    // checked afterwards.
    field->read(owner->cast(component), value, context);
    EXPECT_EQ(context.errors, 0) << name;
}

}  // namespace dd
