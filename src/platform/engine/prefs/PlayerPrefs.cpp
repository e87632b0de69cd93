// PlayerPrefs: forwards each call to the installed store.
// A missing store is an engine bug (the program installs one before any scene loads).
// Release builds survive it with one log line per period without a store.
#include "platform/engine/prefs/PlayerPrefs.h"

#include <cassert>

#include "platform/engine/base/Log.h"
#include "platform/engine/prefs/PrefsStore.h"

namespace dd {

PrefsStore* PlayerPrefs::Installed() {
    PrefsStore* store = Store();
    assert(store && "PlayerPrefs used with no PrefsStore installed");
    // The period without a store is told apart by the installs before it: one line for each.
    static unsigned reportedAfter = ~0u;
    if (!store && reportedAfter != Current<PrefsStore>::Installs()) {
        Log::Write("PlayerPrefs used with no store installed; reads give defaults and writes are dropped");
        reportedAfter = Current<PrefsStore>::Installs();
    }
    return store;
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    PrefsStore* store = Installed();
    return store ? store->GetInt(key, defaultValue) : defaultValue;
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    if (PrefsStore* store = Installed()) store->SetInt(key, value);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    PrefsStore* store = Installed();
    return store ? store->GetString(key, defaultValue) : std::string(defaultValue);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    if (PrefsStore* store = Installed()) store->SetString(key, value);
}

bool PlayerPrefs::HasKey(std::string_view key) {
    PrefsStore* store = Installed();
    return store && store->HasKey(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    if (PrefsStore* store = Installed()) store->DeleteKey(key);
}

bool PlayerPrefs::Saving() {
    PrefsStore* store = Store();
    return !store || store->Saving();
}

}  // namespace dd
