// Transform: world pose through parents, re-parenting that keeps the world pose, child look-ups, and
// the Euler convention (degrees; yaw * pitch * roll; positive yaw turns +z toward +x).
#include "platform/engine/object/Transform.h"

#include <cmath>
#include <functional>

#include <glm/gtc/matrix_transform.hpp>

#include <gtest/gtest.h>

#include "platform/engine/base/Log.h"
#include "support/WorldTest.h"

namespace dd {
namespace {

// Checks Transform from two sides. The Euler tests call the static conversions alone, with no
// world, while the fixture tests build a small parent and child chain and change it through the
// setters. Expected values are either worked out by hand or recomputed by another route, such as
// angleAxis products or matrices multiplied up the chain. Comparisons go through shared helpers
// with one tolerance, except for world matrices, which must match exactly. Within a fixture test
// the steps build on each other, so their order matters.
constexpr float kTolerance = 1e-4f;

// Compares component by component without wrapping, so for angles 0 and 360 count as far apart.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
    EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

// Two rotations are the same when they move the axes alike (q and -q are one rotation).
void ExpectSameRotation(const glm::quat& actual, const glm::quat& expected) {
    // Where the three axes land fixes the whole rotation, so comparing the quaternions' own
    // components, which may differ in sign, is not needed.
    for (const glm::vec3 axis : {glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0, 0, 1)})
        ExpectNear(actual * axis, expected * axis);
}

TEST(TransformEulerTest, AxesFollowTheConvention) {
    struct Case {
        glm::vec3 degrees;
        glm::vec3 direction;
        glm::vec3 turned;
    };
    // The last row traced: pitch 90 takes up (0,1,0) to forward (0,0,1), then yaw 90 takes that to
    // right (1,0,0). With the order swapped, yaw would leave up alone and pitch would end at
    // (0,0,1).
    const Case cases[] = {
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},                                         // yaw turns forward toward right
        {{0, 90, 0}, {1, 0, 0}, {0, 0, -1}},  {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},  // pitch tips forward down
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},                                         // roll lifts right up
        {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},   // roll first, then yaw (yaw first would give -z)
        {{90, 90, 0}, {0, 0, 1}, {0, -1, 0}},  // pitch before yaw: straight down stays down
        {{90, 90, 0}, {0, 1, 0}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.degrees.x << " " << c.degrees.y << " " << c.degrees.z);
        ExpectNear(Transform::Euler(c.degrees) * c.direction, c.turned);
    }
    // Three different angles, none a multiple of 90, so a swapped axis or a wrong order cannot
    // cancel out as it might with right angles.
    const glm::vec3 d(30, 45, 60);
    const glm::vec3 r = glm::radians(d);
    ExpectSameRotation(Transform::Euler(d), glm::angleAxis(r.y, glm::vec3(0, 1, 0)) *
                                                glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
                                                glm::angleAxis(r.z, glm::vec3(0, 0, 1)));
}

TEST(TransformEulerTest, TheYawOfADirectionIsAtan2OfXAndZ) {
    for (const float yaw : {0.0f, 30.0f, 135.0f, 250.0f}) {
        const glm::vec3 forward = Transform::Euler({0, yaw, 0}) * glm::vec3(0, 0, 1);
        // Turned by yaw, +z becomes (sin yaw, 0, cos yaw), hence x is the first argument and z the
        // second.
        float measured = glm::degrees(std::atan2(forward.x, forward.z));
        // atan2 answers in -180..180: a yaw of 250 is measured as -110, and adding 360 gives 250
        // again.
        if (measured < 0) measured += 360.0f;
        EXPECT_NEAR(measured, yaw, kTolerance);
    }
}

TEST(TransformEulerTest, ToEulerRoundTrips) {
    // Pitch comes back in 0..90 or 270..360, every angle in 0..360.
    const glm::vec3 cases[] = {{10, 20, 30},    {350, 45, 10}, {0, 270, 0}, {45, 180, 90},
                               {300, 359, 181}, {0, 0, 0},     {280, 0, 30}};
    for (const glm::vec3& degrees : cases) {
        SCOPED_TRACE(testing::Message() << degrees.x << " " << degrees.y << " " << degrees.z);
        // The angles themselves are compared, so each case must already be in the form ToEuler
        // returns; a pitch of 100 or -10 would fail here though its rotation is right.
        ExpectNear(Transform::ToEuler(Transform::Euler(degrees)), degrees);
    }
    // Straight up or down the angles are not unique, but the rotation must survive.
    for (const glm::vec3& degrees : {glm::vec3(90, 30, 40), glm::vec3(-90, 200, 15)}) {
        SCOPED_TRACE(testing::Message() << degrees.x << " " << degrees.y << " " << degrees.z);
        // At a pitch of 90 or -90, yaw and roll turn about the same line, so many pairs give one
        // rotation. Only the rotations are compared here.
        ExpectSameRotation(Transform::Euler(Transform::ToEuler(Transform::Euler(degrees))), Transform::Euler(degrees));
    }
}

