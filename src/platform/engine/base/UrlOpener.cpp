// The link check and the opener process, started with posix_spawnp so the link is one argument and
// never passes through a shell.
#include "platform/engine/base/UrlOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <array>
#include <cctype>
#include <cstring>
#include <string>
#include <thread>

#include "platform/engine/base/Log.h"

extern char** environ;

namespace dd {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// The link as it may appear in one log line.
std::string Printable(std::string_view url) {
    std::string out(url.substr(0, 200));
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return out;
}

void Launch(const std::string& url) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The opener's chatter must not mix into the program's own output.
    for (int fd : {0, 1, 2})
        posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
    std::string program = "xdg-open";
    std::array<char*, 3> argv{program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        Log::Write("url: cannot start xdg-open: " + std::string(std::strerror(error)));
        return;
    }
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();  // reaps it whenever it ends
}

}  // namespace

bool UrlOpener::Acceptable(std::string_view url) {
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;  // no spaces or control characters
    for (std::string_view scheme : {"http://", "https://", "market://"})
        if (StartsWithNoCase(url, scheme) && url.size() > scheme.size()) return true;
    return false;
}

bool UrlOpener::Open(std::string_view url) {
    if (!Acceptable(url)) {
        Log::Write("url: refused \"" + Printable(url) + "\" (only http, https and market links)");
        return false;
    }
    Log::Write("url: open " + std::string(url));
    if (launch) Launch(std::string(url));
    return true;
}

}  // namespace dd
