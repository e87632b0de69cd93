// The shipped on-screen driving controls (content/UI/DrivingControls) feed the screen's VehicleInput:
// the wheel steers with a drag around its centre and springs back when let go, the pedals act while
// held, and a press on the gear widget runs the gear button's press listeners at once.
#include <algorithm>
#include <cmath>
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/engine/input/Input.h"
#include "platform/engine/render/UiDrawList.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/UiTest.h"
#include "platform/vehiclekit/GearButton.h"
#include "platform/vehiclekit/Pedal.h"
#include "platform/vehiclekit/SteeringWheel.h"
#include "platform/vehiclekit/VehicleInput.h"

namespace dd {
namespace {

constexpr const char* kKnob = "/Hud/DrivingControls/Steering/Wheel/Marker";

class DrivingControlsTest : public UiTest {
protected:
    DrivingControlsTest() {
        VehicleInput::Reset();
        AddFont();
        std::filesystem::copy(std::filesystem::path(DD_SOURCE_CONTENT) / "UI", content.Path() / "UI",
                              std::filesystem::copy_options::recursive);
        Add(R"({"name": "Hud", "components": [{"type": "Canvas"}], "children": [{"prefab": "UI/DrivingControls"}]})");
        wheel = Find("/Hud/DrivingControls/Steering").GetComponent<SteeringWheel>();
        Step();
    }
    ~DrivingControlsTest() override {
        VehicleInput::Reset();
        Input::Reset();
    }

    // A point `degrees` clockwise from the top of the wheel, `radius` window pixels from its centre.
    glm::vec2 OnWheel(float degrees, float radius = 150.0f) {
        const float a = glm::radians(degrees);
        return CentreOf("/Hud/DrivingControls/Steering") + glm::vec2(std::sin(a), -std::cos(a)) * radius;
    }
    // Where the rim knob is drawn (the middle of its box, turned with the wheel), and its distance from the
    // wheel's centre straight (190 layout units), in window pixels.
    glm::vec2 KnobDrawn() {
        const auto space = UiLayout::SpaceOf(Find(kKnob));
        return space ? space->TurnOnScreen(space->WindowRect().Center()) : glm::vec2(0.0f);
    }
    float KnobRadius() { return 190.0f * UiLayout::SpaceOf(Find(kKnob))->scale.x; }
    // Drags from `from` to `to` degrees in 15-degree moves, a frame each.
    void TurnWheel(float from, float to) {
        const float step = to > from ? 15.0f : -15.0f;
        for (float d = from + step; step > 0 ? d <= to : d >= to; d += step) Move(OnWheel(d));
    }
    // The combined input now; no keys are held, so the keyboard's easing plays no part.
    static VehicleInputState Combined() {
        KeySteering keys;
        return VehicleInput::Read(0.0f, keys);
    }
    static float Steer() { return Combined().steer; }

