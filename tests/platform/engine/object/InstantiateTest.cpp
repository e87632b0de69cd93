// Instantiate: copies an object tree with its registered field values; references inside the tree
// follow the copy, references outside it stay; the copy's root is named "<name> (Clone)".
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/base/Log.h"
#include "platform/engine/object/Ref.h"
#include "support/Recorder.h"
#include "support/WorldTest.h"

namespace dd {
namespace {

using ::testing::ElementsAre;

// Builds a small tree with references in several directions, copies it and compares the copy with
// the original. Bay is the root, with Light and Sign as children, and Depot stands outside the
// tree. The two gauges point down to a child, up to the root and out to Depot, and a hook call on
// Bay targets Sign, so a copy that merely duplicated the pointers would be caught. The tests find
// the copied children by index, which relies on Light being created before Sign.
class InstantiateTest : public WorldTest {
protected:
    InstantiateTest()
        : depot(GameObject::Create("Depot")),
          bay(GameObject::Create("Bay")),
          light(GameObject::Create("Light", &bay.transform())),
          sign(GameObject::Create("Sign", &bay.transform())),
          bayGauge(bay.AddComponent<Gauge>()),
          lightGauge(light.AddComponent<Gauge>()) {
        bay.tag = "Parking";
        bay.layer = 3;
        bay.transform().SetLocalPosition({1, 2, 3});
        bay.transform().SetLocalScale({2, 2, 2});
        // Differs from the default, so the copy has to carry the flag over; it also gives the
        // hook's SetActive(true) a visible effect.
        sign.SetActive(false);
        sign.transform().SetLocalPosition({0, 4, 0});
        bayGauge.count = 4;
        bayGauge.label = "bay";
        bayGauge.marker = &light;
        bayGauge.partner = &lightGauge;
        bayGauge.SetEnabled(false);
        lightGauge.marker = &depot;      // outside the tree
        lightGauge.partner = &bayGauge;  // the tree's own root
        // Builds by hand the kind of call that the content reader would make from a file.
        // FindMethod also fills methodOwner through its second argument, so the call has to exist
        // before the lookup.
        const TypeInfo& objectType = TestTypes().GameObjectType();
        HookCall call;
        call.target = &sign;
        call.type = &objectType;
        call.method = objectType.FindMethod("SetActive", &call.methodOwner);
        call.arguments = {true};
        bayGauge.onDone.calls.push_back(call);
    }

    GameObject& depot;
    GameObject& bay;
    GameObject& light;
    GameObject& sign;
    Gauge& bayGauge;
    Gauge& lightGauge;
};

TEST_F(InstantiateTest, TheCopyHasTheTreeAndItsValues) {
    GameObject& copy = Instantiate(bay);
    // The root alone gets the suffix; the children keep their plain names, as checked below.
    EXPECT_EQ(copy.name, "Bay (Clone)");
    EXPECT_EQ(copy.tag, "Parking");
    EXPECT_EQ(copy.layer, 3);
    EXPECT_EQ(copy.transform().localPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(copy.transform().localScale(), glm::vec3(2, 2, 2));
    // With no parent given, the copy becomes a root object in the active scene.
    EXPECT_EQ(copy.scene(), &world.activeScene());
    EXPECT_EQ(copy.transform().parent(), nullptr);
    ASSERT_EQ(copy.transform().childCount(), 2);
    GameObject& copyLight = copy.transform().GetChild(0).gameObject();
    GameObject& copySign = copy.transform().GetChild(1).gameObject();
    EXPECT_EQ(copyLight.name, "Light");
    EXPECT_EQ(copySign.name, "Sign");
    EXPECT_FALSE(copySign.activeSelf());
    EXPECT_EQ(copySign.transform().localPosition(), glm::vec3(0, 4, 0));

    Gauge* copyGauge = copy.GetComponent<Gauge>();
    Gauge* copyLightGauge = copyLight.GetComponent<Gauge>();
    ASSERT_NE(copyGauge, nullptr);
    ASSERT_NE(copyLightGauge, nullptr);
    EXPECT_NE(copyGauge, &bayGauge);
    EXPECT_EQ(copyGauge->count, 4);
    EXPECT_EQ(copyGauge->label, "bay");
    EXPECT_FALSE(copyGauge->enabled());
    // Bay's gauge was disabled and Light's was not, so the flag has to be copied for each
    // component separately.
    EXPECT_TRUE(copyLightGauge->enabled());
}

TEST_F(InstantiateTest, ReferencesInsideTheTreeFollowTheCopy) {
    GameObject& copy = Instantiate(bay);
    GameObject& copyLight = copy.transform().GetChild(0).gameObject();
    GameObject& copySign = copy.transform().GetChild(1).gameObject();
    Gauge& copyGauge = *copy.GetComponent<Gauge>();
    Gauge& copyLightGauge = *copyLight.GetComponent<Gauge>();

    // Covers a root that refers to its child's object and component, and a child that refers back
    // to the root. Whatever order the objects are copied in, one of these points at something that
    // is copied later.
    EXPECT_EQ(copyGauge.marker, &copyLight);
    EXPECT_EQ(copyGauge.partner, &copyLightGauge);
    EXPECT_EQ(copyLightGauge.partner, &copyGauge);
    // Depot has no counterpart in the copy, so the reference keeps the original address.
    EXPECT_EQ(copyLightGauge.marker, &depot);
    ASSERT_EQ(copyGauge.onDone.calls.size(), 1u);
    EXPECT_EQ(copyGauge.onDone.calls[0].target, &copySign);

    // The original is untouched, and its hook still reaches its own object.
    EXPECT_EQ(bayGauge.marker, &light);
    EXPECT_EQ(lightGauge.partner, &bayGauge);
    // Fires the copy's hook: it switches on the copied Sign, which was copied inactive, and leaves
    // the original Sign off.
    copyGauge.onDone.Invoke();
    EXPECT_TRUE(copySign.activeSelf());
    EXPECT_FALSE(sign.activeSelf());
}

TEST_F(InstantiateTest, UnderAParentAndWithoutUnregisteredComponents) {
    light.AddComponent<Recorder>(log);
    LogCapture capture;
    GameObject& copy = Instantiate(bay, &depot.transform());
    EXPECT_EQ(copy.transform().parent(), &depot.transform());
    // Depot was never moved, so the local position copied from Bay is also the world position.
    EXPECT_EQ(copy.transform().position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(depot.transform().Find("Bay (Clone)/Light"), &copy.transform().GetChild(0));
    // The component is left out with a log line, while its object and the rest of the tree are
    // still copied.
    EXPECT_EQ(copy.transform().GetChild(0).gameObject().GetComponent<Recorder>(), nullptr);
    EXPECT_THAT(capture.Lines(), ElementsAre("instantiate: left out a component of an unregistered type on \"Light\""));
}

}  // namespace
}  // namespace dd