TEST(TransformEulerTest, ToEulerStaysBelow360) {
    // Pitch stops at 80 either way to keep clear of the poles, where the angles are not unique.
    for (int x = -80; x <= 80; x += 10)
        for (int y = 0; y < 360; y += 10)
            for (int z = 0; z < 360; z += 30) {
                const glm::vec3 e = Transform::ToEuler(Transform::Euler(glm::vec3(x, y, z)));
                for (int i = 0; i < 3; ++i) {
                    ASSERT_GE(e[i], 0.0f) << x << " " << y << " " << z;
                    // The bound is strict because a tiny negative angle wrapped by adding 360 can
                    // round to exactly 360.0f.
                    ASSERT_LT(e[i], 360.0f) << x << " " << y << " " << z;
                }
            }
}

class TransformTest : public WorldTest {
protected:
    // The members are set in declaration order, and child's initializer uses parent, so parent
    // must stay declared first.
    TransformTest()
        : parent(GameObject::Create("Parent").transform()), child(GameObject::Create("Child", &parent).transform()) {
        parent.SetLocalPosition({10, 0, 0});
        parent.SetLocalEulerAngles({0, 90, 0});
        parent.SetLocalScale({2, 2, 2});
        child.SetLocalPosition({0, 0, 1});
        child.SetLocalEulerAngles({0, 90, 0});
    }

    Transform& parent;
    Transform& child;
};

TEST_F(TransformTest, TheWorldPoseComesThroughTheParent) {
    // Traced: (0,0,1) doubled is (0,0,2), yaw 90 makes it (2,0,0), and the parent's position adds
    // 10 to x.
    ExpectNear(child.position(), {12, 0, 0});  // scaled, turned to +x, moved
    ExpectNear(child.eulerAngles(), {0, 180, 0});
    ExpectNear(child.forward(), {0, 0, -1});
    ExpectNear(child.lossyScale(), {2, 2, 2});
    ExpectNear(parent.InverseTransformPoint(child.position()), child.localPosition());

    child.SetPosition({10, 5, 0});
    // The world offset from the parent is (0,5,0); the yaw leaves it alone and the scale of 2
    // halves it to 2.5.
    ExpectNear(child.localPosition(), {0, 2.5f, 0});
    child.SetEulerAngles({0, 0, 0});
    // The parent already turns by 90, so a world yaw of 0 needs a local yaw of -90, reported as
    // 270.
    ExpectNear(child.localEulerAngles(), {0, 270, 0});
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseUnlessAsked) {
    Transform& other = GameObject::Create("Other").transform();
    other.SetLocalPosition({0, 3, 0});
    other.SetLocalEulerAngles({0, 0, 90});
    // Copies taken before the move, so the later checks compare with the old pose and not with
    // whatever the child has become.
    const glm::vec3 position = child.position();
    const glm::quat rotation = child.rotation();

    child.SetParent(&other);
    EXPECT_EQ(child.parent(), &other);
    EXPECT_EQ(parent.childCount(), 0);
    ExpectNear(child.position(), position);
    ExpectSameRotation(child.rotation(), rotation);
    // The new parent does not scale, so the child's own scale must grow from 1 to 2 to keep the
    // world scale.
    ExpectNear(child.lossyScale(), {2, 2, 2});

    child.SetParent(nullptr);
    EXPECT_EQ(child.parent(), nullptr);
    EXPECT_EQ(world.Find("Child"), &child.gameObject());
    ExpectNear(child.position(), position);

    const glm::vec3 local = child.localPosition();
    child.SetParent(&other, false);
    ExpectNear(child.localPosition(), local);
    // With false the local position stays and the world position jumps: (12,0,0) rolled by 90 is
    // (0,12,0), and 3 up makes (0,15,0).
    ExpectNear(child.position(), other.TransformPoint(local));
}

// The world matrix composed afresh up the whole chain, as a kept matrix must equal bit for bit.
glm::mat4 Composed(const Transform& t) {
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                            glm::scale(glm::mat4(1.0f), t.localScale());
    // Multiplies from the root downward, (root * child) * grandchild. Float products grouped
    // another way can differ in the last bits, which the exact comparison would report.
    return t.parent() ? Composed(*t.parent()) * local : local;
}

// Counts the moves its object's transform tells it of.
struct MoveWatcher : Component {
    int told = 0;
    // Counts rather than sets a flag, so being told twice for one change fails as well.
    void TransformMoved() override { ++told; }
};

