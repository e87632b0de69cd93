// The game's static access to the preferences store: GetInt/SetInt/... on whichever PrefsStore the
// program (or a test) installed with Use(). Non-owning; the installer keeps the store alive and
// uninstalls it with Use(nullptr) before destroying it. Main thread only.
#pragma once

#include <string>
#include <string_view>

namespace dd {

class PrefsStore;

class PlayerPrefs {
public:
    static void Use(PrefsStore* store);
    static PrefsStore* Store() { return _store; }

    // With no store installed these assert; release builds log once, read defaults and drop writes.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    // False while the installed store cannot save what the game sets (see PrefsStore::Saving).
    static bool Saving();

private:
    static PrefsStore* Installed();

    static inline PrefsStore* _store = nullptr;
    static inline bool _reportedMissing = false;
};

}  // namespace dd
