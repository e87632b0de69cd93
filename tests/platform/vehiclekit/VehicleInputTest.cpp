// VehicleInput: how the keyboard and the on-screen controls combine into one driving input, and how the
// keyboard's steering eases in and out.
#include "platform/vehiclekit/VehicleInput.h"

#include <cmath>
#include <initializer_list>

#include <gtest/gtest.h>

#include "platform/engine/input/Input.h"

namespace dd {
namespace {

// Feeds keys and on-screen state into VehicleInput and compares what Read returns. Both tests are
// tables whose cases start from a reset of Input and VehicleInput, which hold state shared by the
// whole process, plus a fresh KeySteering that carries the eased steering from one Read to the
// next. The first test makes one long Read to look at the mixing alone; the second makes many
// short Reads to look at the easing.
TEST(VehicleInputTest, SourcesCombine) {
    struct Case {
        const char* what;
        std::initializer_list<Key> keys;
        VehicleInputState screen;
        VehicleInputState expected;
    };
    // States list steer, throttle, brake, handbrake and steerHeld. Steering is summed then
    // clamped: key 1 plus screen 0.5 gives 1, key -1 plus 0.25 gives -0.75.
    for (const Case& c : {
             Case{"nothing", {}, {}, {}},
             Case{"arrows", {Key::Up, Key::Left}, {}, {-1, 1, 0, false}},
             Case{"letters", {Key::S, Key::D, Key::Space}, {}, {1, 0, 1, true}},
             Case{"both ways at once cancel", {Key::A, Key::Right}, {}, {0, 0, 0, false}},
             Case{"screen alone", {}, {0.3f, 0.5f, 0.25f, false}, {0.3f, 0.5f, 0.25f, false}},
             Case{"steering adds and clamps", {Key::Right}, {0.5f, 0, 0, false}, {1, 0, 0, false}},
             Case{"steering against each other", {Key::Left}, {0.25f, 0, 0, false}, {-0.75f, 0, 0, false}},
             Case{"a hand on the wheel wins over the keys",
                  {Key::Right},
                  {-0.25f, 0, 0, false, true},
                  {-0.25f, 0, 0, false, true}},
             Case{"pedals take the strongest", {Key::W}, {0, 0.4f, 0.7f, true}, {0, 1, 0.7f, true}},
             Case{"out of range is clamped", {}, {-3, 2, -1, false}, {-1, 1, 0, false}},
         }) {
        SCOPED_TRACE(c.what);
        Input::Reset();
        VehicleInput::Reset();
        for (Key k : c.keys) Input::SetKey(k, true);
        VehicleInput::Of(VehicleInput::Source::Screen) = c.screen;
        KeySteering keySteering;
        const VehicleInputState got = VehicleInput::Read(1.0f, keySteering);  // long enough to ease all the way
        EXPECT_FLOAT_EQ(got.steer, c.expected.steer);
        EXPECT_FLOAT_EQ(got.throttle, c.expected.throttle);
        EXPECT_FLOAT_EQ(got.brake, c.expected.brake);
        EXPECT_EQ(got.handbrake, c.expected.handbrake);
        EXPECT_EQ(got.steerHeld, c.expected.steerHeld);
    }
    Input::Reset();
    VehicleInput::Reset();
}

// Arrow keys held for the given seconds in 0.02 s physics steps, from straight ahead; the default easing.
TEST(VehicleInputTest, KeyboardSteeringEasesInAndOut) {
    struct Press {
        Key key;
        float seconds;
    };
    struct Case {
        const char* what;
        std::initializer_list<Press> presses;  // one after the other; Key::Space stands for no arrow held
        float expected;
    };
    // The figures fit 2.5 per second outwards and 4 per second back. In the last case 13 steps of
    // 0.08 bring 1 to 0, stopping there, and the 2 left go out by 0.05 each: -0.1.
    for (const Case& c : {
             Case{"a short tap steers a little", {{Key::Right, 0.1f}}, 0.25f},
             Case{"a long hold reaches full lock", {{Key::Left, 0.6f}}, -1.0f},
             Case{"let go, it starts back", {{Key::Right, 0.6f}, {Key::Space, 0.1f}}, 0.6f},
             Case{"and is straight a quarter second on", {{Key::Right, 0.6f}, {Key::Space, 0.26f}}, 0.0f},
             Case{"the other arrow swings back at the return rate", {{Key::Right, 0.6f}, {Key::Left, 0.3f}}, -0.1f},
         }) {
        SCOPED_TRACE(c.what);
        Input::Reset();
        VehicleInput::Reset();
        KeySteering keySteering;
        float steer = 0.0f;
        for (const Press& p : c.presses) {
            // Releases the previous key, or Right and Left would cancel; keySteering is kept so
            // the next press starts from the angle reached.
            Input::Reset();
            Input::SetKey(p.key, true);
            // Rounded, since a float quotient just under 5 would be cut to 4 steps.
            for (int i = 0; i < static_cast<int>(std::lround(p.seconds / 0.02f)); ++i)
                steer = VehicleInput::Read(0.02f, keySteering).steer;
        }
        EXPECT_NEAR(steer, c.expected, 1e-4f);
    }
    Input::Reset();
    VehicleInput::Reset();
}

}  // namespace
}  // namespace dd
