// Ray casts: the nearest collider along the ray with point, normal and distance; triggers only on
// request; layer masks; the struck part of a compound body; ignored bodies; removed colliders.
#include <gtest/gtest.h>

#include "platform/engine/physics/PhysicsScene.h"
#include "platform/engine/physics/RaycastHit.h"

namespace dd {
namespace {

// Along +z from the origin at y = 1: a trigger pad at z = 3, a wall on layer 8 at z = 6, a two-part cart
// at z = 10 (parts at z = 9.5 and 10.5) and a post at z = 14.
struct Range {
    PhysicsScene scene;
    GameObject& pad = scene.Box("Pad", glm::vec3(0, 1, 3), glm::vec3(2, 2, 1), true);
    GameObject& wall = scene.Box("Wall", glm::vec3(0, 1, 6), glm::vec3(2, 2, 1));
    GameObject& cart = scene.Object("Cart", glm::vec3(0, 1, 10));
    GameObject& post = scene.Box("Post", glm::vec3(0, 1, 14), glm::vec3(1, 2, 1));
    Rigidbody* cartBody = nullptr;

    Range() {
        wall.layer = 8;
        scene.Box("Near", glm::vec3(0, 0, -0.5f), glm::vec3(1), false, &cart.transform());
        scene.Box("Far", glm::vec3(0, 0, 0.5f), glm::vec3(1), false, &cart.transform());
        cartBody = &cart.AddComponent<Rigidbody>();
        cartBody->SetKinematic(true);
    }
};

TEST(RaycastTest, FindsTheNearestColliderThatTheQueryAccepts) {
    struct Case {
        const char* what;
        glm::vec3 direction;
        float maxDistance;
        uint32_t layers;
        bool triggers;
        bool ignoreCart;
        const char* expected;  // null for a miss
        float distance;
    };
    const uint32_t all = PhysicsWorld::kAllLayers, notWall = ~(1u << 8);
    const glm::vec3 ahead(0, 0, 1);
    for (const Case& c : {
             Case{"solid first, trigger skipped", ahead, 100, all, false, false, "Wall", 5.5f},
             Case{"trigger on request", ahead, 100, all, true, false, "Pad", 2.5f},
             Case{"wall's layer masked", ahead, 100, notWall, false, false, "Near", 9.0f},
             Case{"cart ignored", ahead, 100, notWall, false, true, "Post", 13.5f},
             Case{"too short", ahead, 5.0f, all, false, false, nullptr, 0},
             Case{"direction need not be unit", ahead * 3.0f, 100, all, false, false, "Wall", 5.5f},
             Case{"away from everything", -ahead, 100, all, true, false, nullptr, 0},
         }) {
        SCOPED_TRACE(c.what);
        Range r;
        RaycastHit hit;
        const bool found = r.scene.physics.Raycast(glm::vec3(0, 1, 0), c.direction, c.maxDistance, hit, c.layers,
                                                   c.triggers, c.ignoreCart ? r.cartBody : nullptr);
        ASSERT_EQ(found, c.expected != nullptr);
        if (!found) continue;
        EXPECT_EQ(hit.collider->gameObject().name, c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    }
}

TEST(RaycastTest, SeesCollidersWhereTheyAreNow) {
    Range r;
    RaycastHit hit;
    // Approaching the cart from behind strikes its far part.
    ASSERT_TRUE(r.scene.physics.Raycast(glm::vec3(0, 1, 13), glm::vec3(0, 0, -1), 10, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Far");

    r.wall.SetActive(false);
    ASSERT_TRUE(r.scene.physics.Raycast(glm::vec3(0, 1, 0), glm::vec3(0, 0, 1), 100, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Near");

    // Static geometry and kinematic bodies moved by game code are found at their new place after a step.
    r.cart.transform().SetLocalPosition(r.cart.transform().localPosition() * glm::vec3(0, 1, 1) + glm::vec3(20, 0, 0));
    r.post.transform().SetLocalPosition(r.post.transform().localPosition() * glm::vec3(1, 1, 0) + glm::vec3(0, 0, 8));
    r.scene.Run(0.02f);
    ASSERT_TRUE(r.scene.physics.Raycast(glm::vec3(0, 1, 0), glm::vec3(0, 0, 1), 100, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Post");
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
    ASSERT_TRUE(r.scene.physics.Raycast(glm::vec3(20, 1, 0), glm::vec3(0, 0, 1), 100, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Near");

    Destroy(r.post);
    r.scene.Run(0.02f);
    EXPECT_FALSE(r.scene.physics.Raycast(glm::vec3(0, 1, 0), glm::vec3(0, 0, 1), 100, hit));
}

}  // namespace
}  // namespace dd
