// VehicleInput: how the keyboard and the on-screen controls combine into one driving input.
#include "platform/vehiclekit/VehicleInput.h"

#include <initializer_list>

#include <gtest/gtest.h>

#include "platform/engine/input/Input.h"

namespace dd {
namespace {

TEST(VehicleInputTest, SourcesCombine) {
    struct Case {
        const char* what;
        std::initializer_list<Key> keys;
        VehicleInputState screen;
        VehicleInputState expected;
    };
    for (const Case& c : {
             Case{"nothing", {}, {}, {}},
             Case{"arrows", {Key::Up, Key::Left}, {}, {-1, 1, 0, false}},
             Case{"letters", {Key::S, Key::D, Key::Space}, {}, {1, 0, 1, true}},
             Case{"both ways at once cancel", {Key::A, Key::Right}, {}, {0, 0, 0, false}},
             Case{"screen alone", {}, {0.3f, 0.5f, 0.25f, false}, {0.3f, 0.5f, 0.25f, false}},
             Case{"steering adds and clamps", {Key::Right}, {0.5f, 0, 0, false}, {1, 0, 0, false}},
             Case{"steering against each other", {Key::Left}, {0.25f, 0, 0, false}, {-0.75f, 0, 0, false}},
             Case{"pedals take the strongest", {Key::W}, {0, 0.4f, 0.7f, true}, {0, 1, 0.7f, true}},
             Case{"out of range is clamped", {}, {-3, 2, -1, false}, {-1, 1, 0, false}},
         }) {
        SCOPED_TRACE(c.what);
        Input::Reset();
        VehicleInput::Reset();
        for (Key k : c.keys) Input::SetKey(k, true);
        VehicleInput::Of(VehicleInput::Source::Screen) = c.screen;
        const VehicleInputState got = VehicleInput::Read();
        EXPECT_FLOAT_EQ(got.steer, c.expected.steer);
        EXPECT_FLOAT_EQ(got.throttle, c.expected.throttle);
        EXPECT_FLOAT_EQ(got.brake, c.expected.brake);
        EXPECT_EQ(got.handbrake, c.expected.handbrake);
    }
    Input::Reset();
    VehicleInput::Reset();
}

}  // namespace
}  // namespace dd
