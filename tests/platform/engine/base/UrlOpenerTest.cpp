// Links as a test run sees them: only http, https and market links are accepted and logged, others
// refused with a line; when launching, the opener gets the link as its one argument, with no shell
// in between to expand it.
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/engine/base/Log.h"
#include "platform/engine/base/UrlOpener.h"
#include "support/Program.h"
#include "support/TempDir.h"

namespace dd {
namespace {

TEST(UrlOpenerTest, OnlyWebAndStoreLinksAreOpened) {
    const struct {
        const char* url;
        bool accepted;
    } cases[] = {
        {"https://example.com/privacy-policy", true},
        {"http://example.org/more?games=1&x=2", true},
        {"market://details?id=com.dutydrive.game", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"-https://example.com", false},
        {"--help", false},
        {"", false},
        {"https://", false},
        {"ftp://example.com", false},
        {"mailto:someone@example.com", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--rm", false},
        {"httpsx://example.com", false},
    };
    ASSERT_FALSE(UrlOpener::launch);  // tests never start anything unless they say so
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        LogCapture log;
        EXPECT_EQ(UrlOpener::Open(c.url), c.accepted);
        ASSERT_EQ(log.Lines().size(), 1u);
        if (c.accepted) EXPECT_EQ(log.Lines()[0], std::string("url: open ") + c.url);
        else EXPECT_EQ(log.Lines()[0].rfind("url: refused \"", 0), 0u) << log.Lines()[0];
    }
    LogCapture log;
    UrlOpener::Open("https://x.org/\n--rm");
    EXPECT_EQ(log.Lines().at(0), "url: refused \"https://x.org/?--rm\" (only http, https and market links)");
}

// Waits for the file the opener's child process renames into place when it is done (the child runs
// on its own; nothing about its speed is checked).
std::string WaitForFile(const std::filesystem::path& file) {
    for (int i = 0; i < 1000 && !std::filesystem::exists(file); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(UrlOpenerTest, TheOpenerGetsTheLinkAsItsOneArgumentWithoutAShell) {
    TempDir dir;
    // A stand-in opener first on the PATH: it writes its arguments, one per line.
    const std::string args = (dir.Path() / "args").string();
    const auto opener = WriteFile(dir.Path(), "bin/xdg-open",
                                  "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + args +
                                      ".part\" && mv \"" + args + ".part\" \"" + args + ".txt\"\n");
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", ((dir.Path() / "bin").string() + ":" + oldPath).c_str(), 1);

    const std::string url = "https://example.com/?q=$(touch${IFS}" + (dir.Path() / "pwned").string() + ")&x=`id`;echo";
    UrlOpener::launch = true;
    EXPECT_TRUE(UrlOpener::Open(url));
    UrlOpener::launch = false;
    const std::string written = WaitForFile(dir.Path() / "args.txt");
    setenv("PATH", oldPath.c_str(), 1);

    EXPECT_EQ(written, url + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "pwned"));
}

}  // namespace
}  // namespace dd
