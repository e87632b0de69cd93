// Every content-callable method of every component type that content can name, called on a bare component in a
// scene without a level, singletons or set references, with plain and out-of-range arguments: content reaching an
// operation at the wrong moment, or with a wrong number, gets a log line at worst, never a crash.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "level/GamePlayManager.h"
#include "level/LevelBasedParams.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/object/TypeRegistry.h"
#include "support/game/SdkWorld.h"
#include "vehicle/VehicleControl.h"

namespace dd {
namespace {

// The arguments each method is called with, by the kind it takes: the plain value and the out-of-range ones.
std::vector<Value> ArgumentsOf(ValueKind kind) {
    switch (kind) {
        case ValueKind::None:
            return {Value{}};
        case ValueKind::Bool:
            return {false, true};
        case ValueKind::Int:
            return {0, -1, 100000000};
        case ValueKind::Float:
            return {0.0f, -1.0f, 1e9f};
        case ValueKind::String:
            return {std::string(), std::string("No Such Name")};
        case ValueKind::Vector3:
            return {glm::vec3(0.0f), glm::vec3(1e9f)};
        case ValueKind::Object:
            return {Ref<GameObject>()};
    }
    return {};
}

// The calls a method gets: the k-th call passes each parameter its k-th value (its last once it has no more).
std::vector<std::vector<Value>> ArgumentListsOf(const MethodInfo& method) {
    size_t calls = 1;
    for (const Parameter& p : method.parameters) calls = std::max(calls, ArgumentsOf(p.kind).size());
    std::vector<std::vector<Value>> lists(calls);
    for (size_t k = 0; k < calls; ++k)
        for (const Parameter& p : method.parameters) {
            const std::vector<Value> values = ArgumentsOf(p.kind);
            lists[k].push_back(values[std::min(k, values.size() - 1)]);
        }
    return lists;
}

class ContentCallsTest : public SdkWorldTest {};

TEST_F(ContentCallsTest, NoContentCallableMethodCrashesOnABareComponent) {
    LoadScene("[]");
    std::set<std::string> called;
    GameServiceTypes().ForEach([&](const TypeInfo& type) {
        if (type.kind != TypeInfo::Kind::Component || !type.create) return;
        for (const TypeInfo* owner = &type; owner; owner = owner->base) {
            for (const MethodInfo& method : owner->methods) {
                for (const std::vector<Value>& arguments : ArgumentListsOf(method)) {
                    GameObject& object = GameObject::Create("Bare " + type.name);
                    Component& component = object.AddComponent(type.create(), &type);
                    method.invoke(owner->cast ? owner->cast(component) : &component, arguments);
                    const Ref<GameObject> bare(&object);
                    Step(2);
                    // A call may load a scene, which takes the object with it.
                    if (bare) Destroy(*bare);
                    Step(1);
                    called.insert(type.name + "." + method.name);
                }
            }
        }
    });
    // The sweep reaches the game's own types, base methods included.
    for (const char* call : {"GamePlayManager.LevelStart", "SoundController.PlayBtnClickSound",
                             "VehicleCustomization.SetWheels", "Controls.EnableTaskUI"})
        EXPECT_TRUE(called.contains(call)) << call;
}

// A hook passes another object of the level where an operation takes a component of it (SetTempVehicle takes a
// VehicleControl): the object is named by its path, resolved when the hook is read, and an object without that
// component is refused then, with a line naming it, rather than handing the operation nothing when it fires.
TEST_F(ContentCallsTest, AComponentArgumentNamesAnObjectThatMustCarryTheComponent) {
    LoadScene(R"([
      {"name": "GamePlayManager", "components": [{"type": "GamePlayManager"}]},
      {"name": "Taxi", "components": [{"type": "VehicleControl"}]},
      {"name": "Lamp"},
      {"name": "Level", "components": [{"type": "LevelBasedParams", "onLevelStart": [
        {"target": "/GamePlayManager", "type": "GamePlayManager", "method": "SetTempVehicle", "arg": "/Lamp"},
        {"target": "/GamePlayManager", "type": "GamePlayManager", "method": "SetTempVehicle", "arg": "/Taxi"}]}]}])");
    EXPECT_EQ(LogCount("content: Scenes/First.json at /objects/3/components/0/onLevelStart/0/arg: \"Lamp\" has no "
                       "VehicleControl for "
                       "SetTempVehicle"),
              1);
    LevelBasedParams& level = *world.Find("Level")->GetComponent<LevelBasedParams>();
    ASSERT_EQ(level.onLevelStart.calls.size(), 1u);  // the refused call is left out
    level.onLevelStart.Invoke();
    EXPECT_EQ(world.Find("GamePlayManager")->GetComponent<GamePlayManager>()->GetNextVehicle(),
              world.Find("Taxi")->GetComponent<VehicleControl>());
}

// A method of several parameters takes a list with one entry per parameter; a list of another length is refused
// when the hook is read.
TEST_F(ContentCallsTest, SeveralParametersTakeAListOfArguments) {
    LoadScene(R"([
      {"name": "GamePlayManager", "components": [{"type": "GamePlayManager"}]},
      {"name": "Level", "components": [{"type": "LevelBasedParams", "onLevelStart": [
        {"target": "/GamePlayManager", "type": "GamePlayManager", "method": "SetCameraDistances", "arg": [25]},
        {"target": "/GamePlayManager", "type": "GamePlayManager", "method": "SetCameraDistances", "arg": 25},
        {"target": "/GamePlayManager", "type": "GamePlayManager", "method": "SetCameraDistances",
         "arg": [25, "far"]},
        {"target": "/GamePlayManager", "type": "GamePlayManager", "method": "SetCameraDistances",
         "arg": [25, 40]}]}]}])");
    const std::string at = "content: Scenes/First.json at /objects/1/components/0/onLevelStart/";
    EXPECT_EQ(LogCount(at + "0/arg: SetCameraDistances takes a list of 2 arguments (float, float)"), 1);
    EXPECT_EQ(LogCount(at + "1/arg: SetCameraDistances takes a list of 2 arguments (float, float)"), 1);
    EXPECT_EQ(LogCount(at + "2/arg/1: expected a number"), 1);
    LevelBasedParams& level = *world.Find("Level")->GetComponent<LevelBasedParams>();
    ASSERT_EQ(level.onLevelStart.calls.size(), 1u);
    level.onLevelStart.Invoke();
    GamePlayManager& flow = *world.Find("GamePlayManager")->GetComponent<GamePlayManager>();
    EXPECT_EQ(flow.GetCameraForwardDistance(), 25.0f);
    EXPECT_EQ(flow.GetCameraReverseDistance(), 40.0f);
}

}  // namespace
}  // namespace dd
