// Cost of the physics layer, and the default car's handling figures.
// 1. One fixed step of a level-sized world (600 m ground, 200 static boxes, 30 triggers, a car circling
//    at about 15 km/h, 10 standing characters) as the layer runs it (the car's FixedUpdate, then
//    PhysicsWorld::Step: sync, Bullet step, write-back, triggers), against the same Bullet objects
//    stepped with bare Bullet calls. A crane stands beside the circle with a container on its hook, swinging its
//    turntable every step: its body, the boom-tip detector (a trigger that follows the boom) and the carried
//    load (a kinematic body whose collider the grip switched off) move with it. A water cannon's jet plays at a
//    fire 20 m off: 30 drops a second in flight, each cast along its move every step until it hits the fire's
//    box or dies. Target: layer / bare < 1.3.
// 2. The trigger bookkeeping alone with range(0) touching pairs: it should grow linearly (BigO fit); beside it
//    bare Bullet's walk of the same manifolds, the part of that figure the bookkeeping cannot change.
// 3. The default tuning's 0-50 km/h time and full-lock turning circle (counters, simulated time).
// Run with --benchmark_repetitions=5 --benchmark_report_aggregates_only=true (scripts/bench does).
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/object/World.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/CharacterController.h"
#include "platform/engine/physics/MeshCollider.h"
#include "platform/engine/physics/ParticleSystem.h"
#include "platform/engine/physics/PhysicsTag.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/shell/RunServices.h"
#include "platform/vehiclekit/CarController.h"
#include "platform/vehiclekit/VehicleInput.h"

namespace {

constexpr float kStep = 0.02f;
constexpr float kMapHalf = 300.0f;
constexpr int kBoxes = 200;
constexpr int kTriggers = 30;
constexpr int kCharacters = 10;
constexpr float kThrottle = 0.5f;
constexpr float kSteer = 0.5f;
constexpr float kCruise = 15.0f;  // km/h: below the first gear change, so the car needs no routines

// The crane: parked between the boxes, its turntable at the rear swinging the boom as full joystick does.
const glm::vec3 kCraneAt(100.0f, 0.0f, 100.0f);
const glm::vec3 kCraneBody(2.5f, 0.9f, 9.5f);  // the carrier box, its centre 1.3 m up
const glm::vec3 kTurntableAt(0.0f, 2.05f, -2.0f);
const glm::vec3 kTipFromTurntable(0.0f, 4.6f, -8.0f);
const glm::vec3 kDetectorFromTip(0.0f, -3.1f, 0.0f);
const glm::vec3 kDetectorSize(2.0f, 3.2f, 2.0f);
const glm::vec3 kLoadFromTip(0.0f, -4.25f, 0.0f);
constexpr float kSwing = 1.5f;  // degrees a step

// The water jet: a nozzle 3 m up aiming along +x at a fire's box 20 m away, between the rows of boxes.
const glm::vec3 kNozzleAt(-100.0f, 3.0f, 100.0f);
const glm::vec3 kFireAt(-80.0f, 1.5f, 100.0f);
const glm::vec3 kFireSize(1.2f, 3.0f, 3.0f);
constexpr float kDropsPerSecond = 30.0f;
constexpr float kDropSpeed = 20.0f;
constexpr float kDropLifetime = 1.6f;

// The level's layout, shared by both worlds: boxes on a grid with the middle left open for the car,
// triggers as checkpoint volumes, some of them on the car's circle, characters on the pavement.
struct Layout {
    std::vector<glm::vec3> boxAt, boxSize, triggerAt, characterAt;
    Layout() {
        for (int i = 0; boxAt.size() < kBoxes; ++i) {
            const float x = -280.0f + 40.0f * static_cast<float>(i % 15),
                        z = -280.0f + 40.0f * static_cast<float>(i / 15);
            if (std::abs(x) < 60.0f && std::abs(z) < 60.0f) continue;
            const glm::vec3 size(6.0f + static_cast<float>(i % 5), 4.0f + static_cast<float>(i % 7), 8.0f);
            boxAt.emplace_back(x, size.y / 2, z);
            boxSize.push_back(size);
        }
        for (int i = 0; i < kTriggers; ++i) {
            const float a = 6.2832f * static_cast<float>(i) / kTriggers;
            const float r = i % 3 == 0 ? 8.0f : 40.0f + 5.0f * static_cast<float>(i % 7);
            triggerAt.emplace_back(r * std::cos(a), 1.5f, r * std::sin(a));
        }
        for (int i = 0; i < kCharacters; ++i)
            characterAt.emplace_back(-50.0f + 10.0f * static_cast<float>(i), 0.0f, 55.0f);
    }
};

struct Wheel {
    glm::vec3 at;
    bool steering, powered;
};
const Wheel kWheels[] = {{{-0.8f, 0.35f, 1.3f}, true, false},
                         {{0.8f, 0.35f, 1.3f}, true, false},
                         {{-0.8f, 0.35f, -1.3f}, false, true},
                         {{0.8f, 0.35f, -1.3f}, false, true}};

// --- the game's layer ---

struct LayerLevel {
    dd::RunServices run{dd::RunDescription::WorldOnly(nullptr, true)};
    dd::World& world = run.world();
    dd::PhysicsWorld& physics = run.physics();
    dd::CarController* car = nullptr;
    dd::Transform* turntable = nullptr;

