// Resources: templates are read once per resource path and cached; paths are checked so nothing
// outside the content folder is read (absolute paths, "..", backslashes, links leading out).
#include "platform/engine/object/Resources.h"

#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/base/Log.h"
#include "support/WorldTest.h"

namespace dd {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Loads templates by path and checks what the cache returns and which paths are turned away. A
// path can be refused at two points, each with its own message: for its text, when it is absolute
// or holds ".." or a backslash, and for where its links lead on disk. A refused load returns null
// and logs one line.
TEST_F(ContentTest, ASecondLoadReturnsTheCachedTemplate) {
    Write("Props/Cone.json", R"({"name": "Cone"})");
    GameObject* first = Resources::Load("Props/Cone");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, "Cone");
    EXPECT_EQ(first->scene(), nullptr);
    EXPECT_FALSE(first->activeInHierarchy());  // templates never run
    // Changes the file behind the cache; the next load has to return the same pointer with the old
    // name.
    Write("Props/Cone.json", R"({"name": "Changed"})");
    EXPECT_EQ(Resources::Load("Props/Cone"), first);
    EXPECT_EQ(first->name, "Cone");
    EXPECT_EQ(Resources::PathOf(*first), "Props/Cone");
}

TEST_F(ContentTest, PathsThatLeaveTheFolderAreRefused) {
    Write("Secret.json", R"({"name": "Secret"})");
    // Names a file that really exists, so the refusal comes from the form of the path and not from
    // a missing file. "Props/../Secret" would likewise end up inside the folder and is refused all
    // the same.
    const std::string absolute = (content.Path() / "Secret").string();
    for (const std::string& path :
         {absolute, std::string("Props/../Secret"), std::string("../Secret"), std::string("Props\\Secret")}) {
        SCOPED_TRACE(path);
        LogCapture capture;
        EXPECT_EQ(Resources::Load(path), nullptr);
        EXPECT_THAT(capture.Lines(),
                    ElementsAre("content: refused resource path \"" + path + "\" (must be relative, without \"..\")"));
    }
    // The plain name loads, so the file itself was not the reason for the refusals.
    EXPECT_NE(Resources::Load("Secret"), nullptr);
}

TEST_F(ContentTest, ALinkThatLeadsOutOfTheFolderIsRefused) {
    TempDir outside;
    WriteFile(outside.Path(), "Thing.json", R"({"name": "Thing"})");
    WriteFile(outside.Path(), "Loose.json", R"({"name": "Loose"})");
    Write("Inside/Real.json", R"({"name": "Real"})");
    // Three links: a folder leading out, a single file leading out, and a folder whose target
    // stays inside. Their path texts are all acceptable, so the links have to be followed to tell
    // them apart.
    std::filesystem::create_directory_symlink(outside.Path(), content.Path() / "Out");
    std::filesystem::create_symlink(outside.Path() / "Loose.json", content.Path() / "Loose.json");
    std::filesystem::create_directory_symlink(content.Path() / "Inside", content.Path() / "Alias");

    LogCapture capture;
    EXPECT_EQ(Resources::Load("Out/Thing"), nullptr);
    EXPECT_EQ(Resources::Load("Loose"), nullptr);
    EXPECT_THAT(capture.Lines(),
                ElementsAre("content: refused resource path \"Out/Thing\" (outside the content folder)",
                            "content: refused resource path \"Loose\" (outside the content folder)"));
    // Drops the two expected refusals, so the later check for an empty log covers the inner link
    // alone.
    capture.Clear();
    ASSERT_NE(Resources::Load("Alias/Real"), nullptr);  // a link that stays inside is fine
    EXPECT_EQ(Resources::Load("Alias/Real")->name, "Real");
    EXPECT_THAT(capture.Lines(), IsEmpty());
}

}  // namespace
}  // namespace dd
