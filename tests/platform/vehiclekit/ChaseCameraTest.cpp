// ChaseCamera: the top view at its distance and fixed rotation from the car, a look-ahead that grows with speed up
// to its limit and never brings the car nearer or farther, walls kept out of the view, distance and rotation written by
// game code each frame, auto-focus, the chase mode behind the car, a target switched at run time, and the eased view
// and distance changes.
#include "platform/vehiclekit/ChaseCamera.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/render/Camera.h"
#include "platform/shell/RunServices.h"
#include "platform/vehiclekit/CarRig.h"
#include "platform/vehiclekit/VehicleSceneManager.h"

namespace dd {
namespace {

struct Watch {
    CarRig rig{3000.0f};
    GameObject& cameraObject = rig.scene.Object("Camera", glm::vec3(0, 50, 0));
    ChaseCamera& camera = cameraObject.AddComponent<ChaseCamera>();

    Watch() {
        camera.SetTarget(&rig.controller);
        camera.topViewAngle = glm::vec3(30, -20, 0);
        camera.distance = 15.0f;
    }
    // Where the top view looks: the point of its middle line at the car's height.
    glm::vec3 Focus() const {
        const glm::vec3 from = cameraObject.transform().position();
        const glm::vec3 view = cameraObject.transform().forward();
        return from + view * ((rig.At().y - from.y) / view.y);
    }
    // How deep the car sits in the view: metres along the middle line, which sets its size on screen.
    float Depth() const {
        return glm::dot(rig.At() - cameraObject.transform().position(), cameraObject.transform().forward());
    }
};

TEST(ChaseCameraTest, TopViewSitsAtItsDistanceAlongItsRotationAndLooksAhead) {
    Watch w;
    w.rig.scene.Run(1.0f);
    const glm::quat expected = Transform::Euler(glm::vec3(30, -20, 0));
    EXPECT_LT(glm::length(w.cameraObject.transform().forward() - expected * glm::vec3(0, 0, 1)), 1e-4f);
    EXPECT_LT(glm::length(w.Focus() - w.rig.At()), 0.1f) << "at rest it looks at the car";

    // Speeding up draws the focus ahead of the car, along its motion, up to the limit.
    w.rig.Hold(1.0f);
    w.rig.scene.Run(1.0f);
    const float leadSlow = glm::dot(w.Focus() - w.rig.At(), glm::vec3(0, 0, 1));
    EXPECT_GT(leadSlow, 1.0f);
    w.rig.scene.Run(6.0f);
    const glm::vec3 lead = w.Focus() - w.rig.At();
    EXPECT_GT(lead.z, leadSlow);
    EXPECT_NEAR(glm::length(lead), w.camera.maxLookAhead, 0.2f);

    // Game code moves the view each frame; the camera follows the written values at once.
    w.camera.distance = 40.0f;
    w.camera.topViewAngle = glm::vec3(60, 90, 0);
    w.rig.scene.Run(0.02f);
    EXPECT_NEAR(glm::length(w.cameraObject.transform().position() - (w.rig.At() + lead)), 40.0f, 1.0f);
    EXPECT_LT(
        glm::length(w.cameraObject.transform().forward() - Transform::Euler(glm::vec3(60, 90, 0)) * glm::vec3(0, 0, 1)),
        1e-4f);
}

// Speeding up and braking hard move the look-ahead a full limit's worth, yet the car stays as deep in the view, so
// a vehicle of any length is framed the same at speed, braking and at rest.
TEST(ChaseCameraTest, TopViewKeepsTheCarAtItsDistanceWhileItSpeedsUpAndBrakes) {
    Watch w;
    w.rig.controller.semiAutomaticGear = true;  // the brake held at rest must not back it up
    w.rig.scene.Run(PhysicsScene::kStep);
    float nearest = w.Depth(), farthest = w.Depth(), fastest = 0.0f;
    const auto drive = [&](float throttle, float brake, float seconds) {
        w.rig.Hold(throttle, 0.0f, brake);
        for (float t = 0.0f; t < seconds; t += PhysicsScene::kStep) {
            w.rig.scene.Run(PhysicsScene::kStep);
            nearest = std::min(nearest, w.Depth());
            farthest = std::max(farthest, w.Depth());
            fastest = std::max(fastest, w.rig.controller.speed());
        }
    };
    drive(1.0f, 0.0f, 6.0f);
    EXPECT_GT(glm::length(w.Focus() - w.rig.At()), 0.9f * w.camera.maxLookAhead) << "looking ahead at speed";
    drive(0.0f, 1.0f, 3.0f);
    EXPECT_NEAR(w.rig.controller.speed(), 0.0f, 0.5f) << "braked to rest";
    EXPECT_LT(glm::length(w.Focus() - w.rig.At()), 0.5f) << "looking at the car again";
    EXPECT_GT(fastest / 3.6f, w.camera.maxLookAhead / w.camera.lookAheadTime) << "fast enough to reach the limit";
    EXPECT_NEAR(nearest, w.camera.distance, 0.05f);
    EXPECT_NEAR(farthest, w.camera.distance, 0.05f);
}

// A body between the car and the camera (a trailer, traffic) is looked through; a wall of the world behind it brings
// the camera in front of the wall at once, and once the car has driven on the camera eases back out, not in one jump.
TEST(ChaseCameraTest, TopViewStandsInFrontOfAWallBehindTheCarAndEasesBackOutPastIt) {
    Watch w;
    w.rig.scene.Body("Trailer", glm::vec3(0, 3, -4), glm::vec3(4, 6, 2), 500.0f);
    w.rig.scene.Run(0.5f);
    EXPECT_NEAR(w.Depth(), w.camera.distance, 0.05f) << "a body is no wall";

    w.rig.scene.Box("Wall", glm::vec3(0, 10, -6), glm::vec3(40, 20, 1));
    w.rig.scene.Run(PhysicsScene::kStep);
    EXPECT_GT(w.cameraObject.transform().position().z, -5.5f) << "in front of the wall's face";
    EXPECT_LT(w.Depth(), w.camera.distance - 5.0f);
    const glm::quat expected = Transform::Euler(glm::vec3(30, -20, 0));
    EXPECT_LT(glm::length(w.cameraObject.transform().forward() - expected * glm::vec3(0, 0, 1)), 1e-4f)
        << "still the top view's rotation";

    w.rig.controller.semiAutomaticGear = true;
    w.rig.Hold(1.0f);
    float largestStep = 0.0f;
    for (float t = 0.0f; t < 4.0f; t += PhysicsScene::kStep) {
        const float before = w.Depth();
        w.rig.scene.Run(PhysicsScene::kStep);
        largestStep = std::max(largestStep, w.Depth() - before);
    }
    EXPECT_NEAR(w.Depth(), w.camera.distance, 0.05f) << "back at its distance";
    EXPECT_LT(largestStep, 1.0f) << "eased out";
}

TEST(ChaseCameraTest, TheCameraOnItsObjectDrawsWithItsFieldOfView) {
    Watch w;
    Camera& view = w.cameraObject.AddComponent<Camera>();
    w.camera.fieldOfView = 42.0f;
    w.rig.scene.Run(0.1f);
    EXPECT_EQ(view.fieldOfView, 42.0f);
    w.camera.fieldOfView = 70.0f;  // written by game code while playing
    w.rig.scene.Run(0.1f);
    EXPECT_EQ(view.fieldOfView, 70.0f);
}

TEST(ChaseCameraTest, AutoFocusBacksOffToFitTheCar) {
    Watch w;
    w.camera.distance = 1.0f;
    EXPECT_EQ(w.camera.ViewDistance(), 1.0f);
    w.camera.autoFocus = true;
    const float fitted = w.camera.ViewDistance();
    EXPECT_GT(fitted, 4.0f) << "a 4.2 m car needs more than a metre";
    w.camera.distance = 100.0f;
    EXPECT_EQ(w.camera.ViewDistance(), 100.0f) << "never closer than the distance asked for";
}

TEST(ChaseCameraTest, ChaseModeSitsBehindTheCarAndFollowsATargetSwitchedAtRunTime) {
    Watch w;
    w.camera.mode = ChaseCameraMode::Chase;
    w.camera.distance = 8.0f;
    w.rig.scene.Run(3.0f);
    const glm::vec3 offset = w.cameraObject.transform().position() - w.rig.At();
    EXPECT_NEAR(offset.z, -8.0f, 0.2f);
    EXPECT_NEAR(offset.y, w.camera.height, 0.2f);
    EXPECT_GT(w.cameraObject.transform().forward().z, 0.9f) << "looking the way the car faces";

    GameObject& other = CarRig::Load(w.rig.scene, kTestCar, glm::vec3(30, 0, 30));
    w.camera.SetTarget(other.GetComponent<CarController>());
    w.rig.scene.Run(3.0f);
    EXPECT_LT(glm::length(w.cameraObject.transform().position() -
                          (other.transform().position() + glm::vec3(0, w.camera.height, -8))),
              0.3f);
}

// The eased view changes need no car: a world with the scene's player camera and a behaviour of the game's own that
// runs the top-view move, as a level component does.
class ViewChange : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 64.0;  // 1/16 s is exactly four frames