    LayerLevel() {
        const Layout layout;
        auto& ground = dd::GameObject::Create("Ground").AddComponent<dd::MeshCollider>();
        ground.vertices = {
            {-kMapHalf, 0, -kMapHalf}, {kMapHalf, 0, -kMapHalf}, {kMapHalf, 0, kMapHalf}, {-kMapHalf, 0, kMapHalf}};
        ground.triangles = {0, 2, 1, 0, 3, 2};
        dd::GameObject& level = dd::GameObject::Create("Level");
        for (size_t i = 0; i < layout.boxAt.size(); ++i) {
            dd::GameObject& box = dd::GameObject::Create("Box", &level.transform());
            box.transform().SetLocalPosition(layout.boxAt[i]);
            box.AddComponent<dd::BoxCollider>().size = layout.boxSize[i];
        }
        for (const glm::vec3& at : layout.triggerAt) {
            dd::GameObject& trigger = dd::GameObject::Create("Checkpoint", &level.transform());
            trigger.transform().SetLocalPosition(at);
            auto& box = trigger.AddComponent<dd::BoxCollider>();
            box.size = glm::vec3(6, 3, 6);
            box.isTrigger = true;
        }
        for (const glm::vec3& at : layout.characterAt) {
            dd::GameObject& walker = dd::GameObject::Create("Walker", &level.transform());
            walker.transform().SetLocalPosition(at);
            auto& controller = walker.AddComponent<dd::CharacterController>();
            controller.center = glm::vec3(0, 1, 0);
            controller.radius = 0.4f;
        }

        dd::GameObject& root = dd::GameObject::Create("Car");
        dd::GameObject& body = dd::GameObject::Create("Body", &root.transform());
        body.transform().SetLocalPosition(glm::vec3(0, 0.9f, 0));
        body.AddComponent<dd::BoxCollider>().size = glm::vec3(1.8f, 0.9f, 4.2f);
        car = &root.AddComponent<dd::CarController>();
        for (const Wheel& w : kWheels) {
            dd::WheelSettings wheel;
            wheel.position = w.at;
            wheel.steering = w.steering;
            wheel.powered = w.powered;
            car->wheels.push_back(wheel);
        }
        dd::GameObject& crane = dd::GameObject::Create("Crane");
        crane.transform().SetLocalPosition(kCraneAt);
        crane.AddComponent<dd::Rigidbody>().SetMass(9000.0f);
        dd::GameObject& carrier = dd::GameObject::Create("Carrier", &crane.transform());
        carrier.transform().SetLocalPosition(glm::vec3(0, 1.3f, 0));
        carrier.AddComponent<dd::BoxCollider>().size = kCraneBody;
        turntable = &dd::GameObject::Create("Turntable", &crane.transform()).transform();
        turntable->SetLocalPosition(kTurntableAt);
        dd::GameObject& tip = dd::GameObject::Create("Tip", turntable);
        tip.transform().SetLocalPosition(kTipFromTurntable);
        dd::GameObject& detector = dd::GameObject::Create("Detector", &tip.transform());
        detector.transform().SetLocalPosition(kDetectorFromTip);
        auto& sensor = detector.AddComponent<dd::BoxCollider>();
        sensor.size = kDetectorSize;
        sensor.isTrigger = true;
        dd::GameObject& load = dd::GameObject::Create("Container", &tip.transform());
        load.transform().SetLocalPosition(kLoadFromTip);
        load.AddComponent<dd::Rigidbody>().SetKinematic(true);
        auto& box = load.AddComponent<dd::BoxCollider>();
        box.size = glm::vec3(6.1f, 2.6f, 2.44f);
        box.SetEnabled(false);  // the grip switches it off

        dd::GameObject& fire = dd::GameObject::Create("Fire", &level.transform());
        fire.transform().SetLocalPosition(kFireAt);
        fire.AddComponent<dd::BoxCollider>().size = kFireSize;
        dd::GameObject& nozzle = dd::GameObject::Create("Jet");
        nozzle.transform().SetLocalPosition(kNozzleAt);
        nozzle.transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
        auto& jet = nozzle.AddComponent<dd::ParticleSystem>();
        jet.emissionRate = kDropsPerSecond;
        jet.startSpeed = kDropSpeed;
        jet.spreadAngle = 0.0f;
        jet.startLifetime = kDropLifetime;

        dd::VehicleInput::Of(dd::VehicleInput::Source::Screen) = dd::VehicleInputState{kSteer, 0.0f, 0.0f, false};
        world.Frame(kStep);                    // everything built and started
        for (int i = 0; i < 200; ++i) Step();  // settled and on its circle
    }
    ~LayerLevel() { dd::VehicleInput::Reset(); }

