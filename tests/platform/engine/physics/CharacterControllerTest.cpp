// CharacterController: walking on the floor and being grounded, stopping at and sliding along walls,
// climbing steps no higher than stepOffset, falling off an edge, and doing nothing while switched off.
#include "platform/engine/physics/CharacterController.h"

#include <gtest/gtest.h>

#include "platform/engine/physics/PhysicsScene.h"

namespace dd {
namespace {

// A walker with its feet at its origin on a floor whose top is y = 0 (x from -20 to 20).
struct Walk {
    PhysicsScene scene;
    GameObject& floor = scene.Box("Floor", glm::vec3(0, -0.5f, 0), glm::vec3(40, 1, 40));
    GameObject& walker = scene.Object("Walker", glm::vec3(0));
    CharacterController& controller = walker.AddComponent<CharacterController>();
    float fallSpeed = 0.0f;

    Walk() {
        controller.center = glm::vec3(0, 1, 0);
        controller.radius = 0.4f;
    }

    // One frame of walking at `speed` m/s along `direction` with gravity, as game code does it.
    int Stride(const glm::vec3& direction, float speed, float dt = 0.02f) {
        fallSpeed = controller.isGrounded() ? 1.0f : fallSpeed + 9.81f * dt;
        const glm::vec3 flat = glm::length(direction) > 0 ? glm::normalize(direction) * speed : glm::vec3(0);
        const int flags = controller.Move(glm::vec3(flat.x, -fallSpeed, flat.z) * dt);
        scene.Run(dt);
        return flags;
    }
    glm::vec3 At() const { return walker.transform().position(); }
};

TEST(CharacterControllerTest, WalksToAPointOnTheFloorAndIsGrounded) {
    Walk w;
    w.walker.transform().SetLocalPosition(glm::vec3(0, 0.5f, 0));  // dropped in from just above the floor
    const glm::vec3 target(5, 0, 3);
    int frames = 0;
    while (glm::length(glm::vec3(target.x - w.At().x, 0, target.z - w.At().z)) > 0.1f && frames++ < 500)
        w.Stride(target - w.At(), 3.0f);
    EXPECT_LT(frames, 150);  // 5.8 m at 3 m/s: about 100 frames
    EXPECT_TRUE(w.controller.isGrounded());
    EXPECT_GE(w.At().y, 0.0f);
    EXPECT_LT(w.At().y, 0.05f);  // resting on the floor, not in it and not hovering
    EXPECT_EQ(w.Stride(glm::vec3(0), 0.0f) & CharacterController::Below, CharacterController::Below);
}

TEST(CharacterControllerTest, StopsAtWallsAndSlidesAlongThem) {
    // A wall whose near face is at x = 3.
    struct Case {
        const char* what;
        glm::vec3 direction;
        float expectedZ;  // after 2 s at 3 m/s
    };
    for (const Case& c :
         {Case{"straight at it", {1, 0, 0}, 0.0f}, Case{"at 45 degrees", {1, 0, 1}, 3.0f * 2.0f * 0.7071f}}) {
        SCOPED_TRACE(c.what);
        Walk w;
        w.scene.Box("Wall", glm::vec3(3.5f, 1.5f, 0), glm::vec3(1, 3, 40));
        int flags = 0;
        for (int i = 0; i < 100; ++i) flags |= w.Stride(c.direction, 3.0f);
        EXPECT_NEAR(w.At().x, 3.0f - 0.4f, 0.05f) << "the capsule's side rests at the wall";
        EXPECT_NEAR(w.At().z, c.expectedZ, 0.3f);
        EXPECT_TRUE(flags & CharacterController::Sides);
        EXPECT_TRUE(w.controller.isGrounded());
    }
}

TEST(CharacterControllerTest, ClimbsStepsNoHigherThanItsStepOffset) {
    struct Case {
        float ledge;
        bool climbs;
    };
    for (const Case& c : {Case{0.2f, true}, Case{0.5f, false}}) {
        SCOPED_TRACE(c.ledge);
        Walk w;
        w.scene.Box("Ledge", glm::vec3(5, c.ledge / 2, 0), glm::vec3(4, c.ledge, 4));
        for (int i = 0; i < 100; ++i) w.Stride(glm::vec3(1, 0, 0), 3.0f);
        if (c.climbs) {
            EXPECT_GT(w.At().x, 4.0f);
            EXPECT_NEAR(w.At().y, c.ledge, 0.05f);
        } else {
            EXPECT_NEAR(w.At().x, 3.0f - 0.4f, 0.05f);
            EXPECT_NEAR(w.At().y, 0.0f, 0.05f);
        }
        EXPECT_TRUE(w.controller.isGrounded());
    }
}

TEST(CharacterControllerTest, FallsWhenWalkingOffAnEdge) {
    Walk w;
    w.walker.transform().SetLocalPosition(glm::vec3(18, 0, 0));
    for (int i = 0; i < 25; ++i) w.Stride(glm::vec3(1, 0, 0), 3.0f);  // 0.5 s: 1.5 m, still on the floor
    EXPECT_TRUE(w.controller.isGrounded());
    EXPECT_NEAR(w.At().y, 0.0f, 0.05f);
    for (int i = 0; i < 50; ++i) w.Stride(glm::vec3(1, 0, 0), 3.0f);  // over the edge at x = 20.4
    EXPECT_FALSE(w.controller.isGrounded());
    EXPECT_LT(w.At().y, -1.0f);
    EXPECT_GT(w.At().x, 21.0f) << "it keeps its speed while it falls";
}

TEST(CharacterControllerTest, DoesNothingWhileSwitchedOff) {
    Walk w;
    w.Stride(glm::vec3(0), 0.0f);
    w.controller.SetEnabled(false);
    const glm::vec3 before = w.At();
    EXPECT_EQ(w.controller.Move(glm::vec3(1, 0, 0)), CharacterController::None);
    EXPECT_EQ(w.At(), before);
    // And it is out of the world: a body dropped on it falls through to the floor.
    Rigidbody& crate = w.scene.Body("Crate", before + glm::vec3(0, 3, 0), glm::vec3(0.5f));
    w.scene.Run(2.0f);
    EXPECT_NEAR(crate.transform().position().y, 0.25f, 0.03f);
}

}  // namespace
}  // namespace dd
