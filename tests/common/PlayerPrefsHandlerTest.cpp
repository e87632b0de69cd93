// PlayerPrefsHandler: defaults of a fresh install, the exact keys and values written, flag encoding,
// independence of unlock and applied-item keys, and the process-wide values that are never stored.
// Each test runs on a fresh store in a TempDir, installed by the test's run.
#include "common/PlayerPrefsHandler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/engine/prefs/PlayerPrefs.h"
#include "platform/engine/prefs/PrefsStore.h"
#include "platform/shell/RunServices.h"
#include "support/TempDir.h"

namespace dd {
namespace {

using H = PlayerPrefsHandler;
using ::testing::ElementsAre;

// Every test gets its own directory and store, so a key written in one test cannot change the
// defaults another one reads.
class PlayerPrefsHandlerTest : public ::testing::Test {
protected:
    // Declared before `run` because members are built in order and destroyed in reverse: the
    // directory exists when the database path is formed, and is destroyed only after the services
    // using it.
    TempDir dir;
    RunServices run{RunDescription::WithPrefs(dir.Path() / "prefs.db")};
    // Not owned: it points at what `run` hands out, so it must stay below `run`. Tests use it to
    // look at the raw keys behind the class under test.
    PrefsStore* store = &run.prefs();
};

TEST_F(PlayerPrefsHandlerTest, FreshInstallReadsDefaultsAndWritesNothing) {
    struct Case {
        const char* name;
        std::function<int()> read;
        int expected;
    };
    // Flags are cast to int so that one table holds them together with the numbers. The lambdas
    // pick the reading form of names such as `coins`, which also write when given an argument.
    // Item calls take the vehicle first, then the item: (8, 3) is tire 3 of vehicle 8.
    const Case cases[] = {
        {"coins", [] { return H::coins(); }, 1000},
        {"currentLevel", [] { return H::currentLevel(); }, 0},
        {"currentVehicleNo", [] { return H::currentVehicleNo(); }, 0},
        {"Sound", [] { return int(H::GetSoundControllerBool("Sound")); }, 1},
        {"Music", [] { return int(H::GetSoundControllerBool("Music")); }, 1},
        {"Vibration", [] { return int(H::GetSoundControllerBool("Vibration")); }, 1},
        {"FirstPlay", [] { return int(H::GetBool("FirstPlay")); }, 0},
        {"RateUs", [] { return int(H::GetBool("RateUs")); }, 0},
        {"HoldToDrive", [] { return int(H::GetBool("HoldToDrive")); }, 0},
        {"SteerToTurn", [] { return int(H::GetBool("SteerToTurn")); }, 0},
        {"TapToGear", [] { return int(H::GetBool("TapToGear")); }, 0},
        {"tire 0 of Truck", [] { return int(H::IsVehicleTireUnlocked(0, 0)); }, 0},
        {"tire 3 of Taxi", [] { return int(H::IsVehicleTireUnlocked(8, 3)); }, 0},
        {"body 0 of Bus", [] { return int(H::IsVehicleBodyUnlocked(4, 0)); }, 0},
        {"color 5 of Crane", [] { return int(H::IsVehicleColorUnlocked(3, 5)); }, 0},
        {"applied tire of Loader", [] { return H::GetCurrentVehicleTireNo(6); }, 0},
        {"applied body of Hilux", [] { return H::GetCurrentVehicleBodyNo(2); }, 0},
        {"applied color of AirportCart", [] { return H::GetCurrentVehicleColorNo(7); }, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.read(), c.expected) << c.name;
    // Checked after all the reads: a getter that saved its default on a miss would leave a key
    // here.
    EXPECT_TRUE(store->Keys().empty());
}

TEST_F(PlayerPrefsHandlerTest, PropertiesWriteTheirKeys) {
    H::coins(250);
    H::currentLevel(24);
    H::currentVehicleNo(-1);
    // ElementsAre compares the whole list in order, so a stray extra key fails as well as a
    // misspelled one.
    EXPECT_THAT(store->Keys(), ElementsAre("Coins", "currentLevel", "currentVehicleNo"));
    EXPECT_EQ(store->GetInt("Coins"), 250);
    EXPECT_EQ(store->GetInt("currentLevel"), 24);
    // A negative number goes through unchanged, neither clamped to 0 nor replaced by the default.
    EXPECT_EQ(store->GetInt("currentVehicleNo"), -1);
    EXPECT_EQ(H::coins(), 250);
    EXPECT_EQ(H::currentLevel(), 24);
    EXPECT_EQ(H::currentVehicleNo(), -1);
}

TEST_F(PlayerPrefsHandlerTest, FlagsAreStoredAsOneOrZeroAndReadNonZeroAsTrue) {
    struct Case {
        const char* key;
        std::function<void(std::string_view, bool)> set;
        std::function<bool(std::string_view)> get;
    };
    // One flag that defaults to true and one that defaults to false, so in each row one of the two
    // writes must override the default.
    const Case cases[] = {
        {"Sound", H::SetSoundControllerBool, H::GetSoundControllerBool},
        {"RateUs", H::SetBool, H::GetBool},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        c.set(c.key, false);
        EXPECT_TRUE(store->HasKey(c.key));
        // The fallback of -1 tells a stored 0 from an absent key; false has to be written, not
        // expressed by deleting the key.
        EXPECT_EQ(store->GetInt(c.key, -1), 0);
        EXPECT_FALSE(c.get(c.key));
        c.set(c.key, true);
        EXPECT_EQ(store->GetInt(c.key), 1);
        EXPECT_TRUE(c.get(c.key));
        for (int stored : {7, -3}) {
            // Written past the setter, which stores just 0 or 1. A getter testing `== 1` would
            // fail on 7, and one testing `> 0` would fail on -3.
            store->SetInt(c.key, stored);
            EXPECT_TRUE(c.get(c.key)) << stored;
        }
    }
}

TEST_F(PlayerPrefsHandlerTest, ShopItemKeysKeepUnlocksAndAppliedItemApart) {
    struct Family {
        std::string_view stem;
        void (*unlock)(int, int);
        bool (*isUnlocked)(int, int);
        void (*setCurrent)(int, int);
        int (*getCurrent)(int);
    };
    // The stems are spelled out instead of taken from the class's constants, so a changed key
    // prefix fails here. Note the plural "Tires" in the first, unlike the other two.
    const Family families[] = {
        {"currentVehicleTiresNo", H::UnlockVehicleTire, H::IsVehicleTireUnlocked, H::SetCurrentVehicleTireNo,
         H::GetCurrentVehicleTireNo},
        {"currentVehicleBodyNo", H::UnlockVehicleBody, H::IsVehicleBodyUnlocked, H::SetCurrentVehicleBodyNo,
         H::GetCurrentVehicleBodyNo},
        {"currentVehicleColorNo", H::UnlockVehicleColor, H::IsVehicleColorUnlocked, H::SetCurrentVehicleColorNo,
         H::GetCurrentVehicleColorNo},
    };
    for (const Family& f : families) {
        SCOPED_TRACE(f.stem);
        // The three families share one store within this test, and the exact key lists below would
        // otherwise include the previous family's keys.
        for (const std::string& key : store->Keys()) store->DeleteKey(key);
        const std::string stem(f.stem);

        // Applied before anything is unlocked: the setter accepts an item that is still locked,
        // and applying it does not unlock it.
        f.setCurrent(3, 2);
        EXPECT_THAT(store->Keys(), ElementsAre(stem + "_3"));
        EXPECT_EQ(store->GetInt(stem + "_3"), 2);
        EXPECT_EQ(f.getCurrent(3), 2);
        EXPECT_FALSE(f.isUnlocked(3, 2));

        f.unlock(3, 2);
        // A two-digit item on another vehicle shows the key's layout, stem_vehicle_item: (8, 12)
        // gives "_8_12".
        f.unlock(8, 12);
        EXPECT_THAT(store->Keys(), ElementsAre(stem + "_3", stem + "_3_2", stem + "_8_12"));
        EXPECT_EQ(store->GetInt(stem + "_3_2"), 1);
        EXPECT_EQ(store->GetInt(stem + "_8_12"), 1);
        EXPECT_TRUE(f.isUnlocked(3, 2));
        EXPECT_TRUE(f.isUnlocked(8, 12));
        EXPECT_FALSE(f.isUnlocked(3, 1));
        // The unlocked pair (3, 2) with its numbers swapped; it would read as unlocked if the
        // getter built its key in the opposite order to the setter.
        EXPECT_FALSE(f.isUnlocked(2, 3));
        EXPECT_EQ(f.getCurrent(3), 2);
        // Vehicle 8 owns item 12 but has never had one applied, so it still reports the default 0.
        EXPECT_EQ(f.getCurrent(8), 0);
    }
}

// Both are plain process values: nothing reads them from the store, so a stored key changes nothing.
TEST_F(PlayerPrefsHandlerTest, CashRewardsAndAdStrategyStartAsAgreed) {
    store->SetInt(H::ExperimentAdsStrategyString, 1);
    EXPECT_THAT(H::CashRewards, ElementsAre(25, 50, 75, 100, 125, 150));
    EXPECT_FALSE(H::ExperimentAdsStrategy);
}

// Other parts address menus, scenes and keys only through these names, so their values are fixed.
TEST(PlayerPrefsHandlerNames, HaveTheirAgreedValues) {
    // Needs no store, hence no fixture. Both sides are string views, so the comparison is by
    // characters and not by address.
    const std::pair<std::string_view, std::string_view> names[] = {
        {H::Splash, "MySplash"},
        {H::GamePlay, "GamePlay"},
        {H::HUD, "HUD"},
        {H::MainMenu, "MainMenu"},
        {H::Loading, "Loading"},
        {H::Fading, "Fading"},
        {H::Pause, "Pause"},
        {H::LevelComplete, "LevelComplete"},
        {H::LevelFail, "LevelFail"},
        {H::Garage, "Garage"},
        {H::Settings, "Settings"},
        {H::Exit, "Exit"},
        {H::NoCoins, "noCoins"},
        {H::NoVideo, "noVideo"},
        {H::ComingSoon, "ComingSoon"},
        {H::Unlock, "Unlock"},
        {H::Reward, "Reward"},
        {H::ItemBought, "ItemBought"},
        {H::CurrencyCounter, "CurrencyCounter"},
        {H::Tutorial, "Tutorial"},
        {H::Coins, "Coins"},
        {H::CurrentLevelString, "currentLevel"},
        {H::CurrentVehicleNo, "currentVehicleNo"},
        {H::CurrentVehicleColorNo, "currentVehicleColorNo"},
        {H::CurrentVehicleBodyNo, "currentVehicleBodyNo"},
        {H::CurrentVehicleTiresNo, "currentVehicleTiresNo"},
        {H::ExperimentAdsStrategyString, "ExperimentAdsStrategy"},
    };
    for (const auto& [name, value] : names) EXPECT_EQ(name, value);
    EXPECT_EQ(H::TotalLevels, 25);
}

}  // namespace
}  // namespace dd