    ViewChange() {
        manager.SetPlayerCamera(&camera);
        camera.distance = 20.0f;
        camera.topViewAngle = glm::vec3(15, -5, 0);
        Step(1);  // the frame time the routines read when they start
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) world.Frame(kFrame);
    }

    RunServices run{RunDescription::WorldOnly(nullptr)};
    World& world = run.world();
    VehicleSceneManager& manager = GameObject::Create("VehicleSceneManager").AddComponent<VehicleSceneManager>();
    GameObject& cameraObject = GameObject::Create("Camera");
    ChaseCamera& camera = cameraObject.AddComponent<ChaseCamera>();
    Behaviour& host = GameObject::Create("Level").AddComponent<RoutineHost>();

private:
    class RoutineHost : public Behaviour {};
};

TEST_F(ViewChange, TopViewMoveTakesTheLongWayRoundAndLandsExactlyAfterAboutTwoSeconds) {
    const glm::vec3 angle(21.5f, -200.0f, 0.0f);
    host.StartCoroutine(camera.SetTopCameraView(35.0f, angle));
    EXPECT_GT(camera.distance, 20.0f) << "the first step is taken at once";
    Step(16);  // a quarter of a second
    EXPECT_GT(camera.distance, 20.0f);
    EXPECT_LT(camera.distance, 35.0f);
    // Angles move as plain numbers: -5 to -200 passes through -100, not round through +160.
    EXPECT_LT(camera.topViewAngle.y, -60.0f);
    EXPECT_GT(camera.topViewAngle.y, -200.0f);
    EXPECT_GT(camera.topViewAngle.x, 15.0f);
    EXPECT_LT(camera.topViewAngle.x, 21.5f);

    // Still running at 1.9 s: a value written meanwhile is taken most of the way back to the target.
    Step(122 - 17);
    camera.distance = 50.0f;
    Step(1);
    EXPECT_LT(camera.distance, 36.0f);
    // Done by 2.1 s, exactly on both targets; afterwards it writes nothing.
    Step(12);
    EXPECT_EQ(camera.distance, 35.0f);
    EXPECT_EQ(camera.topViewAngle, angle);
    camera.distance = 50.0f;
    Step(5);
    EXPECT_EQ(camera.distance, 50.0f);
}

