// JsonText: text becomes JSON only within the limits (size, depth, numbers a double holds), and every
// failure is a reason, never an exception; IsUtf8 accepts exactly well-formed UTF-8.
#include "platform/engine/base/JsonText.h"

#include <sys/stat.h>

#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace dd {
namespace {

using ::testing::HasSubstr;

// Nested(2) gives "[[]]", which is well-formed at any depth, so depth is the one thing Parse can
// refuse it for.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(JsonTextTest, ParseRefusesWhatCannotBeHeldWithAReason) {
    struct Case {
        std::string text;
        const char* reason;
    };
    const Case cases[] = {
        {"[1e400]", "number overflow"},
        {"{\"a\": -1e400}", "number overflow"},
        {"{\"a\": ", "not valid JSON"},
        {"\"\xff\"", "not valid JSON"},
        {Nested(JsonText::kMaxDepth + 1), "nested deeper than 100 levels"},
        {Nested(100000), "nested deeper than 100 levels"},
    };
    for (const Case& c : cases) {
        // The deepest case is 200000 characters long, so the trace shows just its beginning.
        SCOPED_TRACE(c.text.substr(0, 40));
        std::string why;
        EXPECT_FALSE(JsonText::Parse(c.text, why));
        EXPECT_THAT(why, HasSubstr(c.reason));
    }
    // The limit is inclusive: kMaxDepth levels parse, one more is refused above. Likewise 1.5e300
    // is far beyond a float but within a double, whose largest value is about 1.8e308, so it must
    // come back unchanged where 1e400 overflows.
    std::string why;
    EXPECT_TRUE(JsonText::Parse(Nested(JsonText::kMaxDepth), why));
    EXPECT_EQ(JsonText::Parse("{\"a\": [1.5e300]}", why).value()["a"][0], 1.5e300);
}

TEST(JsonTextTest, ReadTextTakesOnlyRegularFilesWithinTheirSize) {
    TempDir dir;
    const auto file = dir.Path() / "a.json";
    // 2000 spaces and the two braces make 2002 bytes, so a limit of 2002 still reads the file and
    // 2001 refuses it.
    std::ofstream(file) << std::string(2000, ' ') << "{}";
    // An ordinary blocking open of a pipe for reading waits for a writer, and none comes here.
    // ReadText has to refuse it without waiting, or this test hangs.
    ASSERT_EQ(mkfifo((dir.Path() / "pipe").c_str(), 0600), 0);
    struct Case {
        std::filesystem::path path;
        size_t maxBytes;
        const char* reason;  // empty: read
    };
    const Case cases[] = {
        {file, 4096, ""},
        {file, 2002, ""},
        {file, 2001, "larger than"},
        {dir.Path() / "missing.json", 4096, "file not found"},
        {dir.Path(), 4096, "not a regular file"},
        {dir.Path() / "pipe", 4096, "not a regular file"},
        {"/dev/zero", 4096, "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string() + " " + std::to_string(c.maxBytes));
        std::string why;
        const auto text = JsonText::ReadText(c.path, why, c.maxBytes);
        EXPECT_EQ(text.has_value(), *c.reason == '\0');
        if (*c.reason) EXPECT_THAT(why, HasSubstr(c.reason));
        else EXPECT_EQ(text->size(), 2002u);
    }
}

TEST(JsonTextTest, IsUtf8AcceptsWellFormedTextOnly) {
    // Some refused rows have a lead byte followed by the right number of continuation bytes, so
    // counting bytes is not enough to pass; the value they encode has to be checked too.
    const std::pair<const char*, bool> cases[] = {
        {"plain", true},         {"gr\xc3\xbc\xc3\x9f", true},
        {"\xe2\x82\xac", true},  {"\xf0\x9f\x9a\x95", true},
        {"\xff", false},         {"\xc3", false},
        {"\xc0\xaf", false},     {"\xe0\x80\xaf", false},
        {"\xed\xa0\x80", false}, {"\xf4\x90\x80\x80", false},
        {"\xe2\x82", false},     {"a\x80", false},
    };
    for (auto [text, valid] : cases) EXPECT_EQ(JsonText::IsUtf8(text), valid) << text;
}

}  // namespace
}  // namespace dd
