// Once a level is loaded, the frame allocates nothing: the headless program's own frame (input and render
// hooks included) on levels of each kind of mission, the vehicle driven by the keyboard, after a few seconds in
// which lists reach size; and the missions' own work going on (a fire cannon, a crossing, a train).
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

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
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/UiLayout.h"
#include "platform/shell/Application.h"
#include "platform/vehiclekit/CarController.h"
#include "support/AllocationCounter.h"
#include "support/Program.h"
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

// The headless program (seed 1) on a level, stepped as long as a level's drive waits for the level to start; with
// `drivesTiming`, without the app-open ad at the start (which holds the game for a while), as the level drives play.
class LevelRun {
public:
    explicit LevelRun(int level, bool drivesTiming = false) {
        AppOptions options;
        options.headless = true;
        options.seed = 1;
        options.dataDir = _data.Path();
        if (drivesTiming) WriteFile(_data.Path(), "sdk-settings.json", kNoAppOpen);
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
    // Frames for `seconds` with only `keys` held and the joystick at `axes`, after a press of the UI object at
    // `press` (down for a frame, then up) when there is one.
    void Play(const std::vector<Key>& keys, float seconds, glm::vec2 axes, const char* press) {
        Input::SetAxis(Axis::Horizontal, axes.x);
        Input::SetAxis(Axis::Vertical, axes.y);
        if (GameObject* pressed = press ? app->world().Find(press) : nullptr)
            if (const auto space = UiLayout::SpaceOf(*pressed)) {
                const glm::vec2 at = space->TurnOnScreen(space->WindowRect().Center());
                EventSystem::PointerDown(0, at);
                app->Step();
                EventSystem::PointerUp(0, at);
                app->Step();
            }
        Hold(keys, seconds);
    }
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

// A mission's own work, reached as each level's drive reaches it (tests/level/LevelRoutes.h), held to no allocation
// for 0.75 s once it has gone on for a while, clear of the events around it and of the lists growing as it starts
// (found frame by frame): the crane's hook going down to level 5's container (LIFT pressed as the route does; the
// hook starts down 2 s later and grips at 3.4 s), the fire cannon spraying level 6's first fire (the truck stops at
// the stand 12.2 s into the drive, the jet's lists stop growing by 13.2 s, the fire goes out at 14.5 s), level 7's
// truck rolling on with the trailer it backed onto, a pedestrian crossing in front of level 3's taxi after its
// passenger got in (at 6.4 s), level 15's train passing the level crossing while the bus waits at the barrier.
TEST(FrameAllocationTest, AFrameOfAMissionAtWorkAllocatesNothing) {
    struct Step {
        std::vector<Key> keys;
        float seconds;
        glm::vec2 axes{0.0f};         // the lifter joystick (Horizontal, Vertical) through the step
        const char* press = nullptr;  // a UI object pressed at the step's start, as a script's "press"
    };
    struct Case {
        int level;
        const char* what;
        std::vector<Step> lead;  // the drive there and the first part of the work
        const char* busy;        // what works all through the counted frames: it moves, or (a jet) it plays
        bool jet;
    };
    const Case cases[] = {
        {5,
         "the crane's hook going down to a container",
         {{{Key::W}, 9.0f},
          {{}, 1.5f},
          {{}, 1.54f, {-1.0f, 0.0f}},
          {{}, 1.1f, {0.0f, 1.0f}},
          {{}, 0.2f},
          {{}, 2.35f, {0.0f, 0.0f}, "GameplayUI/HUD/Action"}},
         "Crane (Clone)/TurntableBase/Turntable/Boom/Tip/HookHead/Block",
         false},
        {6,
         "the cannon on the first fire",
         {{{Key::W}, 13.5f}, {{}, 0.1f}},
         "FireFighter (Clone)/Turret/Base/Nozzle/Jet",
         true},
        {7, "the truck towing its trailer", {{{Key::S}, 1.6f}, {{Key::W}, 3.0f}}, "Level7 (Clone)/TowTrailer", false},
        {3,
         "a pedestrian crossing in front of the taxi",
         {{{Key::W}, 2.6f}, {{Key::S}, 1.2f}, {{}, 5.5f}},
         "Level3 (Clone)/Crossing/WalkerNorth",
         false},
        {15,
         "the train passing the level crossing",
         {{{Key::W}, 4.3f}, {{Key::S}, 1.5f}, {{}, 5.0f}, {{Key::W}, 16.6f}, {{Key::S}, 2.5f}, {{}, 3.0f}},
         "Level15 (Clone)/Crossing/Train",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ": " + c.what);
        LevelRun run(c.level, true);
        ASSERT_TRUE(LevelRun::Playing());
        for (const Step& step : c.lead) run.Play(step.keys, step.seconds, step.axes, step.press);
        GameObject* busy = run.app->world().Find(c.busy);
        ASSERT_NE(busy, nullptr) << c.busy;
        const glm::vec3 from = busy->transform().position();
        const AllocationCounter counter;
        run.Hold({}, 0.75f);
        EXPECT_EQ(counter.count(), 0u);
        if (c.jet) {
            const ParticleSystem* jet = busy->GetComponent<ParticleSystem>();
            ASSERT_NE(jet, nullptr);
            EXPECT_TRUE(jet->isPlaying()) << "the cannon sprays";
        } else {
            EXPECT_GT(glm::distance(busy->transform().position(), from), 0.5f) << c.busy << " moves";
        }
    }
}

}  // namespace
}  // namespace dd
