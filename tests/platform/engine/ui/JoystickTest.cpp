// The on-screen joystick: its axes "Horizontal" and "Vertical" follow a drag on windows of either size,
// its knob follows the pointer, and it centres when let go or hidden.
#include <gtest/gtest.h>

#include "UiTest.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/ui/Joystick.h"
#include "platform/engine/ui/RectTransform.h"

namespace dd {
namespace {

constexpr const char* kControls = R"({"name": "Hud", "components": [{"type": "Canvas"}], "children": [
    {"name": "Stick", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [360, 340],
         "sizeDelta": [300, 300]},
        {"type": "Image"}, {"type": "Joystick", "handle": "Stick/Knob"}],
     "children": [{"name": "Knob", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}]})";

class JoystickTest : public UiTest {
protected:
    JoystickTest() {
        Add(kControls);
        stick = Find("/Hud/Stick").GetComponent<Joystick>();
        knob = Find("/Hud/Stick/Knob").GetComponent<RectTransform>();
    }

    Joystick* stick;
    RectTransform* knob;
};

TEST_F(JoystickTest, AxesFollowTheDragOnBothWindowSizes) {
    struct Case {
        int width, height;
        glm::vec2 offset;    // of the pointer from the stick's centre, window pixels (y down)
        glm::vec2 expected;  // Horizontal, Vertical
    };
    // The stick's radius is 150 pixels at 1920x1080 and 100 at 1280x720.
    const Case cases[] = {
        {1920, 1080, {75, 0}, {0.5f, 0.0f}},
        {1920, 1080, {0, -75}, {0.0f, 0.5f}},
        {1920, 1080, {-150, 0}, {-1.0f, 0.0f}},
        {1920, 1080, {0, 600}, {0.0f, -1.0f}},
        {1920, 1080, {300, 300}, {0.70711f, -0.70711f}},
        {1280, 720, {50, 0}, {0.5f, 0.0f}},
        {1280, 720, {-60, 80}, {-0.6f, -0.8f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " offset " << c.offset.x << "," << c.offset.y);
        SetWindow(c.width, c.height);
        const glm::vec2 centre = CentreOf("/Hud/Stick");
        Down(centre);
        EXPECT_FLOAT_EQ(Input::GetAxis(Axis::Horizontal), 0.0f);
        Move(centre + c.offset);
        EXPECT_NEAR(Input::GetAxis(Axis::Horizontal), c.expected.x, 1e-4f);
        EXPECT_NEAR(Input::GetAxis(Axis::Vertical), c.expected.y, 1e-4f);
        EXPECT_NEAR(stick->Horizontal(), c.expected.x, 1e-4f);
        // The knob travels the stick's radius in canvas units (150) at full deflection.
        EXPECT_NEAR(knob->anchoredPosition.x, c.expected.x * 150.0f, 0.01f);
        EXPECT_NEAR(knob->anchoredPosition.y, c.expected.y * 150.0f, 0.01f);
        Up(centre + c.offset);
        EXPECT_EQ(Input::GetAxis(Axis::Horizontal), 0.0f);
        EXPECT_EQ(Input::GetAxis(Axis::Vertical), 0.0f);
        EXPECT_EQ(knob->anchoredPosition, glm::vec2(0.0f));
    }
}

TEST_F(JoystickTest, IgnoresOtherPressesHonoursItsDeadZoneAndLetsGoWhenHidden) {
    const glm::vec2 centre = CentreOf("/Hud/Stick");
    Down(centre + glm::vec2(500, 0));  // outside the stick
    Move(centre + glm::vec2(75, 0));
    EXPECT_EQ(Input::GetAxis(Axis::Horizontal), 0.0f);
    Up(centre);

    stick->deadZone = 0.2f;
    Down(centre);
    Move(centre + glm::vec2(20, 0));  // 0.13 of the radius
    EXPECT_EQ(Input::GetAxis(Axis::Horizontal), 0.0f);
    Move(centre + glm::vec2(45, 0));
    EXPECT_NEAR(Input::GetAxis(Axis::Horizontal), 0.3f, 1e-5f);
    Find("/Hud/Stick").SetActive(false);
    EXPECT_EQ(Input::GetAxis(Axis::Horizontal), 0.0f);
}

}  // namespace
}  // namespace dd
