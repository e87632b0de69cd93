// Trailer: a truck backing its hitch into the attach trigger gets the trailer joined at the hitch, the
// attach hook runs once at the end, the trailer follows the truck, and a detached trailer stays put.
#include "platform/vehiclekit/Trailer.h"

#include <gtest/gtest.h>

#include "platform/engine/physics/Rigidbody.h"
#include "platform/vehiclekit/CarRig.h"

namespace dd {
namespace {

// What game code does with the hook: look at the trailer as it is when the attach has finished.
class HookedTrailer : public Trailer {
public:
    int attaches = 0;
    bool joinedWhenHooked = false;

protected:
    void OnAttached() override {
        ++attaches;
        joinedWhenHooked = isAttached() && truck;
    }
};

// A four-wheeled trailer behind the rig's car, its tongue's trigger 3 m behind the car's hitch.
struct Towing {
    CarRig rig;
    GameObject& trailer = rig.scene.Object("Trailer", glm::vec3(0, 0, -8.5f));
    Rigidbody& body = trailer.AddComponent<Rigidbody>();
    HookedTrailer& hook = trailer.AddComponent<HookedTrailer>();
    GameObject& tongue = rig.scene.Box("Tongue", glm::vec3(0, 0.5f, 3.0f), glm::vec3(0.8f), true, &trailer.transform());

    Towing() {
        body.SetMass(800.0f);
        body.SetCenterOfMass(glm::vec3(0, 0.45f, 0));
        rig.scene.Box("Bed", glm::vec3(0, 0.9f, 0), glm::vec3(1.8f, 0.9f, 4.0f), false, &trailer.transform());
        hook.attachTrigger = tongue.GetComponent<Collider>();
        for (float x : {-0.8f, 0.8f})
            for (float z : {-1.3f, 1.3f}) {
                WheelSettings wheel;
                wheel.position = glm::vec3(x, 0.35f, z);
                hook.wheels.push_back(wheel);
            }
        rig.scene.Run(1.0f);
    }
    glm::vec3 Hitch() const { return rig.controller.hitch->transform().position(); }
    float Gap() const { return glm::length(Hitch() - tongue.transform().position()); }
};

TEST(TrailerTest, BackingTheHitchIntoTheTriggerAttaches) {
    Towing t;
    EXPECT_FALSE(t.hook.isAttached());
    const glm::vec3 parked = t.trailer.transform().position();
    EXPECT_NEAR(parked.z, -8.5f, 0.05f) << "it stands on its braked wheels";

    t.rig.Hold(0.0f, 0.0f, 0.25f);  // without the gear button the brake pedal backs the car up slowly
    for (int i = 0; i < 300 && !t.hook.isAttached(); ++i) t.rig.scene.Run(0.02f);
    ASSERT_TRUE(t.hook.isAttached());
    EXPECT_EQ(t.hook.attaches, 1);
    EXPECT_TRUE(t.hook.joinedWhenHooked);
    EXPECT_EQ(t.hook.truck.Get(), &t.rig.controller);
    EXPECT_EQ(t.rig.controller.towed.Get(), &t.hook) << "the truck knows what it tows";
    EXPECT_LT(t.Gap(), 0.5f) << "joined where the hitch met the tongue";

    t.rig.Hold(0.6f);
    t.rig.scene.Run(1.0f);  // through reverse to rest and away
    const float gapAtStart = t.Gap();
    t.rig.scene.Run(4.0f);
    EXPECT_GT(t.trailer.transform().position().z, parked.z + 10.0f);
    EXPECT_NEAR(t.Gap(), gapAtStart, 0.05f) << "held at the hitch";
    EXPECT_GT(t.trailer.transform().up().y, 0.95f);
    EXPECT_EQ(t.hook.attaches, 1);

    t.hook.Detach();
    EXPECT_FALSE(t.hook.isAttached());
    EXPECT_FALSE(t.hook.truck);
    EXPECT_FALSE(t.rig.controller.towed);
    t.rig.scene.Run(3.0f);
    EXPECT_GT(t.Gap(), 10.0f) << "the truck drives on alone";
    EXPECT_EQ(t.hook.attaches, 1);
}

TEST(TrailerTest, OnlyTheHitchInTheTriggerAttaches) {
    // Backing up, the car's rear enters the tongue's trigger either way; without a hitch there, nothing joins.
    for (bool hitchAtTheFront : {true, false}) {
        SCOPED_TRACE(hitchAtTheFront ? "hitch at the front bumper" : "no hitch");
        Towing t;
        if (hitchAtTheFront) t.rig.controller.hitch->transform().SetLocalPosition(glm::vec3(0, 0.5f, 2.25f));
        else t.rig.controller.hitch = nullptr;
        t.rig.Hold(0.0f, 0.0f, 0.25f);
        t.rig.scene.Run(4.0f);
        EXPECT_LT(t.rig.car.transform().position().z, -3.5f) << "the rear went past the tongue";
        EXPECT_FALSE(t.hook.isAttached());
        EXPECT_EQ(t.hook.attaches, 0);
    }
}

}  // namespace
}  // namespace dd