    SteeringWheel* wheel;
};

TEST_F(DrivingControlsTest, WheelSteersWithTheDragAndSpringsBack) {
    Down(OnWheel(0));
    TurnWheel(0, 90);
    EXPECT_NEAR(wheel->angle, 90.0f, 1e-3f);
    EXPECT_NEAR(Steer(), 90.0f / 270.0f, 1e-5f);
    Step(30);  // held still, it stays
    EXPECT_NEAR(Steer(), 90.0f / 270.0f, 1e-5f);
    // The rim marker shows the turn: it is drawn on the rim at the wheel's angle.
    EXPECT_NEAR(glm::distance(KnobDrawn(), OnWheel(90, KnobRadius())), 0.0f, 0.01f);

    Up(OnWheel(90));  // this frame springs back 9 degrees (540 a second at 60 frames)
    EXPECT_NEAR(wheel->angle, 81.0f, 1e-3f);
    Step(4);
    EXPECT_NEAR(wheel->angle, 45.0f, 1e-3f);
    EXPECT_NEAR(Steer(), 45.0f / 270.0f, 1e-5f);
    Step(5);
    EXPECT_EQ(wheel->angle, 0.0f);
    Step(3);
    EXPECT_EQ(Steer(), 0.0f);  // and stays straight
}

TEST_F(DrivingControlsTest, WheelStopsAtFullLockAndDoesNotJumpAcrossItsCentre) {
    Down(OnWheel(0));
    TurnWheel(0, 390);
    EXPECT_NEAR(wheel->angle, 270.0f, 1e-3f);
    EXPECT_NEAR(Steer(), 1.0f, 1e-6f);
    TurnWheel(390, 330);  // back from the stop
    EXPECT_NEAR(wheel->angle, 210.0f, 1e-3f);
    Up(OnWheel(330));
    Step(60);

    Down(OnWheel(0));
    TurnWheel(0, -495);
    EXPECT_NEAR(Steer(), -1.0f, 1e-6f);
    TurnWheel(-495, -450);
    const float before = wheel->angle;
    Move(CentreOf("/Hud/DrivingControls/Steering") + glm::vec2(2, 0));  // through the middle
    Move(OnWheel(-450 + 180));
    EXPECT_EQ(wheel->angle, before);
    Find("/Hud/DrivingControls/Steering").SetActive(false);  // crane controls replace it: straight at once
    EXPECT_EQ(Steer(), 0.0f);
}

// The wheel shows the steering the car gets: the arrow keys turn it as they ease in and out, and a finger on it
// takes it over from where it shows, the keys not counting while it is held.
TEST_F(DrivingControlsTest, KeyboardSteeringTurnsTheWheelAndAFingerOnItWins) {
    KeySteering keys;  // the driven car's easing, read once a frame as its physics step would
    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            VehicleInput::Read(1.0f / 60.0f, keys);
            Step();
        }
    };
    auto expectShown = [&](float degrees) {
        EXPECT_NEAR(glm::distance(KnobDrawn(), OnWheel(degrees, KnobRadius())), 0.0f, 0.05f) << degrees;
    };
    struct Hold {
        Key key;  // Key::Space stands for no arrow held
        int frames;
        float shown;  // degrees of wheel turn: 270 is full lock
    };
    for (const Hold& h : {Hold{Key::Right, 6, 67.5f}, Hold{Key::Right, 30, 270.0f}, Hold{Key::Space, 6, 162.0f},
                          Hold{Key::Space, 10, 0.0f}, Hold{Key::A, 12, -135.0f}}) {
        Input::Reset();
        Input::SetKey(h.key, true);
        frames(h.frames);
        expectShown(h.shown);
    }
    EXPECT_EQ(wheel->angle, 0.0f) << "the keys turn what the wheel shows, not the screen's own steering";

    Down(OnWheel(0));  // A still held
    TurnWheel(0, 90);
    expectShown(-45.0f);
    EXPECT_NEAR(VehicleInput::Read(1.0f / 60.0f, keys).steer, -45.0f / 270.0f, 1e-5f);
    Up(OnWheel(90));
    Input::Reset();
    frames(30);
    expectShown(0.0f);
    EXPECT_EQ(Steer(), 0.0f);
}

