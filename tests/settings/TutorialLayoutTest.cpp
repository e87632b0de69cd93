// The shipped HUD's hints laid out on a 1920x1080 canvas: the hand leaves the GAS label it points at readable,
// the gear lever's ring holds its D and R, and no hint covers the middle of the screen, where the chase camera
// keeps the vehicle.
#include <gtest/gtest.h>

#include <filesystem>

#include <glm/glm.hpp>

#include "menus/Tutorial.h"
#include "platform/engine/base/Screen.h"
#include "platform/engine/ui/UiLayout.h"
#include "support/game/SdkWorld.h"

namespace dd {
namespace {

struct Box {
    glm::vec2 min, max;  // canvas units, y up
    bool Overlaps(const Box& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
    bool Holds(const Box& o) const {
        return min.x <= o.min.x && min.y <= o.min.y && o.max.x <= max.x && o.max.y <= max.y;
    }
};

// Where the chase camera shows the vehicle at a level's start: the police car of levels 0 and 1 and the truck of
// level 2, measured on screenshots, with a margin.
constexpr Box kVehicle{{860.0f, 380.0f}, {1060.0f, 820.0f}};

class TutorialLayoutTest : public SdkWorldTest {
protected:
    TutorialLayoutTest() {
        Screen::width = 1920;
        Screen::height = 1080;
        std::filesystem::copy(std::filesystem::path(DD_SOURCE_CONTENT) / "UI", content.Path() / "UI",
                              std::filesystem::copy_options::recursive);
        LoadScene(R"([{"name": "UI", "components": [{"type": "Canvas"}], "children": [{"prefab": "UI/HUD"}]}])");
        world.Find("UI/HUD")->SetActive(true);
    }
    ~TutorialLayoutTest() override {
        Screen::width = 1280;
        Screen::height = 720;
    }
    Box At(const std::string& path) {
        const std::optional<UiSpace> space = UiLayout::SpaceOf(*world.Find("UI/HUD/" + path));
        EXPECT_TRUE(space.has_value()) << path;
        return space ? Box{space->min, space->max} : Box{};
    }
    Tutorial& tutorial() { return *world.Find("UI/HUD")->GetComponent<Tutorial>(); }
};

TEST_F(TutorialLayoutTest, NoHintCoversTheVehicle) {
    for (const char* hint : {"HoldToDrive", "SteerToTurn", "TapToGear"}) {
        SCOPED_TRACE(hint);
        tutorial().ShowTutorial(hint);
        EXPECT_FALSE(At("TutorialPanel/TutorialDescription").Overlaps(kVehicle));
        EXPECT_FALSE(At("TutorialPanel/Hand").Overlaps(kVehicle));
    }
}

TEST_F(TutorialLayoutTest, TheHandLeavesTheGasLabelReadable) {
    tutorial().ShowTutorial("HoldToDrive");
    const Box pedal = At("Gear/Gas/Label");
    const glm::vec2 middle = (pedal.min + pedal.max) * 0.5f;
    const Box word{middle - glm::vec2(50.0f, 25.0f), middle + glm::vec2(50.0f, 25.0f)};  // "GAS" at 44 units
    EXPECT_FALSE(At("TutorialPanel/Hand").Overlaps(word));
    EXPECT_TRUE(At("Gear/Gas/Mask").Holds(At("Gear/Gas")));
}

TEST_F(TutorialLayoutTest, TheGearRingHoldsTheLeverAndItsDAndRLabels) {
    for (const char* part : {"Gear/Lever", "Gear/Lever/D", "Gear/Lever/R"})
        EXPECT_TRUE(At("Gear/Mask").Holds(At(part))) << part;
}

}  // namespace
}  // namespace dd
