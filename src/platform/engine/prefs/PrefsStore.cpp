// SQLite side of PrefsStore: open with damage recovery, load the map, one autocommit statement per write.
// WAL with synchronous=NORMAL: a committed write survives the process being killed (not power loss),
// at a few tens of microseconds per write.
#include "platform/engine/prefs/PrefsStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <system_error>
#include <utility>

#include "platform/engine/app/Log.h"

namespace dd {
namespace {

namespace fs = std::filesystem;

// An empty string_view may have a null data pointer, which SQLite would store as NULL.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

// "ok", or the first problem found, on one line for the log.
std::string QuickCheck(sqlite3* db) {
    sqlite3_stmt* statement = nullptr;
    std::string result;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        result = text ? reinterpret_cast<const char*>(text) : "";
    } else {
        result = sqlite3_errmsg(db);
    }
    sqlite3_finalize(statement);
    std::replace(result.begin(), result.end(), '\n', ' ');
    return result;
}

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

// The -wal and -journal go with the file: left behind, SQLite would replay them into the fresh store.
bool MoveAside(const fs::path& file, const fs::path& aside) {
    std::error_code error;
    fs::rename(file, aside, error);
    if (error) return false;
    for (std::string_view suffix : {"-wal", "-shm", "-journal"}) {
        std::error_code ignored;
        fs::rename(WithSuffix(file, suffix), WithSuffix(aside, suffix), ignored);
    }
    return true;
}

}  // namespace

PrefsStore::PrefsStore(fs::path file) : _file(std::move(file)) {}

PrefsStore::~PrefsStore() { Disconnect(); }

std::unique_ptr<PrefsStore> PrefsStore::Open(const fs::path& file) {
    std::unique_ptr<PrefsStore> store(new PrefsStore(file));
    std::error_code error;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), error);

    std::string problem = store->Connect(file.string());
    if (problem.empty()) return store;

    if (fs::exists(fs::symlink_status(file, error))) {
        auto seconds =
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
        fs::path aside = WithSuffix(file, ".corrupt-" + std::to_string(seconds.count()));
        if (MoveAside(file, aside)) {
            Log::Write("Prefs store " + file.string() + " is unreadable (" + problem + "); moved it to " +
                       aside.string() + " and started a fresh store");
            problem = store->Connect(file.string());
            if (problem.empty()) return store;
        }
    }
    Log::Write("Prefs store " + file.string() + " cannot be used (" + problem +
               "); preferences are kept in memory for this run");
    store->Connect(":memory:");
    return store;
}

// Checks come before switching to WAL, which rewrites the header: a damaged file is moved aside untouched.
std::string PrefsStore::Connect(const std::string& database) {
    Disconnect();
    std::string problem;
    if (sqlite3_open_v2(database.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK ||
        sqlite3_busy_timeout(_db, 1000) != SQLITE_OK) {
        problem = sqlite3_errmsg(_db);
    } else if (std::string check = QuickCheck(_db); check != "ok") {
        problem = "quick_check: " + check;
    } else if (sqlite3_exec(_db, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID",
                            nullptr, nullptr, nullptr) != SQLITE_OK ||
               sqlite3_prepare_v3(_db, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)", -1,
                                  SQLITE_PREPARE_PERSISTENT, &_upsert, nullptr) != SQLITE_OK ||
               sqlite3_prepare_v3(_db, "DELETE FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &_delete,
                                  nullptr) != SQLITE_OK) {
        problem = sqlite3_errmsg(_db);
    } else if (problem = Load();
               problem.empty() && sqlite3_exec(_db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr,
                                               nullptr, nullptr) != SQLITE_OK) {
        problem = sqlite3_errmsg(_db);
    }
    if (!problem.empty()) Disconnect();
    return problem;
}

std::string PrefsStore::Load() {
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(_db, "SELECT key, value FROM prefs", -1, &select, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
            const unsigned char* keyText = sqlite3_column_text(select, 0);
            if (!keyText) continue;
            std::string key = reinterpret_cast<const char*>(keyText);
            if (sqlite3_column_type(select, 1) == SQLITE_INTEGER) {
                _values.emplace(std::move(key), sqlite3_column_int(select, 1));
            } else {
                const unsigned char* text = sqlite3_column_text(select, 1);
                _values.emplace(std::move(key), std::string(text ? reinterpret_cast<const char*>(text) : ""));
            }
        }
    }
    std::string problem = rc == SQLITE_DONE ? "" : sqlite3_errmsg(_db);
    sqlite3_finalize(select);
    return problem;
}

void PrefsStore::Disconnect() {
    sqlite3_finalize(_upsert);
    sqlite3_finalize(_delete);
    sqlite3_close_v2(_db);
    _upsert = _delete = nullptr;
    _db = nullptr;
    _values.clear();
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
    auto found = _values.find(key);
    if (found == _values.end()) return defaultValue;
    const int* value = std::get_if<int>(&found->second);
    return value ? *value : defaultValue;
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
    if (const int* number = std::get_if<int>(&it->second)) return std::to_string(*number);
    return std::get<std::string>(it->second);
}

void PrefsStore::SetInt(std::string_view key, int value) {
    Remember(key, value);
    BindText(_upsert, 1, key);
    sqlite3_bind_int(_upsert, 2, value);
    Commit(_upsert, key);
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
    Remember(key, std::string(value));
    BindText(_upsert, 1, key);
    BindText(_upsert, 2, value);
    Commit(_upsert, key);
}

void PrefsStore::DeleteKey(std::string_view key) {
    auto found = _values.find(key);
    if (found != _values.end()) _values.erase(found);
    BindText(_delete, 1, key);
    Commit(_delete, key);
}

void PrefsStore::Remember(std::string_view key, Value value) {
    auto found = _values.find(key);
    if (found != _values.end()) {
        found->second = std::move(value);
    } else {
        _values.emplace(std::string(key), std::move(value));
    }
}

// The map already holds the new value, so the game carries on this run even when the disk refuses it.
void PrefsStore::Commit(sqlite3_stmt* statement, std::string_view key) {
    if (sqlite3_step(statement) != SQLITE_DONE) {
        Log::Write("Prefs store " + _file.string() + " cannot save " + std::string(key) + ": " + sqlite3_errmsg(_db));
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

}  // namespace dd
