// SimpleTrigger: the tag and layer filter (defaults that react to nothing, layer 31 that never passes), and a
// trigger pad in the physics world reporting a body tagged on its root, as vehicles are, in and out.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <vector>

#include "missions/MissionWorld.h"
#include "missions/SimpleTrigger.h"
#include "platform/engine/physics/BoxCollider.h"

namespace dd {
namespace {

using SimpleTriggerTest = MissionWorldTest;

// The filter is called directly as a static function, so no trigger component or physics step
// takes part. A layer passes when its own bit is set in the mask, with layer 31 as the exception.
TEST_F(SimpleTriggerTest, TheLayerTestReadsTheMaskAsASigned32BitNumber) {
    struct Case {
        int layer;
        int mask;
        bool passes;
    };
    // Layer 0 needs bit 0, so mask 1 passes it and mask 2, which is bit 1, does not. Layer 30
    // passes under -1, so a negative mask is not refused as such; layer 31 fails even under
    // INT_MIN, whose single set bit is bit 31.
    const Case cases[] = {{0, 1, true},    {0, 2, false},        {8, 1 << 8, true},
                          {8, 0, false},   {30, -1, true},       {30, 1 << 30, true},
                          {31, -1, false}, {31, INT_MIN, false}, {5, 0x7fffffff, true}};
    Open("");
    GameObject& object = GameObject::Create("Subject");
    for (const Case& c : cases) {
        SCOPED_TRACE("layer " + std::to_string(c.layer) + ", mask " + std::to_string(c.mask));
        object.layer = c.layer;
        EXPECT_EQ(SimpleTrigger::IsInLayerMask(object, c.mask), c.passes);
    }
}

TEST_F(SimpleTriggerTest, OnlyAnAcceptedTagOnAnAcceptedLayerRunsTheHooks) {
    struct Case {
        const char* name;
        // An empty optional leaves the component's own value untouched, which is how a row tests
        // the defaults.
        std::optional<std::vector<std::string>> tags;  // none: the defaults
        std::optional<int> mask;
        const char* tag;
        int layer;
        bool reacts;
    };
    // The first two rows share the default tags and the tag Player, and the second reacts, so it
    // is the default mask that keeps the first silent.
    const Case cases[] = {
        {"the defaults react to nothing", std::nullopt, std::nullopt, "Player", 0, false},
        {"default tags on an accepted layer", std::nullopt, 1 << 8, "Player", 8, true},
        {"untagged", std::nullopt, 1 << 8, "Untagged", 8, false},
        {"tags are case-sensitive", std::nullopt, 1 << 8, "player", 8, false},
        {"another layer", std::nullopt, 1 << 8, "Player", 9, false},
        {"any listed tag", std::vector<std::string>{"Trailer", "Player"}, 1, "Trailer", 0, true},
        {"an unlisted tag", std::vector<std::string>{"Trailer"}, 1, "Player", 0, false},
        {"layer 31 never passes", std::nullopt, -1, "Player", 31, false},
    };
    Open("");
    GameObject& other = GameObject::Create("Other");
    Collider& collider = other.AddComponent<BoxCollider>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a fresh trigger, so tags or a mask set by one row cannot pass for defaults
        // in the next.
        SimpleTrigger& trigger = GameObject::Create(c.name).AddComponent<SimpleTrigger>();
        if (c.tags) trigger.tagsToDetect = *c.tags;
        if (c.mask) trigger.layerToDetect = *c.mask;
        int enters = 0, exits = 0;
        // The listeners hold references to this pass's counters, so the trigger must not fire
        // after the pass ends.
        trigger.onTriggerEnter.AddListener([&] { ++enters; });
        trigger.onTriggerExit.AddListener([&] { ++exits; });
        other.tag = c.tag;
        other.layer = c.layer;
        trigger.OnTriggerEnter(collider);
        trigger.OnTriggerExit(collider);
        EXPECT_EQ(enters, c.reacts ? 1 : 0);
        EXPECT_EQ(exits, c.reacts ? 1 : 0);
    }
}

// The body's object is what is tested: the car's root carries the tag, the crate's collider does but its root not.
TEST_F(SimpleTriggerTest, APadReportsABodyTaggedOnItsRootInAndOutAndIgnoresOthers) {
    // The ground's top is at y 0 and the pad fills y 0 to 2. Both bodies start at y 4, above it,
    // and 1.5 m either side of its centre, so both drop into it.
    Open(R"(,
      {"name": "Entered", "components": [{"type": "Probe"}]},
      {"name": "Left", "components": [{"type": "Probe"}]},
      {"name": "Pad", "position": [0, 1, 0], "components": [
        {"type": "BoxCollider", "isTrigger": true, "size": [6, 2, 6]},
        {"type": "SimpleTrigger", "layerToDetect": 1,
         "onTriggerEnter": [{"target": "/Entered", "type": "Probe", "method": "Reward"}],
         "onTriggerExit": [{"target": "/Left", "type": "Probe", "method": "Reward"}]}]},
      {"name": "Car", "tag": "Player", "position": [-1.5, 4, 0], "components": [{"type": "Rigidbody"}],
       "children": [{"name": "Body", "components": [{"type": "BoxCollider"}]}]},
      {"name": "Crate", "position": [1.5, 4, 0], "components": [{"type": "Rigidbody"}],
       "children": [{"name": "Lid", "tag": "Player", "components": [{"type": "BoxCollider"}]}]})");
    RunFor(0.3);
    EXPECT_EQ(Calls("/Entered"), 0) << "still falling";
    RunFor(2.0);
    EXPECT_LT(Object("/Car").transform().position().y, 1.0f) << "resting on the ground, inside the pad";
    // Both bodies are in the pad by now, so a count of one also shows that the crate was passed
    // over.
    EXPECT_EQ(Calls("/Entered"), 1);
    EXPECT_EQ(Calls("/Left"), 0);
    // Deactivating the car reports the exit at once: no frame runs before the check.
    Object("/Car").SetActive(false);
    EXPECT_EQ(Calls("/Left"), 1) << "the car was the one inside";
    Object("/Crate").SetActive(false);
    // The extra half second gives a late report from the crate time to show up.
    RunFor(0.5);
    EXPECT_EQ(Calls("/Left"), 1);
    EXPECT_EQ(Calls("/Entered"), 1);
}

}  // namespace
}  // namespace dd
