// The notice that progress cannot be saved: it shows when the store starts refusing writes, goes after its
// time, stays away while the same spell of refusals lasts, and comes again for a new one.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/prefs/PlayerPrefs.h"
#include "support/FullDisk.h"
#include "support/game/SdkWorld.h"

namespace dd {
namespace {

class SaveNoticeTest : public SdkWorldTest {
protected:
    SaveNoticeTest() {
        LoadScene(R"([{"name": "SaveNotice", "components": [{"type": "SaveNotice", "panel": "Panel",
                        "showSeconds": 2}], "children": [{"name": "Panel", "active": false}]}])");
        Step();
    }
    bool shown() { return world.Find("SaveNotice/Panel")->activeSelf(); }
    static void RefusedWrite() {
        FullDisk disk;
        ASSERT_TRUE(disk.full());
        PlayerPrefs::SetString("big", std::string(100000, 'b'));
        ASSERT_FALSE(PlayerPrefs::Saving());
    }
};

TEST_F(SaveNoticeTest, ShowsOncePerSpellOfRefusedWritesForItsTime) {
    EXPECT_FALSE(shown());
    RefusedWrite();
    Step();
    EXPECT_TRUE(shown());
    RunFor(1.5);
    EXPECT_TRUE(shown());
    RunFor(1.0);
    EXPECT_FALSE(shown());
    RefusedWrite();  // the same spell: nothing more is said
    RunFor(0.5);
    EXPECT_FALSE(shown());

    PlayerPrefs::SetInt("Coins", 1500);  // the disk takes it again
    ASSERT_TRUE(PlayerPrefs::Saving());
    Step();
    EXPECT_FALSE(shown());
    RefusedWrite();  // a new spell is told again
    Step();
    EXPECT_TRUE(shown());
}

}  // namespace
}  // namespace dd
