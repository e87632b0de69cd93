// Rigidbody: shapes rest on the ground at their true size, the gravity and kinematic switches, forces
// and impulses, compound bodies of child colliders, and transforms moved by game code.
#include "platform/engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include "platform/engine/physics/CapsuleCollider.h"
#include "platform/engine/physics/PhysicsScene.h"
#include "platform/engine/physics/SphereCollider.h"

namespace dd {
namespace {

enum class Shape { Box, Sphere, Capsule };

struct RestCase {
    const char* name;
    Shape shape;
    glm::vec3 size;  // box size, or (radius, height, -) for spheres and capsules
    glm::vec3 scale;
    glm::vec3 center;
    float restHeight;  // of the object's origin above the ground
};

void PrintTo(const RestCase& c, std::ostream* out) { *out << c.name; }

class RigidbodyRest : public testing::TestWithParam<RestCase> {};

TEST_P(RigidbodyRest, ComesToRestOnTheGroundAtItsSize) {
    const RestCase& c = GetParam();
    PhysicsScene scene;
    scene.Ground();
    GameObject& object = scene.Object("Falling", glm::vec3(0.0f, 3.0f, 0.0f));
    object.transform().SetLocalScale(c.scale);
    Collider* collider = nullptr;
    if (c.shape == Shape::Box) {
        auto& box = object.AddComponent<BoxCollider>();
        box.size = c.size;
        collider = &box;
    } else if (c.shape == Shape::Sphere) {
        auto& sphere = object.AddComponent<SphereCollider>();
        sphere.radius = c.size.x;
        collider = &sphere;
    } else {
        auto& capsule = object.AddComponent<CapsuleCollider>();
        capsule.radius = c.size.x;
        capsule.height = c.size.y;
        collider = &capsule;
    }
    collider->center = c.center;
    auto& body = object.AddComponent<Rigidbody>();

    scene.Run(3.0f);
    EXPECT_NEAR(object.transform().position().y, c.restHeight, 0.03f);
    EXPECT_LT(glm::length(body.velocity()), 0.05f);
    EXPECT_EQ(collider->attachedRigidbody(), &body);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, RigidbodyRest,
    testing::Values(RestCase{"TallBox", Shape::Box, {1, 2, 1}, {1, 1, 1}, {0, 0, 0}, 1.0f},
                    RestCase{"ScaledBox", Shape::Box, {1, 1, 1}, {2, 2, 2}, {0, 0, 0}, 1.0f},
                    RestCase{"BoxAboveItsOrigin", Shape::Box, {1, 1, 1}, {1, 1, 1}, {0, 0.5f, 0}, 0.0f},
                    RestCase{"Sphere", Shape::Sphere, {0.5f, 0, 0}, {1, 1, 1}, {0, 0, 0}, 0.5f},
                    RestCase{"Capsule", Shape::Capsule, {0.3f, 2.0f, 0}, {1, 1, 1}, {0, 0, 0}, 1.0f}));

TEST(RigidbodyTest, GravityAndKinematicSwitches) {
    struct Case {
        bool useGravity, kinematic;
        float expectedY;  // after 1 s, from y = 10
    };
    for (const Case& c :
         {Case{true, false, 10.0f - 0.5f * 9.81f}, Case{false, false, 10.0f}, Case{true, true, 10.0f}}) {
        SCOPED_TRACE(testing::Message() << "gravity " << c.useGravity << ", kinematic " << c.kinematic);
        PhysicsScene scene;
        Rigidbody& body = scene.Body("Body", glm::vec3(0, 10, 0), glm::vec3(1));
        body.SetUseGravity(c.useGravity);
        body.SetKinematic(c.kinematic);
        scene.Run(1.0f);
        EXPECT_NEAR(body.transform().position().y, c.expectedY, 0.1f);
    }

    // Switched at run time: a falling body made kinematic stops where it is, and falls again when released.
    PhysicsScene scene;
    Rigidbody& body = scene.Body("Body", glm::vec3(0, 10, 0), glm::vec3(1));
    scene.Run(0.5f);
    body.SetKinematic(true);
    const float held = body.transform().position().y;
    scene.Run(0.5f);
    EXPECT_FLOAT_EQ(body.transform().position().y, held);
    body.SetKinematic(false);
    scene.Run(0.5f);
    EXPECT_LT(body.transform().position().y, held - 0.5f);
}

// Pushes its body with a constant force every physics step.
class Pusher : public Behaviour {
public:
    glm::vec3 force{0.0f};
    void FixedUpdate() override { GetComponent<Rigidbody>()->AddForce(force); }
};

TEST(RigidbodyTest, ForcesAndImpulsesChangeTheMotion) {
    PhysicsScene scene;
    Rigidbody& pushed = scene.Body("Pushed", glm::vec3(0, 5, 0), glm::vec3(1), 2.0f);
    pushed.SetUseGravity(false);
    pushed.gameObject().AddComponent<Pusher>().force = glm::vec3(4, 0, 0);  // 2 m/s² on 2 kg
    scene.Run(1.0f);
    EXPECT_NEAR(pushed.velocity().x, 2.0f, 0.05f);
    EXPECT_NEAR(pushed.transform().position().x, 1.0f, 0.05f);

    Rigidbody& struck = scene.Body("Struck", glm::vec3(10, 5, 0), glm::vec3(1), 4.0f);
    struck.SetUseGravity(false);
    struck.AddImpulse(glm::vec3(0, 0, 8));
    EXPECT_NEAR(struck.velocity().z, 2.0f, 1e-4f);

    // Off the centre an impulse also spins: +x at a point above the centre turns about -z.
    Rigidbody& spun = scene.Body("Spun", glm::vec3(20, 5, 0), glm::vec3(1), 1.0f);
    spun.SetUseGravity(false);
    spun.AddImpulseAtPosition(glm::vec3(1, 0, 0), glm::vec3(20, 5.5f, 0));
    EXPECT_NEAR(spun.velocity().x, 1.0f, 1e-4f);
    EXPECT_LT(spun.angularVelocity().z, -1.0f);
    EXPECT_NEAR(spun.angularVelocity().x, 0.0f, 1e-4f);
}

// A paused simulation holds a pushed, moving body where it is, pushes stop reaching it, and released it goes on
// with the velocity it had.
TEST(RigidbodyTest, APausedSimulationHoldsABodyThatGoesOnAsItWasWhenReleased) {
    PhysicsScene scene;
    Rigidbody& body = scene.Body("Body", glm::vec3(0, 5, 0), glm::vec3(1), 2.0f);
    body.SetUseGravity(false);
    body.gameObject().AddComponent<Pusher>().force = glm::vec3(4, 0, 0);
    scene.Run(0.5f);
    const glm::vec3 held = body.transform().position(), velocity = body.velocity();
    scene.world.SetSimulationPaused(true);
    scene.Run(1.0f);
    EXPECT_EQ(body.transform().position(), held);
    EXPECT_EQ(body.velocity(), velocity);
    scene.world.SetSimulationPaused(false);
    scene.Run(0.02f);
    EXPECT_NEAR(body.velocity().x, velocity.x + 0.04f, 1e-3f);  // one step of 2 m/s² more, no pushes saved up
    EXPECT_NEAR(body.transform().position().x, held.x + body.velocity().x * 0.02f, 1e-3f);
}

TEST(RigidbodyTest, ChildCollidersFormOneBody) {
    // A hammer: a long handle upright with a wide head on top; it lands and rests on the handle's end
    // or, once the handle is switched off, on the head.
    PhysicsScene scene;
    scene.Ground();
    GameObject& hammer = scene.Object("Hammer", glm::vec3(0, 2, 0));
    GameObject& handle =
        scene.Box("Handle", glm::vec3(0, 0, 0), glm::vec3(0.2f, 2.0f, 0.2f), false, &hammer.transform());
    scene.Box("Head", glm::vec3(0, 1.2f, 0), glm::vec3(1.5f, 0.4f, 1.5f), false, &hammer.transform());
    auto& body = hammer.AddComponent<Rigidbody>();
    body.SetMass(3.0f);
    body.SetCenterOfMass(glm::vec3(0, 1.0f, 0));  // near the head, yet balanced on the axis
    scene.Run(0.1f);
    EXPECT_EQ(handle.GetComponent<Collider>()->attachedRigidbody(), &body);
    // Nothing in Bullet but the body itself: the parts have no objects of their own.
    EXPECT_EQ(scene.physics.bullet().getNumCollisionObjects(), 2);

    scene.Run(3.0f);
    EXPECT_NEAR(hammer.transform().position().y, 1.0f, 0.05f);  // handle end on the ground

    handle.GetComponent<Collider>()->SetEnabled(false);
    scene.Run(3.0f);
    EXPECT_NEAR(hammer.transform().position().y, -1.0f, 0.05f);  // the head's bottom, 1 m above the origin
}

TEST(RigidbodyTest, LayersSetApartPassThroughEachOther) {
    PhysicsScene scene;
    scene.physics.SetLayerCollision(0, 9, false);
    scene.Ground();
    Rigidbody& ghostly = scene.Body("Ghostly", glm::vec3(0, 2, 0), glm::vec3(1));
    ghostly.gameObject().layer = 9;
    Rigidbody& solid = scene.Body("Solid", glm::vec3(3, 2, 0), glm::vec3(1));
    solid.gameObject().layer = 8;
    scene.Run(1.5f);
    EXPECT_LT(ghostly.transform().position().y, -2.0f);
    EXPECT_NEAR(solid.transform().position().y, 0.5f, 0.02f);
    EXPECT_FALSE(scene.physics.LayersCollide(9, 0));
    EXPECT_TRUE(scene.physics.LayersCollide(9, 8));
}

TEST(RigidbodyTest, MovingTheTransformMovesTheBody) {
    PhysicsScene scene;
    scene.Ground();
    Rigidbody& body = scene.Body("Crate", glm::vec3(0, 0.5f, 0), glm::vec3(1));
    scene.Run(1.0f);
    body.transform().SetPosition(glm::vec3(5, 0.5f, 5));
    scene.Run(1.0f);
    EXPECT_NEAR(body.transform().position().x, 5.0f, 0.01f);
    EXPECT_NEAR(body.transform().position().z, 5.0f, 0.01f);
    EXPECT_NEAR(body.transform().position().y, 0.5f, 0.02f);

    // A kinematic body goes where its transform goes and shoves a dynamic one out of the way.
    Rigidbody& pusher = scene.Body("Pusher", glm::vec3(0, 0.6f, 5), glm::vec3(1, 1.2f, 3));
    pusher.SetKinematic(true);
    for (int i = 0; i < 100; ++i) {
        pusher.transform().SetLocalPosition(pusher.transform().localPosition() +
                                            glm::vec3(0.05f, 0, 0));  // 2.5 m/s towards the crate
        scene.Run(0.02f);
    }
    EXPECT_NEAR(pusher.transform().position().x, 5.0f, 1e-3f);
    EXPECT_GT(body.transform().position().x, 5.9f);  // pushed ahead of the pusher's front at 5.5
}

}  // namespace
}  // namespace dd
