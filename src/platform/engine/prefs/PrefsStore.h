// The persistent integer/string key-value store behind PlayerPrefs: one SQLite file in the data folder.
// Reads come from a map loaded at open; every Set/Delete is one committed write, so nothing acknowledged
// is lost if the process dies. Owned by the program (or a test); main thread only.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace dd {

// One key space: SetInt and SetString under the same key replace each other, and a Get of the
// other type (GetInt of a string, GetString of an int) returns the default.
class PrefsStore {
public:
    // Opens (creating if needed) the store file and its folder. A file that cannot be opened or is
    // corrupt is moved aside (".corrupt-<unix seconds>", its -wal/-shm too) with one log line naming
    // both paths, and a fresh store is used. Never returns null: if even the fresh file fails, the
    // store lives in memory for this run, with a log line.
    static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& file);
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    std::vector<std::string> Keys() const;  // sorted, for debugging/printing
    // The stored value as text (an int in decimal, a string as it is), or nothing when absent.
    std::optional<std::string> ValueText(std::string_view key) const;
    const std::filesystem::path& File() const { return _file; }

private:
    using Value = std::variant<int, std::string>;

    explicit PrefsStore(std::filesystem::path file);
    std::string Connect(const std::string& database);  // empty when ready, else what failed
    std::string Load();
    void Disconnect();
    void Remember(std::string_view key, Value value);
    void Commit(sqlite3_stmt* statement, std::string_view key);

    std::filesystem::path _file;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _delete = nullptr;
    std::map<std::string, Value, std::less<>> _values;  // mirrors the table
};

}  // namespace dd
