// Test fixture: a run's World with a PhysicsWorld beside it, stepped one 0.02 s fixed step per frame, and
// builders for the small scenes of the physics and vehicle tests. The physics world goes first.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/World.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/MeshCollider.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/shell/RunServices.h"

namespace dd {

// Writes what happens to its object: "enter Gate", "exit Gate", "particle Target".
class ContactLog : public Behaviour {
public:
    std::vector<std::string> events;
    void OnTriggerEnter(Collider& other) override { events.push_back("enter " + other.gameObject().name); }
    void OnTriggerExit(Collider& other) override { events.push_back("exit " + other.gameObject().name); }
    void OnParticleCollision(GameObject& other) override { events.push_back("particle " + other.name); }
};

struct PhysicsScene {
    static constexpr float kStep = 0.02f;

    RunServices run{RunDescription::WorldOnly(nullptr, true)};
    World& world = run.world();
    PhysicsWorld& physics = run.physics();

    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kStep + 0.5f); i < n; ++i) world.Frame(kStep);
    }

    GameObject& Object(const std::string& name, const glm::vec3& position, Transform* parent = nullptr) {
        GameObject& object = GameObject::Create(name, parent);
        object.transform().SetLocalPosition(position);
        return object;
    }

    // A static or trigger box; fields are set before the first step builds it.
    GameObject& Box(const std::string& name, const glm::vec3& position, const glm::vec3& size, bool trigger = false,
                    Transform* parent = nullptr) {
        GameObject& object = Object(name, position, parent);
        auto& box = object.AddComponent<BoxCollider>();
        box.size = size;
        box.isTrigger = trigger;
        return object;
    }

    // Flat ground at y = 0, 200 m across: a box.
    GameObject& Ground() { return Box("Ground", glm::vec3(0.0f, -0.5f, 0.0f), glm::vec3(200.0f, 1.0f, 200.0f)); }

    // Flat ground at y = 0 of two triangles, for grounds too large for a box to be exact.
    GameObject& MeshGround(float across) {
        GameObject& object = Object("Ground", glm::vec3(0.0f));
        auto& mesh = object.AddComponent<MeshCollider>();
        const float h = across / 2;
        mesh.vertices = {{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}};
        mesh.triangles = {0, 2, 1, 0, 3, 2};
        return object;
    }

    // A dynamic box body.
    Rigidbody& Body(const std::string& name, const glm::vec3& position, const glm::vec3& size, float mass = 1.0f) {
        GameObject& object = Box(name, position, size);
        auto& body = object.AddComponent<Rigidbody>();
        body.SetMass(mass);
        return body;
    }
};

}  // namespace dd