    void Step() {
        dd::VehicleInput::Of(dd::VehicleInput::Source::Screen).throttle = car->speed() < kCruise ? kThrottle : 0.0f;
        car->FixedUpdate();
        turntable->SetLocalRotation(turntable->localRotation() * dd::Transform::Euler({0.0f, -kSwing, 0.0f}));
        physics.Step(kStep);
    }
};

// --- the same Bullet objects, stepped with bare Bullet calls ---

// Wheel rays that skip the chassis and triggers; Bullet's default caster only stands on rigid bodies.
struct BareRaycaster : btVehicleRaycaster {
    BareRaycaster(btCollisionWorld& w, const btCollisionObject& c) : world(w), chassis(c) {}
    struct Ray : btCollisionWorld::ClosestRayResultCallback {
        Ray(const btVector3& a, const btVector3& b, const btCollisionObject& c)
            : ClosestRayResultCallback(a, b), self(c) {
            m_collisionFilterGroup = dd::CollisionGroup::kQuery;
            m_collisionFilterMask = dd::CollisionGroup::kStatic | dd::CollisionGroup::kBody;
        }
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            return ClosestRayResultCallback::needsCollision(proxy) && o != &self && o->hasContactResponse();
        }
        const btCollisionObject& self;
    };
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        Ray ray(from, to, chassis);
        world.rayTest(from, to, ray);
        if (!ray.hasHit()) return nullptr;
        result.m_hitPointInWorld = ray.m_hitPointWorld;
        result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
        result.m_distFraction = ray.m_closestHitFraction;
        return const_cast<btCollisionObject*>(ray.m_collisionObject);
    }
    btCollisionWorld& world;
    const btCollisionObject& chassis;
};

struct BareLevel {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btTriangleMesh groundMesh;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::unique_ptr<btRigidBody> chassis;
    std::unique_ptr<BareRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;
    std::unique_ptr<btRigidBody> crane, load;
    btCollisionObject* detector = nullptr;
    float swing = 0.0f;  // the turntable's yaw, degrees
    struct Drop {
        btVector3 at, velocity;
        float age;
    };
    std::vector<Drop> drops;
    float toEmit = 0.0f;