TEST_F(ViewChange, DistanceChangeEndsAfterASixteenthOfASecondAndDropsCallsMeanwhile) {
    camera.SetCameraDistance(30.0f);
    EXPECT_TRUE(camera.distanceChangeBusy);
    Step(1);
    camera.SetCameraDistance(45.0f);  // dropped, not queued
    Step(2);
    EXPECT_TRUE(camera.distanceChangeBusy);
    EXPECT_GT(camera.distance, 20.0f);
    EXPECT_LT(camera.distance, 30.0f);
    Step(1);
    EXPECT_FALSE(camera.distanceChangeBusy);
    EXPECT_EQ(camera.distance, 30.0f);
    Step(8);
    EXPECT_EQ(camera.distance, 30.0f);

    camera.SetCameraDistance(45.0f);  // free again
    Step(4);
    EXPECT_EQ(camera.distance, 45.0f);
}

TEST_F(ViewChange, DistanceChangeMovesTheScenesPlayerCamera) {
    GameObject& otherObject = GameObject::Create("SpareCamera");
    ChaseCamera& other = otherObject.AddComponent<ChaseCamera>();
    other.distance = 10.0f;
    other.SetCameraDistance(40.0f);
    Step(4);
    EXPECT_EQ(camera.distance, 40.0f);
    EXPECT_EQ(other.distance, 10.0f);
    EXPECT_FALSE(other.distanceChangeBusy);
}

TEST_F(ViewChange, SwitchingTheCameraOffEndsItsDistanceChange) {
    camera.SetCameraDistance(30.0f);
    Step(1);
    cameraObject.SetActive(false);
    EXPECT_FALSE(camera.distanceChangeBusy);
    cameraObject.SetActive(true);
    const float reached = camera.distance;
    Step(4);
    EXPECT_EQ(camera.distance, reached) << "the stopped change stays stopped";
    camera.SetCameraDistance(25.0f);
    Step(4);
    EXPECT_EQ(camera.distance, 25.0f);
}

}  // namespace
}  // namespace dd
