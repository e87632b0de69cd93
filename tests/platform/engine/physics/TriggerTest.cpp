// Triggers: enter and exit once per pair to both objects, exits when a side is switched off or
// destroyed, touching decided by contact (not by bounding boxes), and who a trigger does not see.
#include <cmath>

#include <gtest/gtest.h>

#include "platform/engine/physics/CapsuleCollider.h"
#include "platform/engine/physics/CharacterController.h"
#include "platform/engine/physics/PhysicsScene.h"
#include "platform/engine/physics/SphereCollider.h"

namespace dd {
namespace {

using Events = std::vector<std::string>;

// A gate trigger at the origin and a ball body gliding through it along +z without gravity.
struct Gate {
    PhysicsScene scene;
    GameObject& gate = scene.Box("Gate", glm::vec3(0), glm::vec3(2), true);
    ContactLog& gateLog = gate.AddComponent<ContactLog>();
    Rigidbody& ball = scene.Body("Ball", glm::vec3(0, 0, -4), glm::vec3(0.5f));
    ContactLog& ballLog = ball.gameObject().AddComponent<ContactLog>();

    Gate() { ball.SetUseGravity(false); }
};

TEST(TriggerTest, ABodyPassingThroughEntersAndExitsOnceOnBothSides) {
    Gate g;
    g.ball.SetVelocity(glm::vec3(0, 0, 4));
    g.scene.Run(0.5f);  // 2 m: the ball's front is still short of the gate's face at z = -1
    EXPECT_TRUE(g.gateLog.events.empty());
    g.scene.Run(0.5f);
    EXPECT_EQ(g.gateLog.events, Events{"enter Ball"});
    EXPECT_EQ(g.ballLog.events, Events{"enter Gate"});
    EXPECT_TRUE(g.scene.physics.IsTouching(*g.gate.GetComponent<Collider>(), *g.ball.GetComponent<Collider>()));
    g.scene.Run(2.0f);
    EXPECT_EQ(g.gateLog.events, (Events{"enter Ball", "exit Ball"}));
    EXPECT_EQ(g.ballLog.events, (Events{"enter Gate", "exit Gate"}));
    EXPECT_EQ(g.scene.physics.triggerPairCount(), 0);
}

TEST(TriggerTest, SwitchingOffOrDestroyingASideInsideRaisesItsExit) {
    enum class Action { DeactivateGate, DeactivateBall, DisableGateCollider, DestroyBall, DisableBallBody };
    struct Case {
        Action action;
        int framesUntilExit;  // switching off ends the pair at once; destruction waits for the end of the frame
    };
    for (const Case& c : {Case{Action::DeactivateGate, 0}, Case{Action::DeactivateBall, 0},
                          Case{Action::DisableGateCollider, 0}, Case{Action::DestroyBall, 1},
                          // The body goes at once; its collider stays, as static geometry that triggers do not see.
                          Case{Action::DisableBallBody, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.action));
        Gate g;
        g.ball.transform().SetLocalPosition(glm::vec3(0));
        g.scene.Run(0.1f);
        ASSERT_EQ(g.gateLog.events, Events{"enter Ball"});

        switch (c.action) {
            case Action::DeactivateGate:
                g.gate.SetActive(false);
                break;
            case Action::DeactivateBall:
                g.ball.gameObject().SetActive(false);
                break;
            case Action::DisableGateCollider:
                g.gate.GetComponent<Collider>()->SetEnabled(false);
                break;
            case Action::DestroyBall:
                Destroy(g.ball.gameObject());
                break;
            case Action::DisableBallBody:
                g.ball.SetEnabled(false);
                break;
        }
        const Events expected{"enter Ball", "exit Ball"};
        if (c.framesUntilExit > 0) {
            EXPECT_EQ(g.gateLog.events, Events{"enter Ball"});
            g.scene.Run(0.02f);
        }
        EXPECT_EQ(g.gateLog.events, expected);
        if (c.action != Action::DestroyBall) {
            EXPECT_EQ(g.ballLog.events, (Events{"enter Gate", "exit Gate"}));
        }
        g.scene.Run(0.5f);
        EXPECT_EQ(g.gateLog.events, expected) << "nothing more after the exit";
    }
}

// Enough pairs at once that the step sorts them by the bytes of their keys, with serials past one byte.
TEST(TriggerTest, ManyPairsFormingInOneStepEnterInTheOrderTheirSidesWereMade) {
    PhysicsScene scene;
    GameObject& zone = scene.Box("Zone", glm::vec3(0), glm::vec3(300, 10, 300), true);
    ContactLog& zoneLog = zone.AddComponent<ContactLog>();
    Events expected;
    for (int i = 0; i < 400; ++i) {
        // Made in an order that has nothing to do with where they stand.
        const int spot = (i * 37) % 400;
        const std::string name = "Crate" + std::to_string(i);
        scene.Body(name, glm::vec3(-140.0f + 14.0f * (spot % 20), 0, -140.0f + 14.0f * (spot / 20)), glm::vec3(1))
            .SetKinematic(true);
        expected.push_back("enter " + name);
    }
    scene.Run(scene.kStep);
    EXPECT_EQ(zoneLog.events, expected);
    EXPECT_EQ(scene.physics.triggerPairCount(), 400);
}

TEST(TriggerTest, OnlyTouchingEnters) {
    // Near misses: a small ball off the diagonal of a ball trigger, their bounding boxes overlapping but the
    // shapes 0.1 m apart; and a pole a centimetre off a box trigger's vertical edge, which Bullet already
    // keeps as a contact point at positive distance.
    PhysicsScene scene;
    GameObject& zone = scene.Object("Zone", glm::vec3(0));
    auto& sphere = zone.AddComponent<SphereCollider>();
    sphere.radius = 1.0f;
    sphere.isTrigger = true;
    auto& zoneLog = zone.AddComponent<ContactLog>();
    GameObject& pebble = scene.Object("Pebble", glm::vec3(0.85f, 0.85f, 0));
    pebble.AddComponent<SphereCollider>().radius = 0.1f;
    pebble.AddComponent<Rigidbody>().SetKinematic(true);

    GameObject& box = scene.Box("Box", glm::vec3(10, 0, 0), glm::vec3(2), true);
    auto& boxLog = box.AddComponent<ContactLog>();
    const float offEdge = 0.31f / std::sqrt(2.0f);  // the pole's axis 0.31 m from the edge at x = 11, z = 1
    GameObject& pole = scene.Object("Pole", glm::vec3(11 + offEdge, 0, 1 + offEdge));
    auto& capsule = pole.AddComponent<CapsuleCollider>();
    capsule.radius = 0.3f;
    capsule.height = 3.0f;
    pole.AddComponent<Rigidbody>().SetKinematic(true);

    scene.Run(0.2f);
    EXPECT_TRUE(zoneLog.events.empty());
    EXPECT_TRUE(boxLog.events.empty());
    pebble.transform().SetLocalPosition(glm::vec3(0.6f, 0.6f, 0));
    pole.transform().SetLocalPosition(glm::vec3(11.1f, 0, 1.1f));
    scene.Run(0.04f);
    EXPECT_EQ(zoneLog.events, Events{"enter Pebble"});
    EXPECT_EQ(boxLog.events, Events{"enter Pole"});
}

TEST(TriggerTest, TriggersSeeBodiesCharactersAndTriggersButNotStaticGeometry) {
    struct Case {
        const char* name;
        bool expectEvents;
    };
    for (const Case& c :
         {Case{"Static", false}, Case{"Character", true}, Case{"Trigger", true}, Case{"KinematicBody", true}}) {
        SCOPED_TRACE(c.name);
        PhysicsScene scene;
        GameObject& zone = scene.Box("Zone", glm::vec3(0), glm::vec3(4), true);
        auto& log = zone.AddComponent<ContactLog>();
        GameObject& other = scene.Object(c.name, glm::vec3(0.5f, 0, 0));
        const std::string name = c.name;
        if (name == "Character") {
            other.AddComponent<CharacterController>().height = 1.5f;
        } else {
            auto& box = other.AddComponent<BoxCollider>();
            box.isTrigger = name == "Trigger";
            if (name == "KinematicBody") other.AddComponent<Rigidbody>().SetKinematic(true);
        }
        scene.Run(0.1f);
        EXPECT_EQ(log.events, c.expectEvents ? Events{"enter " + name} : Events{});
    }
}

TEST(TriggerTest, ABodyOfSeveralCollidersIsOneSideNamedByItsFirstPartIn) {
    // A two-part cart glides through the gate: the gate hears the cart once, by the front part, until the
    // back part has left too; the cart's root and the front part's object hear the gate.
    PhysicsScene scene;
    GameObject& gate = scene.Box("Gate", glm::vec3(0, 0, 0), glm::vec3(4, 4, 0.5f), true);
    auto& gateLog = gate.AddComponent<ContactLog>();
    GameObject& cart = scene.Object("Cart", glm::vec3(0, 0, -5));
    auto& cartLog = cart.AddComponent<ContactLog>();
    GameObject& front = scene.Box("Front", glm::vec3(0, 0, 0.6f), glm::vec3(1), false, &cart.transform());
    auto& frontLog = front.AddComponent<ContactLog>();
    GameObject& back = scene.Box("Back", glm::vec3(0, 0, -0.6f), glm::vec3(1), false, &cart.transform());
    auto& backLog = back.AddComponent<ContactLog>();
    auto& body = cart.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    body.SetVelocity(glm::vec3(0, 0, 5));

    scene.Run(0.8f);  // the front part's face has reached z = 0.1, the back part's is at -1.1
    EXPECT_EQ(gateLog.events, Events{"enter Front"});
    EXPECT_TRUE(scene.physics.IsTouching(*gate.GetComponent<Collider>(), *back.GetComponent<Collider>()));
    scene.Run(0.4f);  // the front part is through, the back part is in the gate
    EXPECT_EQ(gateLog.events, Events{"enter Front"});
    scene.Run(0.8f);
    EXPECT_EQ(gateLog.events, (Events{"enter Front", "exit Front"}));
    EXPECT_EQ(cartLog.events, (Events{"enter Gate", "exit Gate"}));
    EXPECT_EQ(frontLog.events, (Events{"enter Gate", "exit Gate"}));
    EXPECT_TRUE(backLog.events.empty());
}

}  // namespace
}  // namespace dd