    btCollisionObject& Add(std::unique_ptr<btCollisionObject> object, btCollisionShape* shape, const btVector3& at,
                           int group, int mask) {
        object->setCollisionShape(shape);
        object->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        world.addCollisionObject(object.get(), group, mask);
        objects.push_back(std::move(object));
        return *objects.back();
    }
    btCollisionShape* Shape(std::unique_ptr<btCollisionShape> shape) {
        shapes.push_back(std::move(shape));
        return shapes.back().get();
    }

    BareLevel() {
        using namespace dd::CollisionGroup;
        const Layout layout;
        world.setGravity(btVector3(0, -9.81f, 0));
        world.setForceUpdateAllAabbs(false);
        const float h = kMapHalf;
        groundMesh.addTriangle(btVector3(-h, 0, -h), btVector3(h, 0, h), btVector3(h, 0, -h));
        groundMesh.addTriangle(btVector3(-h, 0, -h), btVector3(-h, 0, h), btVector3(h, 0, h));
        auto addStatic = [&](btCollisionShape* shape, const btVector3& at) {
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            object->setActivationState(ISLAND_SLEEPING);
            Add(std::move(object), shape, at, kStatic, kBody | kQuery);
        };
        addStatic(Shape(std::make_unique<btBvhTriangleMeshShape>(&groundMesh, true)), btVector3(0, 0, 0));
        for (size_t i = 0; i < layout.boxAt.size(); ++i) {
            const glm::vec3 s = layout.boxSize[i] * 0.5f, p = layout.boxAt[i];
            addStatic(Shape(std::make_unique<btBoxShape>(btVector3(s.x, s.y, s.z))), btVector3(p.x, p.y, p.z));
        }
        const glm::vec3 fire = kFireSize * 0.5f;
        addStatic(Shape(std::make_unique<btBoxShape>(btVector3(fire.x, fire.y, fire.z))),
                  btVector3(kFireAt.x, kFireAt.y, kFireAt.z));
        btCollisionShape* checkpoint = Shape(std::make_unique<btBoxShape>(btVector3(3, 1.5f, 3)));
        for (const glm::vec3& p : layout.triggerAt) {
            auto trigger = std::make_unique<btCollisionObject>();
            trigger->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
            Add(std::move(trigger), checkpoint, btVector3(p.x, p.y, p.z), kTrigger,
                kBody | kTrigger | kCharacter | kQuery);
        }
        btCollisionShape* capsule = Shape(std::make_unique<btCapsuleShape>(0.4f, 1.2f));
        for (const glm::vec3& p : layout.characterAt) {
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
            object->setActivationState(DISABLE_DEACTIVATION);
            Add(std::move(object), capsule, btVector3(p.x, p.y + 1.0f, p.z), kCharacter, kBody | kTrigger | kQuery);
        }

        // The car: a compound of its body box around a centre of mass 0.45 m above its origin.
        const btVector3 centerOfMass(0, 0.45f, 0);
        auto* compound = static_cast<btCompoundShape*>(Shape(std::make_unique<btCompoundShape>(false, 1)));
        compound->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.9f, 0) - centerOfMass),
                                Shape(std::make_unique<btBoxShape>(btVector3(0.9f, 0.45f, 2.1f))));
        btVector3 inertia;
        compound->calculateLocalInertia(1200.0f, inertia);
        chassis = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(1200.0f, nullptr, compound, inertia));
        chassis->setWorldTransform(btTransform(btQuaternion::getIdentity(), centerOfMass));
        chassis->setDamping(0.0f, 0.05f);
        chassis->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(chassis.get(), kBody, kStatic | kBody | kTrigger | kCharacter | kQuery);
        raycaster = std::make_unique<BareRaycaster>(world, *chassis);
        btRaycastVehicle::btVehicleTuning tuning;
        vehicle = std::make_unique<btRaycastVehicle>(tuning, chassis.get(), raycaster.get());
        vehicle->setCoordinateSystem(0, 1, 2);
        const dd::WheelSettings defaults;
        for (const Wheel& w : kWheels) {
            const glm::vec3 c = w.at - glm::vec3(0, 0.45f, 0) + glm::vec3(0, defaults.suspensionRestLength, 0);
            btWheelInfo& info = vehicle->addWheel(btVector3(c.x, c.y, c.z), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                                  defaults.suspensionRestLength, defaults.radius, tuning, w.steering);
            info.m_suspensionStiffness = defaults.suspensionStiffness;
            info.m_wheelsDampingCompression = defaults.dampingCompression;
            info.m_wheelsDampingRelaxation = defaults.dampingRelaxation;
            info.m_maxSuspensionTravelCm = defaults.maxSuspensionTravel * 100.0f;
            info.m_maxSuspensionForce = 1200.0f * 9.81f * 4.0f;
            info.m_frictionSlip = defaults.friction;
            info.m_rollInfluence = 0.05f;
        }
        world.addAction(vehicle.get());

        // The crane: a body around its centre of mass at its origin, the detector a trigger of its own, the load
        // a kinematic body without a shape to touch with.
        auto* craneShape = static_cast<btCompoundShape*>(Shape(std::make_unique<btCompoundShape>(false, 1)));
        const glm::vec3 half = kCraneBody * 0.5f;
        craneShape->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 1.3f, 0)),
                                  Shape(std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z))));
        btVector3 craneInertia;
        craneShape->calculateLocalInertia(9000.0f, craneInertia);
        crane = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(9000.0f, nullptr, craneShape, craneInertia));
        crane->setWorldTransform(
            btTransform(btQuaternion::getIdentity(), btVector3(kCraneAt.x, kCraneAt.y, kCraneAt.z)));
        world.addRigidBody(crane.get(), kBody, kStatic | kBody | kTrigger | kCharacter | kQuery);
        const glm::vec3 sensor = kDetectorSize * 0.5f;
        auto trigger = std::make_unique<btCollisionObject>();
        trigger->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
        detector =
            &Add(std::move(trigger), Shape(std::make_unique<btBoxShape>(btVector3(sensor.x, sensor.y, sensor.z))),
                 btVector3(0, 0, 0), kTrigger, kBody | kTrigger | kCharacter | kQuery);
        load = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(0.0f, nullptr, Shape(std::make_unique<btEmptyShape>())));
        load->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
        load->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(load.get(), kBody, 0);
        for (int i = 0; i < 200; ++i) Step();
    }
    ~BareLevel() {
        world.removeRigidBody(load.get());
        world.removeRigidBody(crane.get());
        world.removeAction(vehicle.get());
        world.removeRigidBody(chassis.get());
        for (auto& object : objects) world.removeCollisionObject(object.get());
    }

    // What the car controller hands Bullet each step for the same pedals: drive on the rear wheels
    // (the default 2400 N·m), the steering angle at that speed, engine braking while coasting.
    void Step() {
        const bool driving = vehicle->getCurrentSpeedKmHour() < kCruise;
        const float force = driving ? kThrottle * 2400.0f / (2.0f * 0.35f) : 0.0f;
        const float brake = driving ? 0.0f : 1500.0f / 4.0f * kStep;
        for (int i = 0; i < 4; ++i) {
            vehicle->applyEngineForce(kWheels[i].powered ? force : 0.0f, i);
            vehicle->setBrake(brake, i);
            if (kWheels[i].steering) vehicle->setSteeringValue(kSteer * 0.55f, i);
        }
        // The boom's parts where the crane's body and the turned turntable put them.
        swing -= kSwing;
        const btTransform& body = crane->getWorldTransform();
        const btTransform turntable = body * btTransform(btQuaternion(btVector3(0, 1, 0), glm::radians(swing)),
                                                         btVector3(kTurntableAt.x, kTurntableAt.y, kTurntableAt.z));
        const btTransform tip =
            turntable * btTransform(btQuaternion::getIdentity(),
                                    btVector3(kTipFromTurntable.x, kTipFromTurntable.y, kTipFromTurntable.z));
        detector->setWorldTransform(tip *
                                    btTransform(btQuaternion::getIdentity(),
                                                btVector3(kDetectorFromTip.x, kDetectorFromTip.y, kDetectorFromTip.z)));
        world.updateSingleAabb(detector);
        load->setWorldTransform(
            tip * btTransform(btQuaternion::getIdentity(), btVector3(kLoadFromTip.x, kLoadFromTip.y, kLoadFromTip.z)));
        world.stepSimulation(kStep, 0);
        StepJet();
    }

    // The jet's drops after the step, as the particle system moves them: emitted along +x, pulled down, each
    // move cast against the solid colliders; a drop that hits or has lived its time is gone.
    void StepJet() {
        toEmit += kDropsPerSecond * kStep;
        for (; toEmit >= 1.0f; toEmit -= 1.0f)
            drops.push_back({btVector3(kNozzleAt.x, kNozzleAt.y, kNozzleAt.z), btVector3(kDropSpeed, 0, 0), 0.0f});
        for (size_t i = 0; i < drops.size();) {
            Drop& d = drops[i];
            d.age += kStep;
            d.velocity += world.getGravity() * kStep;
            const btVector3 to = d.at + d.velocity * kStep;
            btCollisionWorld::ClosestRayResultCallback ray(d.at, to);
            ray.m_collisionFilterGroup = dd::CollisionGroup::kQuery;
            ray.m_collisionFilterMask = dd::CollisionGroup::kStatic | dd::CollisionGroup::kBody;
            if (d.age < kDropLifetime) world.rayTest(d.at, to, ray);
            if (d.age >= kDropLifetime || ray.hasHit()) {
                d = drops.back();
                drops.pop_back();
                continue;
            }
            d.at = to;
            ++i;
        }
    }
};

