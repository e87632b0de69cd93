// PlayerPrefs: calls reach the installed store; with none installed, debug builds stop and
// release builds log once per uninstalled period, read defaults and drop writes.
// A store is installed for a test's scope only.
#include "platform/engine/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/engine/base/Log.h"
#include "platform/engine/prefs/PrefsStore.h"
#include "support/TempDir.h"

namespace dd {
namespace {

TEST(PlayerPrefsTest, CallsReachTheInstalledStore) {
    TempDir dir;
    auto store = PrefsStore::Open(dir.Path() / "prefs.db");
    // Held in an optional so that reset() can end the installation mid-test while the store object
    // lives on. It is declared after the store, so it also goes first if the test ends early.
    std::optional<Current<PrefsStore>::Scope> installed(*store);
    EXPECT_EQ(PlayerPrefs::Store(), store.get());

    PlayerPrefs::SetInt("Coins", 30);
    PlayerPrefs::SetString("name", "Taxi");
    // This write goes straight to the store and is read back through PlayerPrefs, the opposite
    // direction to the two writes above.
    store->SetInt("level", 4);
    EXPECT_EQ(store->GetInt("Coins"), 30);
    EXPECT_EQ(store->GetString("name"), "Taxi");
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 4);
    EXPECT_EQ(PlayerPrefs::GetInt("absent", 6), 6);
    EXPECT_EQ(PlayerPrefs::GetString("absent", "x"), "x");
    PlayerPrefs::DeleteKey("level");
    EXPECT_FALSE(store->HasKey("level"));
    EXPECT_TRUE(PlayerPrefs::HasKey("name"));

    installed.reset();
    EXPECT_EQ(PlayerPrefs::Store(), nullptr);
}

#ifdef NDEBUG
TEST(PlayerPrefsTest, WithoutAStoreReleaseBuildsLogOnceAndUseDefaults) {
    TempDir dir;
    auto store = PrefsStore::Open(dir.Path() / "prefs.db");
    LogCapture log;
    // A pass installs the store and removes it at once, which starts a new uninstalled period. The
    // six calls that follow add one log line between them, so the count is 1 after the first pass
    // and 2 after the second.
    for (int pass = 0; pass < 2; ++pass) {
        { Current<PrefsStore>::Scope installed(*store); }
        PlayerPrefs::SetInt("Coins", 5);
        PlayerPrefs::SetString("name", "Bus");
        EXPECT_EQ(PlayerPrefs::GetInt("Coins", 9), 9);
        EXPECT_EQ(PlayerPrefs::GetString("name", "none"), "none");
        EXPECT_FALSE(PlayerPrefs::HasKey("Coins"));
        PlayerPrefs::DeleteKey("Coins");
        EXPECT_EQ(log.Count("no store installed"), pass + 1);
    }
    // The store stayed open all along, so an empty key list shows that the writes were dropped,
    // not kept back for the next installation.
    EXPECT_TRUE(store->Keys().empty());
}
#else
TEST(PlayerPrefsTest, WithoutAStoreDebugBuildsAssert) {
    EXPECT_DEATH(PlayerPrefs::GetInt("Coins"), "no PrefsStore installed");
}
#endif

}  // namespace
}  // namespace dd