// Each change is made after the matrices were read once, so a kept matrix that missed it shows; a watching
// component is told exactly when its object's matrix changes.
TEST_F(TransformTest, KeptWorldMatricesFollowEveryChangeUpAndDownTheChain) {
    Transform& grandchild = GameObject::Create("Grandchild", &child).transform();
    grandchild.SetLocalPosition({1, 2, 3});
    Transform& other = GameObject::Create("Other").transform();
    other.SetLocalPosition({0, 3, 0});
    std::vector<std::pair<Transform*, MoveWatcher*>> watched;
    // The child in the middle gets no watcher, so news of a moved parent has to reach the
    // grandchild through an unwatched transform.
    for (Transform* t : {&parent, &grandchild, &other}) {
        watched.emplace_back(t, &t->gameObject().AddComponent<MoveWatcher>());
        t->Watch();
    }
    struct Case {
        const char* change;
        std::function<void()> apply;
    };
    // The cases run in order on the same objects and nothing is reset between them. "Old parent
    // moved", for example, relies on the child having just left that parent, so only the parent's
    // watcher may be told.
    const Case cases[] = {
        {"nothing", [] {}},
        {"parent set where it is", [&] { parent.SetLocalPosition(parent.localPosition()); }},
        {"parent moved", [&] { parent.SetLocalPosition(parent.localPosition() + glm::vec3(1, 0, 0)); }},
        {"parent turned",
         [&] {
             parent.SetLocalEulerAngles({10, 20, 30});
         }},
        {"parent scaled",
         [&] {
             parent.SetLocalScale({1, 3, 1});
         }},
        {"parent moved back", [&] { parent.SetLocalPosition(parent.localPosition() - glm::vec3(1, 0, 0)); }},
        {"child moved",
         [&] {
             child.SetLocalPosition({4, 5, 6});
         }},
        {"grandchild moved",
         [&] {
             grandchild.SetLocalPosition({1, 2, -2});
         }},
        {"grandchild set in world space",
         [&] {
             grandchild.SetPosition({7, 7, 7});
         }},
        {"child moved under another parent", [&] { child.SetParent(&other, false); }},
        {"new parent moved",
         [&] {
             other.SetLocalPosition({0, 8, 0});
         }},
        {"old parent moved", [&] { parent.SetLocalPosition(parent.localPosition() + glm::vec3(0, 9, 0)); }},
        {"child made a root", [&] { child.SetParent(nullptr, false); }},
        {"child back under its first parent", [&] { child.SetParent(&parent, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        for (const Transform* t : {&parent, &child, &grandchild, &other}) (void)t->localToWorldMatrix();
        std::vector<glm::mat4> before;
        for (auto& [t, watcher] : watched) {
            before.push_back(t->localToWorldMatrix());
            // Cleared after the reads and just before the change, so only notices from this case
            // are counted.
            watcher->told = 0;
        }
        c.apply();
        // Reads the grandchild first, so it must come out right without an earlier read of its
        // parents having refreshed them.
        for (const Transform* t : {&grandchild, &child, &parent, &other}) {
            EXPECT_EQ(t->localToWorldMatrix(), Composed(*t)) << t->gameObject().name;
            // Column 3 of the matrix holds the translation, which position() must agree with.
            ExpectNear(t->position(), glm::vec3(Composed(*t)[3]));
        }
        // The expected count comes from the matrices themselves: 1 if this object's world matrix
        // differs from before, 0 if not, as when a parent is set where it already is.
        for (size_t i = 0; i < watched.size(); ++i)
            EXPECT_EQ(watched[i].second->told, watched[i].first->localToWorldMatrix() != before[i] ? 1 : 0)
                << watched[i].first->gameObject().name;
    }
}

TEST_F(TransformTest, ChildrenByNamePathAndIndex) {
    Transform& total = GameObject::Create("TotalReward", &child).transform();
    Transform& value = GameObject::Create("RewardValue", &total).transform();
    Transform& second = GameObject::Create("Second", &parent).transform();

    EXPECT_EQ(parent.Find("Child"), &child);
    EXPECT_EQ(parent.Find("Child/TotalReward/RewardValue"), &value);
    EXPECT_EQ(parent.Find("TotalReward"), nullptr);  // only direct children by name
    // One missing step makes the whole path fail; the part that was found is not returned.
    EXPECT_EQ(parent.Find("Child/Missing"), nullptr);
    EXPECT_EQ(parent.Find(""), nullptr);
    EXPECT_EQ(parent.childCount(), 2);
    EXPECT_EQ(&parent.GetChild(0), &child);
    EXPECT_EQ(&parent.GetChild(1), &second);
    EXPECT_EQ(second.GetSiblingIndex(), 1);
    EXPECT_EQ(&value.root(), &parent);
    // Holds for descendants at any depth: value sits three levels below parent.
    EXPECT_TRUE(value.IsChildOf(parent));
    EXPECT_FALSE(parent.IsChildOf(value));
}

TEST_F(TransformTest, AnObjectCannotMoveUnderItsOwnChild) {
    // Must exist before the refused move so that it catches the message.
    LogCapture capture;
    parent.SetParent(&child);
    // The refusal leaves both links as they were. A loop of parents would give walks up the chain,
    // such as Composed, no root to stop at.
    EXPECT_EQ(parent.parent(), nullptr);
    EXPECT_EQ(child.parent(), &parent);
    EXPECT_EQ(capture.Count("transform: cannot move \"Parent\" under its own child"), 1);
}

}  // namespace
}  // namespace dd