void BM_LevelStepLayer(benchmark::State& state) {
    LayerLevel level;
    for (auto _ : state) level.Step();
    state.counters["trigger_pairs"] = level.physics.triggerPairCount();
    state.counters["car_kmh"] = level.car->speed();
    state.counters["drops"] =
        static_cast<double>(level.world.Find("/Jet")->GetComponent<dd::ParticleSystem>()->particles().size());
}
BENCHMARK(BM_LevelStepLayer)->Unit(benchmark::kMicrosecond);

void BM_LevelStepBare(benchmark::State& state) {
    BareLevel level;
    for (auto _ : state) level.Step();
    state.counters["car_kmh"] = level.vehicle->getCurrentSpeedKmHour();
    state.counters["drops"] = static_cast<double>(level.drops.size());
}
BENCHMARK(BM_LevelStepBare)->Unit(benchmark::kMicrosecond);

// range(0) small bodies resting in one large trigger: as many touching pairs, unchanged from step to step.
struct TriggerPairs {
    dd::RunServices run{dd::RunDescription::WorldOnly(nullptr, true)};
    dd::PhysicsWorld& physics = run.physics();
    int count;

    explicit TriggerPairs(int pairs) : count(pairs) {
        auto& zone = dd::GameObject::Create("Zone").AddComponent<dd::BoxCollider>();
        zone.size = glm::vec3(400, 10, 400);
        zone.isTrigger = true;
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        for (int i = 0; i < count; ++i) {
            dd::GameObject& crate = dd::GameObject::Create("Crate");
            crate.transform().SetLocalPosition(
                glm::vec3(-190.0f + 380.0f * static_cast<float>(i % side) / static_cast<float>(side), 0.0f,
                          -190.0f + 380.0f * static_cast<float>(i / side) / static_cast<float>(side)));
            crate.AddComponent<dd::BoxCollider>();
            crate.AddComponent<dd::Rigidbody>().SetKinematic(true);
        }
        physics.Step(kStep);
    }
    void Report(benchmark::State& state) const {
        state.SetComplexityN(count);
        state.counters["pairs"] = physics.triggerPairCount();
        state.counters["per_pair"] =
            benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    }
};

