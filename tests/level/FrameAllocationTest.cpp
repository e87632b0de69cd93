// Once a level is loaded, the frame allocates nothing: the headless program's own frame (input and render
// hooks included) on levels of each kind of mission, the vehicle driven by the keyboard, after a few seconds in
// which lists reach size.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "common/PlayerPrefsHandler.h"
#include "game/GameTypes.h"
#include "level/GamePlayManager.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/shell/Application.h"
#include "platform/vehiclekit/CarController.h"
#include "support/AllocationCounter.h"
#include "support/TempDir.h"
#include "vehicle/VehicleControl.h"

namespace dd {
namespace {

TEST(FrameAllocationTest, AFrameOfADrivenLevelAllocatesNothing) {
    struct Case {
        int level;
        const char* vehicle;  // the spawned object driven
        const char* what;     // what its frames have beyond a car on the streets
        bool circle;          // steered left all along, or straight on
    };
    const Case cases[] = {
        {0, "PoliceCar (Clone)", "the marker pointer and its distance label", true},
        {3, "Taxi (Clone)", "a passenger waiting, pedestrians and traffic lights", false},
        {5, "Crane (Clone)", "the crane's lifter controls", false},
        {6, "FireFighter (Clone)", "the fire truck's cannon", false},
        {9, "Hilux (Clone)", "snow", false},
        {15, "Bus (Clone)", "road cars and the train's level crossing", false},
        {16, "Truck (Clone)", "a trailer to hitch", false},
    };
    static TypeRegistry types;  // the type slots point into it for the rest of the program
    RegisterGameTypes(types);
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ": " + c.what);
        TempDir data;
        AppOptions options;
        options.headless = true;
        options.seed = 1;
        options.dataDir = data.Path();
        options.contentDir = std::filesystem::path(DD_PROGRAM).parent_path() / "content";
        {
            Application app(options, types,
                            {{std::string(PlayerPrefsHandler::Splash), "Scenes/MySplash"},
                             {std::string(PlayerPrefsHandler::GamePlay), "Scenes/GamePlay"}});
            ASSERT_TRUE(app.Open());
            PlayerPrefsHandler::currentLevel(c.level);
            app.world().LoadSceneNow(0);
            auto playing = [] {
                GamePlayManager* flow = GamePlayManager::Instance.Get();
                return flow && flow->IsGameReadyToPlay() && flow->currentVehicle;
            };
            for (int i = 0; i < 600 && !playing(); ++i) app.Step();
            ASSERT_TRUE(playing());
            EXPECT_EQ(GamePlayManager::Instance->currentVehicle->gameObject().name, c.vehicle);
            CarController* car = GamePlayManager::Instance->currentVehicle->carController.Get();
            ASSERT_NE(car, nullptr);
            auto drive = [&] {
                Input::SetKey(Key::Up, car->speed() < 20.0f);
                Input::SetKey(Key::Left, c.circle);
                app.Step();
            };
            for (int i = 0; i < 600; ++i) drive();
            const AllocationCounter counter;
            for (int i = 0; i < 120; ++i) drive();
            EXPECT_EQ(counter.count(), 0u);
            EXPECT_GT(car->speed(), 5.0f);  // it was driving all along
        }
        Input::Reset();
    }
}

}  // namespace
}  // namespace dd
