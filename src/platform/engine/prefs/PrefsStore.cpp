// SQLite side of PrefsStore: open with damage recovery and read-only fall-backs, load the map, one autocommit
// statement per write (one transaction when refused writes are caught up).
// WAL with synchronous=NORMAL: a committed write survives the process being killed (not power loss),
// at a few tens of microseconds per write; Save() checkpoints, which syncs.
#include "platform/engine/prefs/PrefsStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <system_error>
#include <utility>

#include "platform/engine/base/DataFile.h"
#include "platform/engine/base/Log.h"

namespace dd {
namespace {

namespace fs = std::filesystem;

constexpr int kOpenWaitMs = 1000;  // how long opening waits for another process's lock
constexpr int kRetryWaitMs = 20;   // and each write while saving is refused, so play does not stall

// An empty string_view may have a null data pointer, which SQLite would store as NULL.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

std::string OneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// Damage is what a retry cannot mend: not a database, a corrupt one, or one whose table has another shape.
// A lock, a full disk or a folder without write access (busy, I/O error, read-only, cannot open) passes.
bool IsDamage(int code) {
    code &= 0xff;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_ERROR;
}

// A URI for the read-only fall-backs; '%', '?' and '#' in the path are escaped.
std::string Uri(const fs::path& file, std::string_view query) {
    std::error_code error;
    std::string uri = "file:";
    for (char c : fs::absolute(file, error).string()) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri + "?" + std::string(query);
}

int Saturated(int64_t value) {
    return static_cast<int>(
        std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

PrefsStore::PrefsStore(fs::path file) : _file(std::move(file)) {}

PrefsStore::~PrefsStore() { Disconnect(); }

std::unique_ptr<PrefsStore> PrefsStore::Open(const fs::path& file) {
    std::unique_ptr<PrefsStore> store(new PrefsStore(file));
    std::error_code error;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), error);

    Problem problem = store->Connect(Access::ReadWrite);
    if (problem.text.empty()) problem = store->Load();
    if (problem.damaged) {
        store->Disconnect();
        // The -wal and -journal go with the file: left behind, SQLite would replay them into the fresh store.
        const fs::path aside = DataFile::MoveAside(file, {"-wal", "-shm", "-journal"});
        if (!aside.empty()) {
            Log::Write("Prefs store " + file.string() + " is unreadable (" + problem.text + "); moved it to " +
                       aside.string() + " and started a fresh store");
            problem = store->Connect(Access::ReadWrite);
        }
    }
    if (problem.text.empty()) return store;

    // Kept as it is: what can be read is played with, and writes are retried.
    store->Disconnect();
    store->_saving = false;  // from here on, locks are waited for only briefly
    const bool present = fs::exists(fs::symlink_status(file, error));
    store->_writable = !problem.damaged && (!present || store->LoadReadOnly());
    Log::Write("Prefs store " + file.string() + " cannot be saved to (" + problem.text + "); progress cannot be saved" +
               (store->_writable ? ", the game plays on with what it holds and tries again with each write"
                                 : ", the game plays on with the defaults and leaves the file as it is"));
    return store;
}

// Checks come before switching to WAL, which rewrites the header: a damaged file is moved aside untouched.
// The read-only kinds only open and check: Load reads them.
PrefsStore::Problem PrefsStore::Connect(Access access) {
    Disconnect();
    std::error_code error;
    const auto status = fs::symlink_status(_file, error);
    if (fs::exists(status) && !fs::is_regular_file(fs::status(_file, error))) return {"not a file", true};

    const std::string name = access == Access::ReadWrite  ? _file.string()
                             : access == Access::ReadOnly ? Uri(_file, "mode=ro")
                                                          : Uri(_file, "immutable=1");
    const int flags = access == Access::ReadWrite ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                                                  : SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
    const auto failed = [this] {
        Problem problem{OneLine(sqlite3_errmsg(_db)), IsDamage(sqlite3_errcode(_db))};
        Disconnect();
        return problem;
    };
    if (sqlite3_open_v2(name.c_str(), &_db, flags | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) return failed();
    sqlite3_busy_timeout(_db, _saving ? kOpenWaitMs : kRetryWaitMs);

    sqlite3_stmt* check = nullptr;
    std::string result;
    if (sqlite3_prepare_v2(_db, "PRAGMA quick_check(1)", -1, &check, nullptr) == SQLITE_OK &&
        sqlite3_step(check) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(check, 0);
        result = text ? reinterpret_cast<const char*>(text) : "";
    }
    sqlite3_finalize(check);
    if (result.empty()) return failed();
    if (result != "ok") {
        Disconnect();
        return {"quick_check: " + OneLine(result), true};
    }
    if (access != Access::ReadWrite) return {};

    if (sqlite3_exec(_db, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID",
                     nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(_db, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)", -1,
                           SQLITE_PREPARE_PERSISTENT, &_upsert, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(_db, "DELETE FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &_delete, nullptr) !=
            SQLITE_OK ||
        sqlite3_exec(_db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK)
        return failed();
    return {};
}

// A file without the table (a fresh one, seen read-only) holds nothing; in read-write connections the table
// exists, and one of another shape failed already.
PrefsStore::Problem PrefsStore::Load() {
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(_db, "SELECT key, value FROM prefs", -1, &select, nullptr);
    if (rc != SQLITE_OK && (sqlite3_errcode(_db) & 0xff) == SQLITE_ERROR) return {};
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
            // Texts are taken with their length: one that holds a NUL byte comes back whole.
            const unsigned char* keyText = sqlite3_column_text(select, 0);
            if (!keyText) continue;
            std::string key(reinterpret_cast<const char*>(keyText),
                            static_cast<size_t>(sqlite3_column_bytes(select, 0)));
            if (sqlite3_column_type(select, 1) == SQLITE_INTEGER) {
                _values.emplace(std::move(key), static_cast<int64_t>(sqlite3_column_int64(select, 1)));
            } else {
                const unsigned char* text = sqlite3_column_text(select, 1);
                _values.emplace(std::move(key), text ? std::string(reinterpret_cast<const char*>(text),
                                                                   static_cast<size_t>(sqlite3_column_bytes(select, 1)))
                                                     : std::string());
            }
        }
    }
    Problem problem;
    if (rc != SQLITE_DONE) problem = {OneLine(sqlite3_errmsg(_db)), IsDamage(sqlite3_errcode(_db))};
    sqlite3_finalize(select);
    if (!problem.text.empty()) _values.clear();
    return problem;
}

// Where the store cannot be opened for writing, reading may still work: through the normal locks, or
// (another process holding them, or no room for the -shm file) as an unchanging file.
bool PrefsStore::LoadReadOnly() {
    for (Access access : {Access::ReadOnly, Access::Immutable}) {
        bool loaded = Connect(access).text.empty() && Load().text.empty();
        Disconnect();
        if (loaded) return true;
    }
    return false;
}

void PrefsStore::Disconnect() {
    sqlite3_finalize(_upsert);
    sqlite3_finalize(_delete);
    sqlite3_close_v2(_db);
    _upsert = _delete = nullptr;
    _db = nullptr;
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
    auto found = _values.find(key);
    if (found == _values.end()) return defaultValue;
    const int64_t* value = std::get_if<int64_t>(&found->second);
    return value ? Saturated(*value) : defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto found = _values.find(key);
    if (found == _values.end()) return std::string(defaultValue);
    const std::string* value = std::get_if<std::string>(&found->second);
    return value ? *value : std::string(defaultValue);
}

bool PrefsStore::HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }

std::vector<std::string> PrefsStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(_values.size());
    for (const auto& entry : _values) keys.push_back(entry.first);
    return keys;
}

std::optional<std::string> PrefsStore::ValueText(std::string_view key) const {
    auto it = _values.find(key);
    if (it == _values.end()) return std::nullopt;
    if (const int64_t* number = std::get_if<int64_t>(&it->second)) return std::to_string(*number);
    return std::get<std::string>(it->second);
}

void PrefsStore::SetInt(std::string_view key, int value) {
    Remember(key, int64_t{value});
    Write();
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
    Remember(key, std::string(value));
    Write();
}

void PrefsStore::DeleteKey(std::string_view key) {
    Remember(key, std::nullopt);
    Write();
}

void PrefsStore::Save() {
    Write();
    if (_db && _unsaved.empty()) sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

// The map takes the value first, so the game carries on this run even when the disk refuses it.
void PrefsStore::Remember(std::string_view key, std::optional<Value> value) {
    auto found = _values.find(key);
    if (!value) {
        if (found != _values.end()) _values.erase(found);
    } else if (found != _values.end()) {
        found->second = *value;
    } else {
        _values.emplace(std::string(key), *value);
    }
    auto unsaved = _unsaved.find(key);
    if (unsaved != _unsaved.end()) {
        unsaved->second = std::move(value);
    } else {
        _unsaved.emplace(std::string(key), std::move(value));
    }
}

void PrefsStore::Write() {
    if (!_writable) return;  // said so at open
    std::string problem = WriteUnsaved();
    if (!problem.empty()) return Refused(problem);
    if (_saving) return;
    _saving = true;
    sqlite3_busy_timeout(_db, kOpenWaitMs);
    Log::Write("Prefs store " + _file.string() + " saves again: progress is kept");
}

// Every change not yet on disk, in one transaction when there are several; "" when all are written.
std::string PrefsStore::WriteUnsaved() {
    if (!_db) {
        if (Problem problem = Connect(Access::ReadWrite); !problem.text.empty())
            return (_unsaved.empty() ? std::string("progress") : _unsaved.begin()->first) + ": " + problem.text;
    }
    if (_unsaved.empty()) return {};
    const bool several = _unsaved.size() > 1;
    const auto failed = [&](const std::string& key) {
        std::string problem = key + ": " + OneLine(sqlite3_errmsg(_db));
        if (several) sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        return problem;
    };
    if (several && sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return failed(_unsaved.begin()->first);
    for (const auto& [key, value] : _unsaved) {
        sqlite3_stmt* statement = value ? _upsert : _delete;
        BindText(statement, 1, key);
        if (const auto* number = value ? std::get_if<int64_t>(&*value) : nullptr)
            sqlite3_bind_int64(statement, 2, *number);
        else if (const auto* text = value ? std::get_if<std::string>(&*value) : nullptr) BindText(statement, 2, *text);
        const bool done = sqlite3_step(statement) == SQLITE_DONE;
        std::string problem = done ? "" : failed(key);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        if (!done) return problem;
    }
    if (several && sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return failed("progress");
    _unsaved.clear();
    return {};
}

// Said once, when saving stops working; the retries that follow are quiet and brief.
void PrefsStore::Refused(const std::string& what) {
    if (_db) sqlite3_busy_timeout(_db, kRetryWaitMs);
    if (!_saving) return;
    _saving = false;
    Log::Write("Prefs store " + _file.string() + " cannot save " + what +
               "; progress cannot be saved, the game plays on and tries again with each write");
}

}  // namespace dd
