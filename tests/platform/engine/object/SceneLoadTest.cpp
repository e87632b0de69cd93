// Scene loads: scenes are built from their files by build index, replace the active scene at the end
// of the frame, destroy everything not marked to survive (so references to it read empty) and fire
// the scene-loaded event.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/base/Log.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/object/SceneManager.h"
#include "support/Recorder.h"
#include "support/WorldTest.h"

namespace dd {
namespace {

using ::testing::ElementsAre;

// Writes two scene files, registers them under build indices and switches between them.
// LoadSceneNow loads during the call, while SceneManager::LoadScene leaves a request that the
// running frame carries out after its updates. The fixture's listener notes the name and index of
// each loaded scene, and Recorder components log the callbacks, so the order of updates and
// teardown can be compared. Tests load a first scene themselves, since the fixture loads none.
class SceneLoadTest : public ContentTest {
protected:
    SceneLoadTest() {
        // Keeper refers to an object that comes later in the file, so the reference has to resolve
        // even though Sign is listed after it.
        Write("Scenes/Depot.json", R"({"objects": [
            {"name": "Keeper", "components": [{"type": "Gauge", "marker": "/Road/Sign"}]},
            {"name": "Road", "children": [{"name": "Sign"}]}]})");
        Write("Scenes/Field.json", R"({"objects": [{"name": "Field"}]})");
        // The position in this list is the build index: Depot is 0 and Field is 1.
        world.SetBuildList({{"Depot", "Scenes/Depot"}, {"Field", "Scenes/Field"}});
        world.AddSceneLoadedListener(
            [this](Scene& scene) { loaded.push_back(scene.name() + " " + std::to_string(scene.buildIndex())); });
    }

    std::vector<std::string> loaded;
};

TEST_F(SceneLoadTest, ASceneIsBuiltFromItsFile) {
    ASSERT_TRUE(world.LoadSceneNow(0));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Depot");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 0);
    EXPECT_THAT(loaded, ElementsAre("Depot 0"));
    GameObject* keeper = world.Find("Keeper");
    GameObject* sign = world.Find("/Road/Sign");
    ASSERT_NE(keeper, nullptr);
    ASSERT_NE(sign, nullptr);
    EXPECT_TRUE(keeper->activeInHierarchy());
    EXPECT_EQ(keeper->GetComponent<Gauge>()->marker, sign);  // "/..." starts at the scene root
}

TEST_F(SceneLoadTest, LoadingReplacesTheSceneAtTheEndOfTheFrame) {
    ASSERT_TRUE(world.LoadSceneNow(0));
    GameObject& keeper = *world.Find("Keeper");
    // Keeper will survive and Road will not, so the log can show which of them gets the teardown
    // callbacks.
    keeper.AddComponent<Recorder>(log);
    world.Find("Road")->AddComponent<Recorder>(log);
    const Ref<GameObject> keeperRef = &keeper;
    const Ref<Gauge> gaugeRef = keeper.GetComponent<Gauge>();
    const Ref<GameObject> roadRef = world.Find("Road");
    const Ref<GameObject> signRef = world.Find("Road/Sign");
    DontDestroyOnLoad(keeper);
    Step(1, 0.01);  // 0.01 s frames: a fixed step every second frame, starting with the next
    // Drops what was recorded during setup and the first frame.
    log.clear();

    SceneManager::LoadScene(1);
    // The request alone changes nothing: the old scene stays active and its objects stay alive
    // until the next frame ends.
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Depot");
    EXPECT_TRUE(roadRef && signRef);
    Step(1, 0.01);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Field");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
    EXPECT_THAT(loaded, ElementsAre("Depot 0", "Field 1"));
    // The old scene gets a complete frame before Road is disabled and then destroyed. Keeper gets
    // neither callback, as it moves to the persistent scene.
    EXPECT_THAT(log, ElementsAre("Keeper.FixedUpdate", "Road.FixedUpdate", "Keeper.Update", "Road.Update",
                                 "Keeper.LateUpdate", "Road.LateUpdate", "Road.OnDisable", "Road.OnDestroy"));
    EXPECT_FALSE(roadRef);
    EXPECT_FALSE(signRef);
    EXPECT_FALSE(gaugeRef->marker);  // the survivor's reference into the old scene reads empty
    EXPECT_TRUE(keeperRef);
    EXPECT_TRUE(gaugeRef);
    EXPECT_EQ(keeperRef->scene(), &world.persistentScene());
    EXPECT_NE(world.Find("Field"), nullptr);
    EXPECT_EQ(world.Find("Keeper"), &keeper);

    log.clear();
    Step(2, 0.01);
    // The fixed step still falls on every second frame after the load, and Keeper goes on without
    // being started again.
    EXPECT_THAT(log, ElementsAre("Keeper.Update", "Keeper.LateUpdate", "Keeper.FixedUpdate", "Keeper.Update",
                                 "Keeper.LateUpdate"));
}

TEST_F(SceneLoadTest, AListenerMayLeaveWhileTheLoadIsAnnounced) {
    Connection once;
    // The closure owns the string and reads it after disconnecting, so it must stay alive until
    // the call returns. The fixture's listener was added earlier, which puts "Field 1" first.
    once = world.AddSceneLoadedListener([&once, this, line = std::string("the first load only")](Scene&) {
        once.Disconnect();
        loaded.push_back(line);
    });
    ASSERT_TRUE(world.LoadSceneNow(1));
    ASSERT_TRUE(world.LoadSceneNow(0));
    EXPECT_THAT(loaded, ElementsAre("Field 1", "the first load only", "Depot 0"));
}

TEST_F(SceneLoadTest, AnUnknownBuildIndexIsRefused) {
    ASSERT_TRUE(world.LoadSceneNow(0));
    LogCapture capture;
    // Refused at the request, not at the end of the frame: its line comes before the one for -1,
    // although the frame is stepped last.
    SceneManager::LoadScene(5);
    EXPECT_FALSE(world.LoadSceneNow(-1));
    Step();
    EXPECT_THAT(capture.Lines(),
                ElementsAre("scene: no scene with build index 5", "scene: no scene with build index -1"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Depot");
    EXPECT_NE(world.Find("Road"), nullptr);
}

}  // namespace
}  // namespace dd
