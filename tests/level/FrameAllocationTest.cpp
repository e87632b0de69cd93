// Once a level is loaded, the frame allocates nothing: the headless program's own frame (input and render
// hooks included) on levels of each kind of mission, the vehicle driven by the keyboard, after a few seconds in
// which lists reach size; and the fire truck's cannon spraying a fire.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/PlayerPrefsHandler.h"
#include "game/GameTypes.h"
#include "level/GamePlayManager.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/engine/object/World.h"
#include "platform/engine/physics/ParticleSystem.h"
#include "platform/shell/Application.h"
#include "platform/vehiclekit/CarController.h"
#include "support/AllocationCounter.h"
#include "support/TempDir.h"
#include "vehicle/VehicleControl.h"

namespace dd {
namespace {

const TypeRegistry& Types() {
    static TypeRegistry types;  // the type slots point into it for the rest of the program
    static const bool registered = (RegisterGameTypes(types), true);
    (void)registered;
    return types;
}

// The headless program (seed 1) on a level, stepped as long as a level's drive waits for the level to start.
class LevelRun {
public:
    explicit LevelRun(int level) {
        AppOptions options;
        options.headless = true;
        options.seed = 1;
        options.dataDir = _data.Path();
        options.contentDir = std::filesystem::path(DD_PROGRAM).parent_path() / "content";
        app = std::make_unique<Application>(
            options, Types(),
            std::vector<SceneEntry>{{std::string(PlayerPrefsHandler::Splash), "Scenes/MySplash"},
                                    {std::string(PlayerPrefsHandler::GamePlay), "Scenes/GamePlay"}});
        if (!app->Open()) return;
        PlayerPrefsHandler::currentLevel(level);
        app->world().LoadSceneNow(0);
        Hold({}, kLevelStarts);
    }
    ~LevelRun() {
        app.reset();
        Input::Reset();
    }
    static bool Playing() {
        GamePlayManager* flow = GamePlayManager::Instance.Get();
        return flow && flow->IsGameReadyToPlay() && flow->currentVehicle;
    }
    static VehicleControl& Vehicle() { return *GamePlayManager::Instance->currentVehicle; }
    // Frames for `seconds` with only `keys` held.
    void Hold(const std::vector<Key>& keys, float seconds) {
        for (int k = 0; k < static_cast<int>(Key::Count); ++k) Input::SetKey(static_cast<Key>(k), false);
        for (Key key : keys) Input::SetKey(key, true);
        for (float t = 0.0f; t < seconds; t += kFrame) app->Step();
    }

    static constexpr float kFrame = 1.0f / 60.0f;  // the program's fixed frame time
    static constexpr float kLevelStarts = 4.5f;    // as the level drives wait (kLevelStarted in LevelRoutes.h)
    std::unique_ptr<Application> app;

private:
    TempDir _data;
};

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
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ": " + c.what);
        LevelRun run(c.level);
        ASSERT_TRUE(LevelRun::Playing());
        EXPECT_EQ(LevelRun::Vehicle().gameObject().name, c.vehicle);
        CarController* car = LevelRun::Vehicle().carController.Get();
        ASSERT_NE(car, nullptr);
        auto drive = [&] {
            Input::SetKey(Key::Up, car->speed() < 20.0f);
            Input::SetKey(Key::Left, c.circle);
            run.app->Step();
        };
        for (int i = 0; i < 600; ++i) drive();
        const AllocationCounter counter;
        for (int i = 0; i < 120; ++i) drive();
        EXPECT_EQ(counter.count(), 0u);
        EXPECT_GT(car->speed(), 5.0f);  // it was driving all along
    }
}

// A mission's own work, reached by the start of its level's drive (tests/level/LevelRoutes.h), held to no
// allocation for 0.75 s once it has gone on for a while (its lists grown): the fire cannon spraying the first fire
// of level 6 (the truck rolls onto the stand 1.85 s after the drive, the jet's lists stop growing 1 s later and the
// fire goes out at 4.2 s).
TEST(FrameAllocationTest, AFrameOfTheFireCannonAtWorkAllocatesNothing) {
    LevelRun run(6);
    ASSERT_TRUE(LevelRun::Playing());
    run.Hold({Key::W}, 13.5f);
    run.Hold({}, 3.0f);
    GameObject* jet = run.app->world().Find("FireFighter (Clone)/Turret/Base/Nozzle/Jet");
    ASSERT_NE(jet, nullptr);
    const AllocationCounter counter;
    run.Hold({}, 0.75f);
    EXPECT_EQ(counter.count(), 0u);
    ASSERT_NE(jet->GetComponent<ParticleSystem>(), nullptr);
    EXPECT_TRUE(jet->GetComponent<ParticleSystem>()->isPlaying()) << "the cannon sprays";
}

}  // namespace
}  // namespace dd
