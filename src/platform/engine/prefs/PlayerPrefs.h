// The game's static access to the preferences store: GetInt/SetInt/... on the current PrefsStore, the one a
// Current<PrefsStore>::Scope installs (RunServices holds the run's). Non-owning. Main thread only.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/base/Current.h"

namespace dd {

class PrefsStore;

class PlayerPrefs {
public:
    static PrefsStore* Store() { return Current<PrefsStore>::Get(); }

    // With no store installed these assert; release builds log once per period without one, read defaults and
    // drop writes.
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
};

}  // namespace dd