void BM_TriggerBookkeeping(benchmark::State& state) {
    TriggerPairs pairs(static_cast<int>(state.range(0)));
    if (pairs.physics.triggerPairCount() != pairs.count) state.SkipWithError("not every crate touches the zone");
    for (auto _ : state) pairs.physics.UpdateTriggers();
    pairs.Report(state);
}
BENCHMARK(BM_TriggerBookkeeping)
    ->RangeMultiplier(4)
    ->Range(16, 4096)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

// The same world's manifolds walked with bare Bullet calls, reading what the bookkeeping reads of each (its two
// objects, whether one is a trigger, its first point inside): what the pair walk costs before any bookkeeping, so
// the growth of the figure above that is Bullet's own (its manifolds leaving the cache) shows here too.
void BM_TriggerPairWalkBare(benchmark::State& state) {
    TriggerPairs pairs(static_cast<int>(state.range(0)));
    btDispatcher& dispatcher = *pairs.physics.bullet().getDispatcher();
    for (auto _ : state) {
        int touching = 0;
        for (int m = 0, count = dispatcher.getNumManifolds(); m < count; ++m) {
            const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
            if (manifold.getBody0()->hasContactResponse() && manifold.getBody1()->hasContactResponse()) continue;
            for (int p = 0; p < manifold.getNumContacts(); ++p)
                if (manifold.getContactPoint(p).getDistance() < 0.0f) {
                    touching += manifold.getBody0()->getUserPointer() != manifold.getBody1()->getUserPointer();
                    break;
                }
        }
        benchmark::DoNotOptimize(touching);
        if (touching != pairs.count) state.SkipWithError("the walk does not find every pair");
    }
    pairs.Report(state);
}
BENCHMARK(BM_TriggerPairWalkBare)
    ->RangeMultiplier(4)
    ->Range(16, 4096)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

