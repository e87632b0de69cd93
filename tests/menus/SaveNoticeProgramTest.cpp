// The notice that progress cannot be saved, end to end: another program holds the store when the game
// starts, the game plays with what the store holds and shows the notice for a few seconds.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "support/Program.h"
#include "support/TempDir.h"

namespace dd {
namespace {

TEST(SaveNoticeProgramTest, AStoreHeldByAnotherProgramIsPlayedWithAndTheNoticeShowsOnce) {
    TempDir dir;
    const auto file = dir.Path() / "data" / "prefs.db";
    std::filesystem::create_directories(file.parent_path());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other,
                           "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
                           "INSERT INTO prefs VALUES('Coins', 90000);"
                           "PRAGMA journal_mode=WAL; PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    const ProgramRun run = PlayScript(dir.Path(),
                                      "print pref Coins\n"
                                      "wait 1\n"
                                      "print active /SaveNotice/Panel\n"
                                      "print text /SaveNotice/Panel/Message\n"
                                      "wait 8\n"
                                      "print active /SaveNotice/Panel\n");
    sqlite3_close(other);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.Has("pref Coins 90000"));
    EXPECT_TRUE(run.HasPrefix("log: Prefs store " + file.string() + " cannot be saved to (database is locked)"));
    EXPECT_FALSE(run.HasPrefix("log: Prefs store " + file.string() + " is unreadable"));
    EXPECT_TRUE(run.Has("active /SaveNotice/Panel true"));
    EXPECT_TRUE(run.Has("text /SaveNotice/Panel/Message Progress cannot be saved right now"));
    EXPECT_TRUE(run.Has("active /SaveNotice/Panel false"));
}

}  // namespace
}  // namespace dd
