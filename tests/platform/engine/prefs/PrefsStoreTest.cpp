// PrefsStore: values, one key space, persistence, surviving kill -9, and recovery from damaged files.
// Every test works on a file in its own TempDir; damaged files are made from real store files.
// The kill test forks a writer and checks every write it acknowledged before it died.
#include "platform/engine/prefs/PrefsStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/fsuid.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "platform/engine/base/Log.h"
#include "platform/engine/object/World.h"
#include "platform/engine/prefs/PlayerPrefs.h"
#include "platform/shell/RunServices.h"
#include "support/FullDisk.h"
#include "support/TempDir.h"

namespace dd {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

// A file that cannot be opened reads as an empty string, with no error raised.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary that is flushed and closed at the end of the statement, so the bytes
// are in the file before the caller opens it. A write error goes unreported.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The files Open moved aside, next to the store file.
std::vector<fs::path> MovedAside(const fs::path& file) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(file.parent_path())) {
        std::string name = entry.path().filename().string();
        // SQLite's companion files end in -wal and -shm. Skipping them makes one moved store count
        // as one entry, whatever moved with it.
        if (name.starts_with(file.filename().string() + ".corrupt-") && !name.ends_with("-wal") &&
            !name.ends_with("-shm")) {
            found.push_back(entry.path());
        }
    }
    return found;
}

// A real store file spanning several pages.
std::string FilledStoreBytes(const fs::path& file) {
    {
        auto store = PrefsStore::Open(file);
        // 300 values of 100 characters make 30,000 bytes before keys and page overhead. The damage
        // test needs more than 32,768 bytes in all.
        for (int i = 0; i < 300; ++i) store->SetString("key" + std::to_string(i), std::string(100, 'a' + i % 26));
    }
    // The inner scope has closed the store by now. SQLite folds the WAL into the main file when
    // the last connection closes, so this one file holds all 300 values.
    std::string bytes = ReadBytes(file);
    fs::remove(file);
    return bytes;
}

TEST(PrefsStoreTest, ValuesRoundTripAndShareOneKeySpace) {
    TempDir dir;
    auto store = PrefsStore::Open(dir.Path() / "prefs.db");

    EXPECT_EQ(store->GetInt("missing", 7), 7);
    EXPECT_EQ(store->GetString("missing", "none"), "none");
    EXPECT_FALSE(store->HasKey("missing"));

    store->SetInt("Coins", 1500);
    store->SetInt("Coins", -20);
    store->SetString("name", "Truck");
    EXPECT_EQ(store->GetInt("Coins"), -20);
    EXPECT_EQ(store->GetString("name"), "Truck");

    // The other type's getter gives its default rather than a converted value.
    EXPECT_EQ(store->GetString("Coins", "x"), "x");
    EXPECT_EQ(store->GetInt("name", 3), 3);

    // A write of the other type replaces the value instead of standing beside it: the int getter
    // now falls back to 5 although -20 was stored before.
    store->SetString("Coins", "many");
    EXPECT_EQ(store->GetInt("Coins", 5), 5);
    EXPECT_EQ(store->GetString("Coins"), "many");
    store->SetInt("name", 4);
    EXPECT_EQ(store->GetInt("name"), 4);

    EXPECT_THAT(store->Keys(), ElementsAre("Coins", "name"));
    store->DeleteKey("Coins");
    EXPECT_FALSE(store->HasKey("Coins"));
    EXPECT_EQ(store->GetInt("Coins", 9), 9);
    EXPECT_THAT(store->Keys(), ElementsAre("name"));
}

