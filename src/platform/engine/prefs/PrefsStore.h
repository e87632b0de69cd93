// The persistent integer/string key-value store behind PlayerPrefs: one SQLite file in the data folder.
// Reads come from a map loaded at open; every Set/Delete is one committed write, so nothing acknowledged
// is lost if the process dies. A write the disk refuses stays in the map and is written again with the
// next write or Save(). Owned by the program (or a test); main thread only.
#pragma once

#include <cstdint>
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
    // Opens (creating if needed) the store file and its folder. Never returns null.
    // - A damaged file (not a database, failing its integrity check, a table of another shape) is moved
    //   aside (".corrupt-<unix seconds>", its -wal/-shm too) with one log line naming both paths, and a
    //   fresh store is used.
    // - A file that cannot be written now (full disk, a lock held by another process, a read-only folder)
    //   is kept: the run plays on with what it holds (read only, if even that fails the defaults) and
    //   one log line says that progress cannot be saved. Writes are retried; a file that could not be
    //   read at all is never written in this run, so what it holds is not overwritten.
    static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& file);
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // Stored integers wider than 32 bits read as the nearest 32-bit value: they saturate, never wrap.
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

    // The game goes to the background: writes what the disk refused earlier and moves the log (WAL)
    // into the main file, so a device switched off afterwards keeps everything.
    void Save();
    // False from the first write (or open) the disk refused until everything of this run is written.
    bool Saving() const { return _saving; }

private:
    using Value = std::variant<int64_t, std::string>;
    enum class Access { ReadWrite, ReadOnly, Immutable };
    struct Problem {
        std::string text;  // empty when there is none
        bool damaged = false;
    };

    explicit PrefsStore(std::filesystem::path file);
    Problem Connect(Access access);
    Problem Load();
    bool LoadReadOnly();
    void Disconnect();
    void Remember(std::string_view key, std::optional<Value> value);
    void Write();
    std::string WriteUnsaved();
    void Refused(const std::string& what);

    std::filesystem::path _file;
    sqlite3* _db = nullptr;  // a read-write connection to _file, or null
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _delete = nullptr;
    std::map<std::string, Value, std::less<>> _values;  // this run's values
    // Changes of this run not yet on disk: the new value, or nothing for a deleted key.
    std::map<std::string, std::optional<Value>, std::less<>> _unsaved;
    bool _writable = true;  // false when the file could not be read: it is left as it is
    bool _saving = true;
};

}  // namespace dd
