// UrlOpener: opens a web or store link in the desktop's browser or store app (xdg-open, started
// without a shell). Only http, https and market links are accepted; anything else is refused with a
// log line. Headless runs and tests log the link instead of starting anything. Main thread only.
#pragma once

#include <string_view>

namespace dd {

class UrlOpener {
public:
    // Start the opener for real; off until the windowed program turns it on.
    static inline bool launch = false;

    // Logs "url: open <url>" and, when launching, starts the opener; false when the link is refused.
    static bool Open(std::string_view url);
    static bool Acceptable(std::string_view url);
};

}  // namespace dd
