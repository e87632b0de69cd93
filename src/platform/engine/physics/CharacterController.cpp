// Collide-and-slide moves of the character capsule: push out of overlaps, step up, slide across, settle down.
#include "platform/engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/engine/physics/CapsuleCollider.h"
#include "platform/engine/physics/PhysicsWorld.h"

namespace dd {
namespace {

// Moves an upright capsule by sweeping it through the Bullet world. Move has Recover push it out
// of overlaps, then Attempt splits the motion into sideways, up and down legs that Slide runs one
// by one, and PlaceAt writes the result to the transform and the collision object. Attempt and
// Slide only compute positions, so Move can try a blocked motion again with a lift and keep the
// better outcome.
constexpr int kIterations = 4;
constexpr int kSolid = CollisionGroup::kStatic | CollisionGroup::kBody | CollisionGroup::kCharacter;

// Shared by the three queries below: objects without contact response, such as triggers, are
// passed through, and so are layers the mover's layer does not collide with. A physics world must
// be current.
bool Blocks(const btCollisionObject& object, const btCollisionObject* self, int layer) {
    return &object != self && object.hasContactResponse() &&
           PhysicsWorld::Current()->LayersCollide(layer, TagOf(object).layer);
}

// The closest hit of a sweep, skipping the mover, triggers and surfaces the move is not heading into.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    // The two ends must differ, since the direction is normalized; Slide stops before casting a
    // motion shorter than 1e-5.
    SweepCallback(const btCollisionObject* mover, int moverLayer, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), self(mover), layer(moverLayer), direction((to - from).normalized()) {
        m_collisionFilterGroup = CollisionGroup::kQuery;
        m_collisionFilterMask = kSolid;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ClosestConvexResultCallback::needsCollision(proxy) &&
               Blocks(*static_cast<const btCollisionObject*>(proxy->m_clientObject), self, layer);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const btVector3 normal =
            normalInWorldSpace ? result.m_hitNormalLocal
                               : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // Walking along x over a floor with normal (0, 1, 0) gives a dot of 0, so the floor
        // underfoot does not stop the walk. Nothing is stored here, so a wall further on can still
        // be the closest hit.
        if (normal.dot(direction) > -1e-3f) return 1.0f;  // grazing or behind: leaves the move alone
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    const btCollisionObject* self;
    int layer;
    btVector3 direction;
};

// The nearest surface below a point, for telling a ledge's edge from a steep slope.
struct ProbeCallback : btCollisionWorld::ClosestRayResultCallback {
    ProbeCallback(const btCollisionObject* mover, int moverLayer, const btVector3& from, const btVector3& to)
        : ClosestRayResultCallback(from, to), self(mover), layer(moverLayer) {
        m_collisionFilterGroup = CollisionGroup::kQuery;
        m_collisionFilterMask = kSolid;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ClosestRayResultCallback::needsCollision(proxy) &&
               Blocks(*static_cast<const btCollisionObject*>(proxy->m_clientObject), self, layer);
    }
    const btCollisionObject* self;
    int layer;
};

// The deepest overlap of the capsule where it stands, as the move that ends it.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const btCollisionObject* mover, int moverLayer) : self(mover), layer(moverLayer) {
        m_collisionFilterGroup = CollisionGroup::kQuery;
        m_collisionFilterMask = kSolid;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ContactResultCallback::needsCollision(proxy) &&
               Blocks(*static_cast<const btCollisionObject*>(proxy->m_clientObject), self, layer);
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // Bullet reports an overlap as a negative distance, so only a contact deeper than the best
        // so far replaces it.
        if (-point.getDistance() <= depth) return 0.0f;
        depth = -point.getDistance();
        // Bullet's normal points from B towards A; it is flipped when the mover is B, so that it
        // points the way the mover must go.
        normal = a->getCollisionObject() == self ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
        return 0.0f;
    }
    const btCollisionObject* self;
    int layer;
    float depth = 1e-4f;  // overlaps shallower than this are left alone
    btVector3 normal{0, 0, 0};
};

}  // namespace

std::unique_ptr<btCollisionShape> CharacterController::MakeShape(const glm::vec3& scale) {
    return CapsuleCollider::MakeCapsule(radius, height, scale);
}

