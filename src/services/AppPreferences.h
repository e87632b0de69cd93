// AppPreferences: static access to the maker's platform-side preference store
// ("com.quorvex.pref.AppPreferences") through the platform bridge: read an integer, write one, apply.
// The store object is obtained when the class is first used. Main thread.
#pragma once

#include <string>

#include "platform/sdk/PlatformBridge.h"

namespace dd {

class AppPreferences {
public:
    AppPreferences() = delete;

    static constexpr const char* kClass = "com.quorvex.pref.AppPreferences";

    static int GetInt(const std::string& key, int defaultValue);
    static void SetInt(const std::string& key, int value);
    static void Save();

    // Forgets the store object, so the next use obtains it again (a new run in the same process: tests).
    static void Reset() { _obtained = false; }

private:
    static PlatformObject Store();

    static inline PlatformObject appPreferences;
    static inline bool _obtained = false;
};

}  // namespace dd
