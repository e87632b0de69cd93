// ParticleSystem: emission at its rate, motion under gravity for its lifetime, play and stop, and
// particles that hit a collider being removed and reported once each to the emitting object.
#include "platform/engine/physics/ParticleSystem.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "platform/engine/physics/PhysicsScene.h"

namespace dd {
namespace {

// A nozzle at the origin pointing along +z; 50 particles a second at 10 m/s, no spread, no gravity.
struct Nozzle {
    PhysicsScene scene;
    GameObject& nozzle = scene.Object("Nozzle", glm::vec3(0));
    ParticleSystem& system = nozzle.AddComponent<ParticleSystem>();
    ContactLog& log = nozzle.AddComponent<ContactLog>();

    Nozzle() {
        system.emissionRate = 50.0f;
        system.startSpeed = 10.0f;
        system.spreadAngle = 0.0f;
        system.gravityModifier = 0.0f;
        system.startLifetime = 5.0f;
    }
    int Hits(const std::string& name) const {
        return static_cast<int>(std::count(log.events.begin(), log.events.end(), "particle " + name));
    }
};

TEST(ParticleSystemTest, ParticlesFiredAtABoxReportOneHitEach) {
    Nozzle n;
    n.scene.Box("Target", glm::vec3(0, 0, 6.05f), glm::vec3(2, 2, 2));  // its face at z = 5.05
    n.scene.Run(2.0f);
    EXPECT_TRUE(n.system.isPlaying());
    EXPECT_EQ(n.Hits("Target"), static_cast<int>(n.log.events.size())) << "every report names the box";
    // 100 emitted; those younger than the 0.5 s flight to the box face are still on their way.
    EXPECT_EQ(n.Hits("Target") + static_cast<int>(n.system.particles().size()), 100);
    EXPECT_NEAR(n.Hits("Target"), 75, 2);
    for (const Particle& p : n.system.particles()) EXPECT_LT(p.position.z, 5.0f);
}

TEST(ParticleSystemTest, ParticlesSpreadFallAndDieAtTheirLifetime) {
    Nozzle n;
    n.system.spreadAngle = 20.0f;
    n.system.gravityModifier = 1.0f;
    n.system.startLifetime = 1.0f;
    n.system.startSize = 0.3f;
    n.scene.Run(0.9f);
    ASSERT_EQ(n.system.particles().size(), 45u);
    float maxOffAxis = 0.0f;
    for (const Particle& p : n.system.particles()) {
        EXPECT_LT(p.position.y, 0.0f + 1.8f) << "no particle rises above its launch cone";
        EXPECT_LT(p.velocity.y, 10.0f * std::sin(glm::radians(20.0f)) + 1e-3f);
        EXPECT_EQ(p.size, 0.3f);
        maxOffAxis = std::max(maxOffAxis, std::abs(p.position.x) / std::max(p.position.z, 1e-3f));
    }
    EXPECT_LE(maxOffAxis, std::tan(glm::radians(20.0f)) + 1e-3f);
    EXPECT_GT(maxOffAxis, 0.1f) << "the cone is used";
    const Particle& oldest = *std::max_element(n.system.particles().begin(), n.system.particles().end(),
                                               [](const Particle& a, const Particle& b) { return a.age < b.age; });
    EXPECT_LT(oldest.velocity.y, -7.0f) << "gravity has pulled it down for almost a second";

    n.system.Stop();
    EXPECT_FALSE(n.system.isPlaying());
    n.scene.Run(1.0f);
    EXPECT_TRUE(n.system.particles().empty());
    EXPECT_TRUE(n.log.events.empty()) << "nothing to hit out here";
}

TEST(ParticleSystemTest, ParticlesPassTriggersAndTheBodyThatCarriesThem) {
    // The nozzle sits inside the cabin of a truck body, sprays through a trigger and hits a wall.
    Nozzle n;
    Rigidbody& truck = n.scene.Body("Truck", glm::vec3(0), glm::vec3(3, 3, 3));
    truck.SetKinematic(true);
    n.nozzle.transform().SetParent(&truck.transform());
    n.scene.Box("Zone", glm::vec3(0, 0, 4), glm::vec3(2, 2, 1), true);
    n.scene.Box("Wall", glm::vec3(0, 0, 8), glm::vec3(4, 4, 1));
    n.scene.Run(2.0f);
    EXPECT_GT(n.Hits("Wall"), 50);
    EXPECT_EQ(n.Hits("Wall"), static_cast<int>(n.log.events.size()));
}

// With an emitter box, particles start anywhere inside it, in the emitter's axes: a nozzle turned to point down
// lays its box's height along the world's z.
TEST(ParticleSystemTest, ParticlesStartInsideTheEmitterBoxTurnedWithTheEmitter) {
    Nozzle n;
    n.system.startSpeed = 0.0f;
    n.system.emitterSize = glm::vec3(4, 2, 0);
    n.nozzle.transform().SetLocalRotation(glm::quat(glm::radians(glm::vec3(90, 0, 0))));
    n.scene.Run(2.0f);
    ASSERT_EQ(n.system.particles().size(), 100u);
    glm::vec3 reach(0.0f);
    for (const Particle& p : n.system.particles()) {
        EXPECT_LE(std::abs(p.position.x), 2.0f + 1e-4f);
        EXPECT_NEAR(p.position.y, 0.0f, 1e-4f);
        EXPECT_LE(std::abs(p.position.z), 1.0f + 1e-4f);
        reach = glm::max(reach, glm::abs(p.position));
    }
    EXPECT_GT(reach.x, 1.6f) << "the box's width is used";
    EXPECT_GT(reach.z, 0.8f) << "and its height";
}

}  // namespace
}  // namespace dd