CharacterController::Sweep CharacterController::Cast(const glm::vec3& from, const glm::vec3& to) const {
    const btVector3 a = ToBullet(from), b = ToBullet(to);
    SweepCallback callback(_object.get(), gameObject().layer, a, b);
    // The capsule is swept without rotation, so it stays upright however its object is turned.
    const btQuaternion upright = btQuaternion::getIdentity();
    PhysicsWorld::Current()->bullet().convexSweepTest(static_cast<const btConvexShape*>(_shape.get()),
                                                      btTransform(upright, a), btTransform(upright, b), callback, 0.0f);
    if (!callback.hasHit()) return {};
    return {true, callback.m_closestHitFraction, glm::normalize(ToGlm(callback.m_hitNormalWorld)),
            ToGlm(callback.m_hitPointWorld)};
}

bool CharacterController::OnEdgeOfWalkable(const glm::vec3& at, const glm::vec3& point, float walkable) const {
    // The rounded bottom meets an edge at a slant; the surface just beyond the edge tells a ledge from a slope.
    glm::vec3 outward(point.x - at.x, 0.0f, point.z - at.z);
    // A contact straight below the axis has no sideways direction to probe in.
    if (glm::dot(outward, outward) < 1e-8f) return false;
    outward = glm::normalize(outward) * 0.02f;
    const btVector3 from = ToBullet(point + outward + glm::vec3(0, 0.05f, 0));
    const btVector3 to = ToBullet(point + outward - glm::vec3(0, 0.05f, 0));
    ProbeCallback probe(_object.get(), gameObject().layer, from, to);
    PhysicsWorld::Current()->bullet().rayTest(from, to, probe);
    // With a slopeLimit of 45 the bar is about 0.71: a flat ledge top (1.0) passes, a 60 degree
    // slope (0.5) does not.
    return probe.hasHit() && probe.m_hitNormalWorld.normalized().y() >= walkable;
}

// Each round travels to the nearest hit, then turns the remaining motion along that surface; what
// is left after the last round is dropped. With `down` set, ground ends the move instead of
// deflecting it. Flags add up in `outcome` across calls.
glm::vec3 CharacterController::Slide(glm::vec3 at, glm::vec3 motion, bool down, float edgeLimit,
                                     Outcome& outcome) const {
    const float walkable = std::cos(glm::radians(slopeLimit));
    for (int i = 0; i < kIterations; ++i) {
        const float length = glm::length(motion);
        if (length < 1e-5f) break;
        const glm::vec3 direction = motion / length;
        // Probing a skin width further keeps the gap steady: a capsule resting a skin above the ground
        // still finds it.
        const float reach = length + skinWidth;
        const Sweep sweep = Cast(at, at + direction * reach);
        if (!sweep.hit) {
            at += motion;
            break;
        }
        // With length 0.5 and skin 0.08 the reach is 0.58; a hit at fraction 0.5 gives 0.29 - 0.08
        // = 0.21 of travel. A hit already inside the skin would come out negative, and the clamp
        // keeps the capsule from backing off.
        const float travel = std::clamp(reach * sweep.fraction - skinWidth, 0.0f, length);
        at += direction * travel;
        const glm::vec3 n = sweep.normal;
        // An edge holds the capsule when it is no higher than a step above where the move began.
        const bool ground = n.y >= walkable || (down && n.y > 0.0f && sweep.point.y <= edgeLimit &&
                                                OnEdgeOfWalkable(at, sweep.point, walkable));
        outcome.flags |= ground ? Below : (n.y < -0.5f ? Above : Sides);
        // Stopping here keeps a standing capsule from creeping down a walkable slope; on a steeper
        // one it goes on sliding.
        if (down && ground) {
            outcome.grounded = true;
            break;
        }
        // Slide on with what is left, along the surface; a wall is never climbed.
        motion -= direction * travel;
        motion -= n * glm::dot(motion, n);
        // Motion (1, 0, 0) into a steep face with normal (-0.8, 0.6, 0) is deflected to (0.36,
        // 0.48, 0), which would climb it. Dropping y and then the part towards the face leaves
        // zero, while motion sideways along the face survives.
        if (!down && !ground && motion.y > 0.0f) {
            motion.y = 0.0f;
            const glm::vec3 flat(n.x, 0.0f, n.z);
            if (glm::dot(flat, flat) > 1e-8f) {
                const glm::vec3 across = glm::normalize(flat);
                motion -= across * glm::dot(motion, across);
            }
        }
    }
    return at;
}