TEST(PrefsStoreTest, ValuesPersistAcrossReopen) {
    TempDir dir;
    fs::path file = dir.Path() / "data" / "prefs.db";  // the folder is created on open
    {
        auto store = PrefsStore::Open(file);
        store->SetInt("currentLevel", 12);
        store->SetInt("Coins", 10);
        store->SetInt("Coins", 2400);
        // An empty string is a stored value, distinct from a missing key: after the reopen HasKey
        // must be true and the getter must not give its default.
        store->SetString("empty", "");
        store->SetString("text", "multi word \"quoted\"");
        store->SetInt("gone", 1);
        store->DeleteKey("gone");
        store->SetString("typeChanged", "was text");
        store->SetInt("typeChanged", 8);
    }
    // Capturing begins after the first store has closed, so the check at the end is about the
    // second open: reading an intact file must log nothing.
    LogCapture log;
    auto store = PrefsStore::Open(file);
    EXPECT_EQ(store->File(), file);
    // Keys come back sorted by their bytes, not in the order written: currentLevel was set before
    // Coins, yet the capital C sorts first.
    EXPECT_THAT(store->Keys(), ElementsAre("Coins", "currentLevel", "empty", "text", "typeChanged"));
    EXPECT_EQ(store->GetInt("currentLevel"), 12);
    EXPECT_EQ(store->GetInt("Coins"), 2400);
    EXPECT_TRUE(store->HasKey("empty"));
    EXPECT_EQ(store->GetString("empty", "default"), "");
    EXPECT_EQ(store->GetString("text"), "multi word \"quoted\"");
    EXPECT_EQ(store->GetInt("typeChanged"), 8);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(PrefsStoreTest, FileIsInWalMode) {
    TempDir dir;
    fs::path file = dir.Path() / "prefs.db";
    // The temporary store closes at the end of this statement, so the raw connection below is
    // alone on the file. WAL mode is recorded in the database file itself, which is why a plain
    // connection can report it.
    PrefsStore::Open(file)->SetInt("Coins", 1);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    // The text belongs to the statement, so it must be compared before sqlite3_finalize frees it.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "wal");
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

// The child acknowledges each write on a pipe once SetInt has returned; the parent kills it mid-stream.
TEST(PrefsStoreTest, AcknowledgedWritesSurviveKill) {
    for (int acknowledgementsBeforeKill : {1, 10, 150, 1200}) {
        SCOPED_TRACE(acknowledgementsBeforeKill);
        TempDir dir;
        fs::path file = dir.Path() / "prefs.db";
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // With its copy of the read end closed, the child's writes fail once the parent is
            // gone, so an orphaned child does not run on to the end of its loop.
            close(pipeEnds[0]);
            auto store = PrefsStore::Open(file);
            // Far more writes than the largest count waited for, so the child is still busy when
            // the kill comes. The WIFSIGNALED check below fails if it ended by itself.
            for (int i = 0; i < 1000000; ++i) {
                store->SetInt("key" + std::to_string(i), i);
                if (write(pipeEnds[1], "w", 1) != 1) _exit(1);
            }
            // _exit skips the exit handlers and stdio buffers inherited from the parent, so the
            // child neither prints test output twice nor goes on as a second test run.
            _exit(0);
        }
        // The parent has to give up its copy of the write end. Otherwise the draining loop after
        // the kill would see no end of file and would block forever.
        close(pipeEnds[1]);
        char byte;
        int acknowledged = 0;
        while (acknowledged < acknowledgementsBeforeKill && read(pipeEnds[0], &byte, 1) == 1) ++acknowledged;
        kill(child, SIGKILL);
        int status = 0;
        // Once the child is reaped its end of the pipe is closed too, so the loop below reads what
        // is left and then gets end of file.
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        while (read(pipeEnds[0], &byte, 1) == 1) ++acknowledged;  // acks already in the pipe count too
        close(pipeEnds[0]);
        ASSERT_GE(acknowledged, acknowledgementsBeforeKill);

        LogCapture log;
        auto store = PrefsStore::Open(file);
        EXPECT_TRUE(log.Lines().empty());
        int missing = 0;
        // Key i must hold i, and each mismatch adds 1. The default -1 equals no index, so a lost
        // key counts as missing. A write that finished just before the kill, before its
        // acknowledgement, is not looked at.
        for (int i = 0; i < acknowledged; ++i) missing += store->GetInt("key" + std::to_string(i), -1) != i;
        EXPECT_EQ(missing, 0) << "of " << acknowledged << " acknowledged writes";
    }
}

TEST(PrefsStoreTest, DamagedFileIsMovedAsideAndReplacedByAFreshStore) {
    TempDir source;
    const std::string real = FilledStoreBytes(source.Path() / "real.db");
    // The damage below cuts at byte 12000 and overwrites bytes 5000 to 7999. The file must reach
    // well past both for the cases to be real damage.
    ASSERT_GT(real.size(), 8u * 4096);
    const auto overwritten = [&] {
        std::string bytes = real;
        // The SQLite header in the first 100 bytes stays intact, so the file still passes for a
        // database and the damage shows only when the pages are read.
        bytes.replace(5000, 3000, 3000, 'X');
        return bytes;
    };
    const auto foreignTable = [&] {
        TempDir scratch;
        fs::path file = scratch.Path() / "foreign.db";
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        // A sound database with a table of the expected name but without the key and value
        // columns, so an integrity check alone would not reject it.
        sqlite3_exec(db, "CREATE TABLE prefs(id INTEGER PRIMARY KEY)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return ReadBytes(file);
    };
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"not a database", std::string(4096, '\x5a')}, {"a few bytes", "hi\n"},
        {"truncated database", real.substr(0, 12000)}, {"overwritten pages", overwritten()},
        {"table of another shape", foreignTable()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        fs::path file = dir.Path() / "prefs.db";
        WriteBytes(file, c.bytes);

        LogCapture log;
        auto store = PrefsStore::Open(file);
        std::vector<fs::path> aside = MovedAside(file);
        ASSERT_EQ(aside.size(), 1u);
        // Compared inside EXPECT_TRUE so that a failure prints the short message and not kilobytes
        // of binary data.
        EXPECT_TRUE(ReadBytes(aside[0]) == c.bytes) << "moved-aside bytes differ";
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_THAT(log.Lines()[0], ::testing::HasSubstr(file.string() + " "));
        EXPECT_THAT(log.Lines()[0], ::testing::HasSubstr(aside[0].string()));

        EXPECT_TRUE(store->Keys().empty());
        store->SetInt("Coins", 77);
        // The store is closed before the reopen, so 77 has to come from the file. The log must
        // still hold one line afterwards: the fresh store is not itself taken for damaged.
        store.reset();
        EXPECT_EQ(PrefsStore::Open(file)->GetInt("Coins"), 77);
        EXPECT_EQ(log.Lines().size(), 1u);
    }
}

TEST(PrefsStoreTest, UnusablePathStillGivesAWorkingStore) {
    struct Case {
        const char* name;
        std::function<fs::path(const fs::path& dir)> make;
        // Whether a second open finds the value. A directory in the way can make room for a new
        // file, but no file can be made beneath a path whose folder is itself a file, so there the
        // values last as long as the store object.
        bool persists;
    };
    const Case cases[] = {
        {"path is a directory",
         [](const fs::path& dir) {
             // The inner folder makes the directory non-empty, so a plain fs::remove could not
             // clear it away.
             fs::create_directories(dir / "prefs.db" / "inside");
             return dir / "prefs.db";
         },
         true},
        {"folder is a file",
         [](const fs::path& dir) {
             WriteBytes(dir / "data", "not a folder");
             return dir / "data" / "prefs.db";
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        fs::path file = c.make(dir.Path());
        LogCapture log;
        auto store = PrefsStore::Open(file);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(log.Count(file.string()), 1);
        EXPECT_EQ(store->File(), file);
        store->SetInt("Coins", 5);
        store->SetString("name", "Bus");
        EXPECT_EQ(store->GetInt("Coins"), 5);
        EXPECT_EQ(store->GetString("name"), "Bus");
        EXPECT_EQ(log.Lines().size(), 1u);
        store.reset();
        EXPECT_EQ(PrefsStore::Open(file)->HasKey("Coins"), c.persists);
    }
}

// Permissions stop this thread even where tests run as root: its file-system identity becomes an ordinary
// user's until Leave. `top` (the test's folder) is opened to others, so that user can reach inside.
class OrdinaryUser {
public:
    explicit OrdinaryUser(const fs::path& top) {
        // Execute permission lets others pass through the folder to a known path without being
        // able to list it.
        fs::permissions(top, fs::perms::group_exec | fs::perms::others_exec, fs::perm_options::add);
        // setfsuid returns the previous identity whether or not it succeeds, so 0 here means that
        // the thread was root before. When the tests run as an ordinary user nothing is switched,
        // because permissions bind that user already.
        if (geteuid() == 0) _switched = setfsuid(65534) == 0;
    }
    ~OrdinaryUser() { Leave(); }
    // Can be called more than once: the flag is cleared, so the destructor does nothing after an
    // early Leave.
    void Leave() {
        if (_switched) setfsuid(0);
        _switched = false;
    }

private:
    bool _switched = false;
};

// The folder takes no new files (and its files are read-only) for this thread until Writable.
class ReadOnlyFolder {
public:
    ReadOnlyFolder(const fs::path& top, const fs::path& folder) : _folder(folder) {
        // Permissions change before the identity does, since the ordinary user does not own the
        // folder and could not change them.
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
        _user = std::make_unique<OrdinaryUser>(top);
    }
    ~ReadOnlyFolder() { Writable(); }
    void Writable() {
        // The identity goes back first, for the same reason: under the ordinary user the next line
        // would be refused and would throw.
        _user.reset();
        fs::permissions(_folder, fs::perms::owner_all);
    }

private:
    fs::path _folder;
    // A pointer, so that Writable can end the switch while this object lives on. A second
    // Writable, from the destructor, finds it empty and just sets the permissions again.
    std::unique_ptr<OrdinaryUser> _user;
};

// The disk refuses a write: the value stays for this run, the player is told once, and the write is made
// as soon as the disk takes one again, with the next write or with Save.
TEST(PrefsStoreTest, RefusedWritesAreSaidOnceAndMadeWhenTheDiskTakesThemAgain) {
    for (bool bySave : {false, true}) {
        SCOPED_TRACE(bySave ? "retried by Save" : "retried by the next write");
        TempDir dir;
        fs::path file = dir.Path() / "prefs.db";
        auto store = PrefsStore::Open(file);
        store->SetInt("before", 1);
        store->SetInt("gone", 1);

        LogCapture log;
        FullDisk disk;
        ASSERT_TRUE(disk.full());
        store->SetString("big", std::string(100000, 'b'));
        store->SetInt("Coins", 1500);
        // A deletion is refused like a write and must be remembered too, or the key would be back
        // after the reopen.
        store->DeleteKey("gone");
        EXPECT_FALSE(store->Saving());
        EXPECT_EQ(store->GetString("big").size(), 100000u);
        EXPECT_EQ(store->GetInt("Coins"), 1500);
        store->Save();  // still full: nothing more is said
        disk.Empty();
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_THAT(log.Lines()[0], ::testing::HasSubstr(file.string() + " cannot save big"));
        EXPECT_THAT(log.Lines()[0], ::testing::HasSubstr("progress cannot be saved"));

        if (bySave) {
            store->Save();
        } else {
            store->SetInt("after", 2);
        }
        EXPECT_TRUE(store->Saving());
        EXPECT_EQ(log.Count(file.string() + " saves again"), 1);
        store.reset();
        auto reopened = PrefsStore::Open(file);
        // One retry brings over all that was held back, both values and the deletion, not just the
        // latest change.
        EXPECT_EQ(reopened->GetString("big").size(), 100000u);
        EXPECT_EQ(reopened->GetInt("Coins"), 1500);
        EXPECT_FALSE(reopened->HasKey("gone"));
        EXPECT_EQ(reopened->GetInt("before"), 1);
        // This key is written just in the pass without Save, so the other pass must get the
        // default -1.
        EXPECT_EQ(reopened->GetInt("after", -1), bySave ? -1 : 2);
        // One line for the refusal and one for the recovery. Closing and reopening add nothing.
        EXPECT_EQ(log.Lines().size(), 2u);
    }
}

// A store that cannot be written at start is no damage: it is kept, the game plays with what it holds,
// says once that progress cannot be saved, and saves once the obstacle is gone.
TEST(PrefsStoreTest, AStoreThatCannotBeWrittenAtOpenIsKeptAndReadAndLaterSaved) {
    struct Obstacle {
        std::unique_ptr<FullDisk> disk;
        std::unique_ptr<ReadOnlyFolder> folder;
        sqlite3* other = nullptr;
        // Serves every case alike, since resetting an empty pointer and closing a null connection
        // do nothing. Clearing `other` keeps the destructor's second call from closing the
        // connection twice.
        void Remove() {
            disk.reset();
            folder.reset();
            sqlite3_close(other);
            other = nullptr;
        }
        ~Obstacle() { Remove(); }
    };
    struct Case {
        const char* name;
        std::function<void(Obstacle&, const fs::path& top, const fs::path& file)> make;
    };
    const Case cases[] = {
        {"full disk", [](Obstacle& o, const fs::path&, const fs::path&) { o.disk = std::make_unique<FullDisk>(); }},
        {"read-only folder",
         [](Obstacle& o, const fs::path& top, const fs::path& file) {
             o.folder = std::make_unique<ReadOnlyFolder>(top, file.parent_path());
         }},
        {"locked by another process",
         [](Obstacle& o, const fs::path&, const fs::path& file) {
             ASSERT_EQ(sqlite3_open(file.c_str(), &o.other), SQLITE_OK);
             // In exclusive locking mode SQLite keeps the file lock after COMMIT, until the
             // connection closes, so the lock outlasts this statement without a transaction left
             // open.
             ASSERT_EQ(sqlite3_exec(o.other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT", nullptr, nullptr,
                                    nullptr),
                       SQLITE_OK);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        // Unescaped, '?' would start the URI's query, '#' its fragment, and '%20' would turn into
        // a space, so the open would look for another file.
        fs::path file = dir.Path() / "data ?#%20" / "prefs.db";  // read back through a URI, escaped
        {
            auto store = PrefsStore::Open(file);
            store->SetInt("Coins", 90000);
            store->SetInt("currentLevel", 7);
        }
        const std::string bytes = ReadBytes(file);

        LogCapture log;
        // Declared after the folder, so it is removed before the folder is, even when a failed
        // ASSERT leaves the test early.
        Obstacle obstacle;
        c.make(obstacle, dir.Path(), file);
        auto store = PrefsStore::Open(file);
        EXPECT_TRUE(MovedAside(file).empty());
        EXPECT_EQ(store->GetInt("Coins"), 90000);
        EXPECT_EQ(store->GetInt("currentLevel"), 7);
        EXPECT_FALSE(store->Saving());
        store->SetInt("Coins", 90500);
        store->SetInt("currentLevel", 8);
        // Removing the obstacle writes nothing by itself. The byte comparison below relies on
        // that: the file must stay unchanged until Save.
        obstacle.Remove();
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_THAT(log.Lines()[0], ::testing::HasSubstr(file.string() + " cannot be saved to ("));
        EXPECT_THAT(log.Lines()[0], ::testing::HasSubstr("progress cannot be saved"));
        EXPECT_TRUE(ReadBytes(file) == bytes) << "the kept file changed";

        // Saves the values set during the blockage over the ones read at open: 90500 replaces
        // 90000 and 8 replaces 7.
        store->Save();
        EXPECT_TRUE(store->Saving());
        store.reset();
        auto reopened = PrefsStore::Open(file);
        EXPECT_EQ(reopened->GetInt("Coins"), 90500);
        EXPECT_EQ(reopened->GetInt("currentLevel"), 8);
    }
}

// A fresh install in a folder that takes no files yet: defaults, told once, saved when the folder allows.
TEST(PrefsStoreTest, AStoreThatCannotBeCreatedYetIsCreatedWhenTheFolderAllows) {
    TempDir dir;
    fs::path file = dir.Path() / "data" / "prefs.db";
    fs::create_directories(file.parent_path());
    LogCapture log;
    ReadOnlyFolder folder(dir.Path(), file.parent_path());
    auto store = PrefsStore::Open(file);
    store->SetInt("Coins", 1500);
    EXPECT_FALSE(store->Saving());
    // Keeps the test honest: had the file been created despite the permissions, the later writes
    // would prove nothing about delayed creation.
    EXPECT_FALSE(fs::exists(file));
    folder.Writable();
    // This write creates the file and carries the earlier one along, so Coins is found after the
    // reopen although its own write was refused.
    store->SetInt("currentLevel", 1);
    EXPECT_TRUE(store->Saving());
    store.reset();
    auto reopened = PrefsStore::Open(file);
    EXPECT_EQ(reopened->GetInt("Coins"), 1500);
    EXPECT_EQ(reopened->GetInt("currentLevel"), 1);
    EXPECT_EQ(log.Count("cannot be saved"), 1);
}

// A store that cannot even be read is never written in this run, so the progress in it cannot be
// overwritten by a run that started from the defaults.
TEST(PrefsStoreTest, AStoreThatCannotBeReadIsLeftAsItIs) {
    TempDir dir;
    fs::path file = dir.Path() / "prefs.db";
    PrefsStore::Open(file)->SetInt("Coins", 90000);
    const std::string bytes = ReadBytes(file);
    // Set while the thread may still change the file. Root would read it regardless of its mode,
    // so the OrdinaryUser below is what makes the refusal take effect.
    fs::permissions(file, fs::perms::none);
    LogCapture log;
    OrdinaryUser user(dir.Path());
    auto store = PrefsStore::Open(file);
    EXPECT_EQ(store->GetInt("Coins", 1000), 1000);
    user.Leave();
    // The file is readable and writable again, yet the store must still refuse. It began without
    // the 90000, so saving now would replace that with 1500.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    store->SetInt("Coins", 1500);
    store->Save();
    EXPECT_FALSE(store->Saving());
    EXPECT_TRUE(MovedAside(file).empty());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_THAT(log.Lines()[0], ::testing::HasSubstr("leaves the file as it is"));
    // Closing is one more moment at which held values could be written, so the bytes are compared
    // after it.
    store.reset();
    EXPECT_TRUE(ReadBytes(file) == bytes);
    EXPECT_EQ(PrefsStore::Open(file)->GetInt("Coins"), 90000);
}

// Going to the background writes the log (WAL) into the main file: the main file alone, as a device
// switched off later might leave it, holds every value.
TEST(PrefsStoreTest, GoingToTheBackgroundMovesTheLogIntoTheMainFile) {
    TempDir dir;
    fs::path file = dir.Path() / "prefs.db";
    std::string mainFile;
    {
        RunServices run{RunDescription::WithPrefs(file)};
        for (int i = 0; i < 20; ++i) PlayerPrefs::SetInt("key" + std::to_string(i), i);
        run.world().SetApplicationPaused(true);
        // Read while the run is still alive. Closing the store would also fold the log into the
        // main file and hide whether the pause had done it.
        mainFile = ReadBytes(file);
    }

    TempDir copy;
    // The new folder has no -wal file beside the copy, so SQLite cannot fill in values from the
    // log.
    WriteBytes(copy.Path() / "prefs.db", mainFile);
    auto alone = PrefsStore::Open(copy.Path() / "prefs.db");
    int missing = 0;
    for (int i = 0; i < 20; ++i) missing += alone->GetInt("key" + std::to_string(i), -1) != i;
    EXPECT_EQ(missing, 0);
}

// Values wider than 32 bits (written by an older or a foreign build) saturate instead of wrapping.
TEST(PrefsStoreTest, StoredIntegersWiderThan32BitsSaturate) {
    TempDir dir;
    fs::path file = dir.Path() / "prefs.db";
    // Creates the table and the Coins row, without which the UPDATE below would change nothing.
    PrefsStore::Open(file)->SetInt("Coins", 0);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // Goes around the store, whose SetInt takes values of int's width and so could not write
    // these.
    ASSERT_EQ(sqlite3_exec(db,
                           "UPDATE prefs SET value = 3000000000 WHERE key = 'Coins';"
                           "INSERT INTO prefs VALUES('debt', -3000000000), ('big', 9223372036854775807)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    auto store = PrefsStore::Open(file);
    EXPECT_EQ(store->GetInt("Coins"), 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
    // would give a wider type.
    EXPECT_EQ(store->GetInt("debt"), -2147483647 - 1);
    EXPECT_EQ(store->GetInt("big"), 2147483647);
    // Saturating happens on reading: the row keeps its full number, and the text getter shows it
    // uncut.
    EXPECT_EQ(store->ValueText("Coins"), "3000000000");
}

}  // namespace
}  // namespace dd