// The whole picture turns with what the wheel shows, rim, spokes and knob together, about its centre; the square a
// finger catches it in stays straight.
TEST_F(DrivingControlsTest, ThePictureTurnsWithTheShownSteeringAndTheTouchAreaStaysStraight) {
    const Image& picture = *Find("/Hud/DrivingControls/Steering/Wheel").GetComponent<Image>();
    const UiRect area = RectOf("/Hud/DrivingControls/Steering");
    const float half = area.Size().y * 0.5f;
    struct Case {
        float degrees;  // the screen's steering, as wheel degrees clockwise
    };
    for (const Case c : {Case{0.0f}, Case{45.0f}, Case{90.0f}, Case{-120.0f}, Case{270.0f}}) {
        SCOPED_TRACE(c.degrees);
        VehicleInput::Of(VehicleInput::Source::Keyboard).steer = c.degrees / wheel->maxAngle;
        Step();
        EXPECT_NEAR(wheel->shownAngle, c.degrees, 1e-3f);
        UiDrawList list;
        BuildUiDrawList(world, list);
        const auto drawn = std::find_if(list.quads.begin(), list.quads.end(),
                                        [&](const UiQuad& q) { return q.texture == picture.sprite->GetTexture(); });
        ASSERT_NE(drawn, list.quads.end());
        const auto corners = drawn->Corners();
        // The top of the picture (where the knob sits) and the end of its left spoke, turned by the shown angle.
        EXPECT_NEAR(glm::distance((corners[0] + corners[1]) * 0.5f, OnWheel(c.degrees, half)), 0.0f, 0.05f);
        EXPECT_NEAR(glm::distance((corners[0] + corners[3]) * 0.5f, OnWheel(c.degrees - 90.0f, half)), 0.0f, 0.05f);
        EXPECT_NEAR(glm::distance(KnobDrawn(), OnWheel(c.degrees, KnobRadius())), 0.0f, 0.05f);
    }

    // Turned 45 degrees, the wheel is still caught in its own square's corner, not beyond its side.
    VehicleInput::Of(VehicleInput::Source::Keyboard).steer = 45.0f / wheel->maxAngle;
    Step();
    const Graphic* touch = Find("/Hud/DrivingControls/Steering").GetComponent<Image>();
    EXPECT_EQ(UiLayout::RaycastAt(world, area.Center() + glm::vec2(0.95f * half, -0.95f * half)), touch);
    EXPECT_NE(UiLayout::RaycastAt(world, area.Center() + glm::vec2(1.2f * half, 0.0f)), touch);
}

TEST_F(DrivingControlsTest, PedalsActWhileHeld) {
    const glm::vec2 gas = CentreOf("/Hud/DrivingControls/Pedals/Gas");
    const glm::vec2 brake = CentreOf("/Hud/DrivingControls/Pedals/Brake");
    Down(gas, 1);
    Step(5);
    EXPECT_EQ(Combined().throttle, 1.0f);
    EXPECT_EQ(Combined().brake, 0.0f);
    Down(brake, 2);  // both feet, as two fingers
    EXPECT_EQ(Combined().throttle, 1.0f);
    EXPECT_EQ(Combined().brake, 1.0f);
    Move(gas + glm::vec2(0, -500), 1);  // sliding off still holds the pedal
    EXPECT_EQ(Combined().throttle, 1.0f);
    Up(gas + glm::vec2(0, -500), 1);
    EXPECT_EQ(Combined().throttle, 0.0f);
    EXPECT_EQ(Combined().brake, 1.0f);
    Find("/Hud/DrivingControls/Pedals").SetActive(false);
    EXPECT_EQ(Combined().brake, 0.0f);
}

TEST_F(DrivingControlsTest, GearWidgetPressRunsTheGearButtonListenersAndShowsItsHandle) {
    GearButton& gear = *Find("/Hud/DrivingControls/Gear").GetComponent<GearButton>();
    ASSERT_TRUE(gear.gearHandle);
    EXPECT_EQ(gear.gearHandle->gameObject().name, "Handle");
    int presses = 0;
    gear.onPress.AddListener([&] { ++presses; });
    const glm::vec2 at = CentreOf("/Hud/DrivingControls/Gear");
    Down(at);
    EXPECT_EQ(presses, 1);  // on the press, not the release
    Up(at);
    EXPECT_EQ(presses, 1);
    // The gear change moves the lever picture through its Transform; the UI draws it there.
    const float before = RectOf("/Hud/DrivingControls/Gear/Handle").min.y;
    gear.gearHandle->SetLocalPosition(gear.gearHandle->localPosition() * glm::vec3(1, 0, 1) + glm::vec3(0, 48.6f, 0));
    EXPECT_NEAR(RectOf("/Hud/DrivingControls/Gear/Handle").min.y, before - 48.6f, 1e-3f);  // up the screen
}

}  // namespace
}  // namespace dd