CharacterController::Outcome CharacterController::Attempt(const glm::vec3& from, const glm::vec3& motion,
                                                          float lift) const {
    const auto& capsule = static_cast<const btCapsuleShape&>(*_shape);
    // The height of the capsule's lowest point plus one step: centre 1.0, half height 0.5, radius
    // 0.5 and step 0.3 give 0.301.
    const float edgeLimit = from.y - capsule.getHalfHeight() - capsule.getRadius() + stepOffset + 1e-3f;
    Outcome outcome;
    glm::vec3 at = from;
    if (lift > 0.0f) {
        // A ceiling met while lifting is not part of the requested motion, so its flags are thrown
        // away.
        Outcome ignored;
        const glm::vec3 raised = Slide(at, glm::vec3(0.0f, lift, 0.0f), false, edgeLimit, ignored);
        // A low ceiling may shorten the lift, and the drop below must give back only the height
        // really gained.
        lift = raised.y - at.y;
        at = raised;
    }
    at = Slide(at, glm::vec3(motion.x, 0.0f, motion.z), false, edgeLimit, outcome);
    if (motion.y > 0.0f) at = Slide(at, glm::vec3(0.0f, motion.y, 0.0f), false, edgeLimit, outcome);
    // A lift of 0.3 with motion.y of -0.05 drops 0.35. Only this downward leg can set `grounded`,
    // so an unlifted attempt without downward motion does not report ground.
    const float drop = lift + std::max(0.0f, -motion.y);
    if (drop > 0.0f) at = Slide(at, glm::vec3(0.0f, -drop, 0.0f), true, edgeLimit, outcome);
    outcome.at = at;
    return outcome;
}

glm::vec3 CharacterController::Recover(glm::vec3 at) {
    btCollisionWorld& world = PhysicsWorld::Current()->bullet();
    for (int i = 0; i < kIterations; ++i) {
        // contactTest reads the object's own transform, so the object is moved to each trial
        // position; PlaceAt later sets the final one.
        _object->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(at)));
        OverlapCallback callback(_object.get(), gameObject().layer);
        world.contactTest(_object.get(), callback);
        if (callback.normal.isZero()) break;
        // The extra 1e-4 carries the capsule just past touching. Only the deepest overlap is
        // resolved per round, since leaving it may end or create others.
        at += ToGlm(callback.normal) * (callback.depth + 1e-4f);
    }
    return at;
}

void CharacterController::PlaceAt(const glm::vec3& at) {
    const Pose pose = WorldPose(transform());
    // Undoes the centre offset that Move added: `at` is the capsule's centre, while the transform
    // holds the object's origin.
    transform().SetPosition(at - pose.rotation * (center * glm::abs(pose.scale)));
    _pose = WorldPose(transform());
    _object->setWorldTransform(ShapePose(_pose));
    // Refreshes the broadphase box at once, so later queries find the capsule where it now stands.
    PhysicsWorld::Current()->bullet().updateSingleAabb(_object.get());
}

int CharacterController::Move(const glm::vec3& motion) {
    PhysicsWorld* physics = PhysicsWorld::Current();
    // The early returns leave `_grounded` as the last completed move set it.
    if (!physics || !isActiveAndEnabled()) return None;
    physics->Flush();
    if (!_object) return None;

    const Pose pose = WorldPose(transform());
    const glm::vec3 from = Recover(pose.position + pose.rotation * (center * glm::abs(pose.scale)));
    Outcome outcome = Attempt(from, motion, 0.0f);
    // Blocked on the way: try again lifted by the step height, and keep that if it got farther and landed.
    if ((outcome.flags & Sides) && stepOffset > 0.0f) {
        const Outcome stepped = Attempt(from, motion, stepOffset);
        const glm::vec3 across(motion.x, 0.0f, motion.z);
        // Progress is measured along the requested horizontal motion: for 0.1 along x, stopping at
        // 0.02 against 0.1 when lifted gives 0.08 * 0.1 = 0.008, so the step is kept. Requiring
        // ground rejects a lifted try that ends in the air or on a steep face.
        if (stepped.grounded && glm::dot(stepped.at - outcome.at, across) > 1e-6f) outcome = stepped;
    }
    _grounded = outcome.grounded;
    PlaceAt(outcome.at);
    return outcome.flags;
}

void CharacterController::Describe(TypeRegistry& registry) {
    registry.Component<CharacterController, Collider>("CharacterController")
        .Field("height", &CharacterController::height)
        .Field("radius", &CharacterController::radius)
        .Field("slopeLimit", &CharacterController::slopeLimit)
        .Field("stepOffset", &CharacterController::stepOffset)
        .Field("skinWidth", &CharacterController::skinWidth)
        .Method("Move", &CharacterController::Move);
}

}  // namespace dd