// The default tuning on flat ground: seconds from rest to 50 km/h at full throttle, and the diameter of
// the circle the car's centre draws at full lock at 10 km/h.
void BM_CarFigures(benchmark::State& state) {
    float zeroTo50 = 0.0f, circle = 0.0f;
    for (auto _ : state) {
        LayerLevel level;
        dd::GameObject& car = level.car->gameObject();
        car.transform().SetPosition(glm::vec3(0));
        car.transform().SetRotation(glm::quat(1, 0, 0, 0));
        level.car->rigidbody()->SetVelocity(glm::vec3(0));
        level.car->rigidbody()->SetAngularVelocity(glm::vec3(0));
        level.car->semiAutomaticGear = true;
        auto& input = dd::VehicleInput::Of(dd::VehicleInput::Source::Screen);
        input = dd::VehicleInputState{0.0f, 0.0f, 1.0f, false};
        for (int i = 0; i < 100; ++i) level.world.Frame(kStep);
        input = dd::VehicleInputState{0.0f, 1.0f, 0.0f, false};
        zeroTo50 = 0.0f;
        while (level.car->speed() < 50.0f && zeroTo50 < 20.0f) {
            level.world.Frame(kStep);
            zeroTo50 += kStep;
        }
        input = dd::VehicleInputState{0.0f, 0.0f, 1.0f, false};
        for (int i = 0; i < 150; ++i) level.world.Frame(kStep);
        glm::vec3 low(1e9f), high(-1e9f);
        for (int i = 0; i < 1500; ++i) {
            input = dd::VehicleInputState{1.0f, level.car->speed() < 10.0f ? 0.5f : 0.0f, 0.0f, false};
            level.world.Frame(kStep);
            if (i < 300) continue;  // up to speed and into the circle first
            low = glm::min(low, car.transform().position());
            high = glm::max(high, car.transform().position());
        }
        circle = std::max(high.x - low.x, high.z - low.z);
    }
    state.counters["zero_to_50_kmh_s"] = zeroTo50;
    state.counters["turning_circle_m"] = circle;
}
BENCHMARK(BM_CarFigures)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
