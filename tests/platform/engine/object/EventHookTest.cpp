// Event hooks: calls bound by name when the content is read, run in order when the hook fires:
// component methods with no argument or a bool, int, float or string, and SetActive on an object;
// then the listeners added by code.
#include "platform/engine/object/EventHook.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/base/Log.h"
#include "platform/engine/object/Ref.h"
#include "support/WorldTest.h"

namespace dd {
namespace {

using ::testing::ElementsAre;

// Reads hooks from JSON files, fires them and checks what reached the targets. The fixture writes
// one object whose hook calls into its two children, with one entry naming a method that does not
// exist. Gauge methods record their calls as text, which makes order and arguments comparable, and
// LogCapture collects the complaints made while reading or firing. Bad entries are dropped on
// reading, and a call whose target has gone is skipped on firing, in both cases without stopping
// the calls around it.
class EventHookTest : public ContentTest {
protected:
    EventHookTest() {
        Write("Switches.json", R"({
            "name": "Switches",
            "components": [{"type": "Gauge", "onDone": [
                {"target": "Panel", "type": "Gauge", "method": "Ring"},
                {"target": "Panel", "type": "Gauge", "method": "SetCount", "arg": 7},
                {"target": "Panel", "type": "Gauge", "method": "SetLabel", "arg": "hi"},
                {"target": "Panel", "type": "Gauge", "method": "SetLit", "arg": true},
                {"target": "Panel", "type": "Gauge", "method": "SetLevel", "arg": 0.5},
                {"target": "Lamp", "method": "SetActive", "arg": false},
                {"target": ".", "type": "Behaviour", "method": "Nope"}
            ]}],
            "children": [
                {"name": "Panel", "components": [{"type": "Gauge"}]},
                {"name": "Lamp"}
            ]})");
    }
};

TEST_F(EventHookTest, CallsRunInOrderWithTheirArguments) {
    // Must exist before the load, because the bad entry is reported while the file is read, not
    // when the hook fires.
    LogCapture capture;
    GameObject* original = Resources::Load("Switches");
    ASSERT_NE(original, nullptr);
    EXPECT_THAT(capture.Lines(), ElementsAre("content: Switches.json at /components/0/onDone/6/method: "
                                             "unknown method \"Nope\" of Behaviour"));
    GameObject& switches = Instantiate(*original);
    GameObject& lamp = switches.transform().Find("Lamp")->gameObject();
    Gauge& panel = *switches.transform().Find("Panel")->gameObject().GetComponent<Gauge>();
    EventHook& hook = switches.GetComponent<Gauge>()->onDone;
    // Seven entries were written; the one at index 6 was refused, which leaves six.
    ASSERT_EQ(hook.calls.size(), 6u);

    std::vector<std::string> order;
    // Reads the lamp's state at the moment it runs, so "lamp off" shows that the calls from the
    // content came before the listeners. The returned Connection is discarded, yet the listener
    // stays attached: letting go of a Connection does not disconnect it.
    hook.AddListener([&] { order.push_back(lamp.activeSelf() ? "listener, lamp on" : "listener, lamp off"); });
    Connection second = hook.AddListener([&] { order.push_back("second listener"); });
    hook.Invoke();
    EXPECT_THAT(panel.calls, ElementsAre("Ring", "SetCount 7", "SetLabel hi", "SetLit true", "SetLevel 0.500000"));
    EXPECT_EQ(panel.count, 7);
    EXPECT_EQ(panel.label, "hi");
    EXPECT_FALSE(lamp.activeSelf());
    EXPECT_THAT(order, ElementsAre("listener, lamp off", "second listener"));

    second.Disconnect();
    // Clears the listeners' notes alone; panel.calls keeps growing with the second Invoke, so it
    // is not compared again.
    order.clear();
    hook.Invoke();
    EXPECT_THAT(order, ElementsAre("listener, lamp off"));
    EXPECT_EQ(hook.ListenerCount(), 1);
}

// The listener keeps running after its own entry is gone: the list must not free it under it.
TEST_F(EventHookTest, AListenerMayEndItsOwnConnectionWhileTheHookRuns) {
    EventHook hook;
    std::vector<std::string> order;
    // Captured by reference and assigned after AddListener returns. That order works because the
    // listener first runs in Invoke, when the connection is already set.
    Connection once;
    // The closure owns the string and reads it after disconnecting. If Disconnect destroyed the
    // closure at once, the push_back would read freed memory.
    once = hook.AddListener([&once, &order, line = std::string("the listener that leaves")] {
        once.Disconnect();
        order.push_back(line);
    });
    Connection stays = hook.AddListener([&order] { order.push_back("the listener that stays"); });
    hook.Invoke();
    hook.Invoke();
    EXPECT_THAT(order, ElementsAre("the listener that leaves", "the listener that stays", "the listener that stays"));
    EXPECT_EQ(hook.ListenerCount(), 1);
}

TEST_F(EventHookTest, ACallWhoseTargetIsGoneIsSkipped) {
    GameObject& switches = Instantiate(*Resources::Load("Switches"));
    GameObject& panel = switches.transform().Find("Panel")->gameObject();
    const Ref<GameObject> lamp = &switches.transform().Find("Lamp")->gameObject();
    Destroy(panel);
    // Lets a frame pass between the destroy and the firing, so the panel is gone when its calls
    // come up.
    Step();
    LogCapture capture;
    switches.GetComponent<Gauge>()->onDone.Invoke();
    // Five of the six calls target the panel, and each one logs its own line. The lamp's call
    // comes after them and still has to run.
    EXPECT_EQ(capture.Count("hook: the target of "), 5);
    EXPECT_FALSE(lamp->activeSelf());
}

TEST_F(EventHookTest, ArgumentsMustMatchTheMethod) {
    struct Case {
        const char* call;
        const char* line;
    };
    // The reported position is as narrow as the mistake allows: the argument itself when its value
    // has the wrong type, the whole call when an argument is missing or not wanted, and the type
    // or target entry when the lookup fails there.
    const Case cases[] = {
        {R"({"target": ".", "type": "Gauge", "method": "SetCount", "arg": "many"})",
         "content: Calls.json at /components/0/onDone/0/arg: expected an integer"},
        {R"({"target": ".", "type": "Gauge", "method": "SetCount"})",
         "content: Calls.json at /components/0/onDone/0: SetCount takes an argument of type int"},
        {R"({"target": ".", "type": "Gauge", "method": "Ring", "arg": 1})",
         "content: Calls.json at /components/0/onDone/0: Ring takes no argument"},
        {R"({"target": ".", "method": "SetActive", "arg": "yes"})",
         "content: Calls.json at /components/0/onDone/0/arg: expected true or false"},
        {R"({"target": ".", "type": "Sampler", "method": "Ring"})",
         "content: Calls.json at /components/0/onDone/0/type: \"Calls\" has no Sampler"},
        {R"({"target": "Nowhere", "method": "SetActive", "arg": true})",
         "content: Calls.json at /components/0/onDone/0/target: no object at path \"Nowhere\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        // Every case reuses the path "Calls", so without clearing the cache the second case would
        // get the first case's template back.
        Resources::Clear();
        Write("Calls.json", std::string(R"({"name": "Calls", "components": [{"type": "Gauge", "onDone": [)") + c.call +
                                R"(, {"target": ".", "type": "Gauge", "method": "Ring"}]}]})");
        LogCapture capture;
        GameObject* calls = Resources::Load("Calls");
        ASSERT_NE(calls, nullptr);
        EXPECT_THAT(capture.Lines(), ElementsAre(c.line));
        const EventHook& hook = calls->GetComponent<Gauge>()->onDone;
        ASSERT_EQ(hook.calls.size(), 1u);  // the good call after the bad one
        // Fires on the loaded template directly, without making a copy: "." resolves to the
        // template itself, whose own Gauge records the Ring.
        hook.Invoke();
        EXPECT_THAT(calls->GetComponent<Gauge>()->calls, ElementsAre("Ring"));
    }
}

}  // namespace
}  // namespace dd
