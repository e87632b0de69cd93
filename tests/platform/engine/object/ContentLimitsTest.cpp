// The loader's limits: content nested or fanned out past what a level needs, a pattern with more cells
// than pixels, a file past the size limit. Each gives one line saying what was left out, and the load
// still returns what it could (or null, as any unreadable file does), never a crash or memory exhausted.
#include "platform/engine/object/ContentLoader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/base/JsonText.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/render/Texture.h"
#include "support/WorldTest.h"

namespace dd {
namespace {

using ::testing::HasSubstr;

int CountObjects(const GameObject& tree) {
    int count = 1;
    for (int i = 0; i < tree.transform().childCount(); ++i)
        count += CountObjects(tree.transform().GetChild(i).gameObject());
    return count;
}

int Height(const GameObject& tree) {
    int height = 0;
    for (int i = 0; i < tree.transform().childCount(); ++i)
        height = std::max(height, Height(tree.transform().GetChild(i).gameObject()));
    return height + 1;
}

// `depth` objects, each the only child of the one before, the last holding `leaf`.
std::string Chain(int depth, const std::string& leaf) {
    std::string text = leaf;
    for (int i = 0; i < depth; ++i) text = R"({"name": "N", "children": [)" + text + "]}";
    return text;
}

constexpr const char* kLimitLine = "objects or nested deeper than 64: left out";

TEST_F(ContentTest, ChildrenNestedTenThousandDeepAreRefusedWithOneLine) {
    Write("Deep.json", Chain(10000, R"({"name": "Bottom"})"));
    LogCapture capture;
    EXPECT_EQ(Resources::Load("Deep"), nullptr);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_THAT(capture.Lines()[0], HasSubstr("Deep.json: nested deeper than 100 levels"));
}

TEST_F(ContentTest, InstancesNestingPastTheDepthLimitAreLeftOut) {
    // Each file is within the text limit; C is 20 objects tall, B 39 with C, A 78 with B.
    Write("Props/C.json", Chain(19, R"({"name": "BottomC"})"));
    Write("Props/B.json", Chain(19, R"({"prefab": "Props/C"})"));
    Write("A.json", Chain(39, R"({"prefab": "Props/B"})"));
    LogCapture capture;
    GameObject* a = Resources::Load("A");
    ASSERT_NE(a, nullptr);
    EXPECT_LE(Height(*a), ContentLoader::kMaxDepth);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_THAT(capture.Lines()[0], HasSubstr(kLimitLine));
}

TEST_F(ContentTest, AFanOutOfTenMillionObjectsStopsAtTheObjectLimit) {
    // Level k holds ten instances of level k + 1: 10^7 leaves under Level0.
    for (int k = 0; k < 7; ++k) {
        std::string children;
        for (int i = 0; i < 10; ++i)
            children += std::string(i ? ", " : "") + R"({"prefab": "Fan/L)" + std::to_string(k + 1) + "\"}";
        Write("Fan/L" + std::to_string(k) + ".json", R"({"name": "L", "children": [)" + children + "]}");
    }
    Write("Fan/L7.json", R"({"name": "Leaf"})");
    LogCapture capture;
    GameObject* root = Resources::Load("Fan/L0");
    ASSERT_NE(root, nullptr);
    EXPECT_LE(CountObjects(*root), ContentLoader::kMaxObjects);
    // One line for each file whose load reached the limit, however many instances it refused.
    EXPECT_GE(capture.Lines().size(), 1u);
    EXPECT_LE(capture.Lines().size(), 2u);
    for (const std::string& line : capture.Lines()) EXPECT_THAT(line, HasSubstr(kLimitLine));
}

TEST_F(ContentTest, APatternWithMoreCellsThanTheLimitIsReportedAndDrawnWithItsDefault) {
    Write("Textures/Wild.json", R"({"type": "TexturePattern", "width": 16, "height": 16, "cells": 2147483647})");
    LogCapture capture;
    Texture* texture = Resources::LoadAsset<Texture>("Textures/Wild");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width, 16);
    EXPECT_EQ(capture.Lines(),
              std::vector<std::string>{"content: Textures/Wild.json at /cells: must be from 1 to 4096"});
}

TEST_F(ContentTest, AFileLargerThanTheLimitIsNotRead) {
    Write("Sign.json", R"({"name": "Sign", "components": [{"type": "Text", "text": ")" +
                           std::string(JsonText::kMaxFileBytes, 'x') + R"("}]})");
    LogCapture capture;
    EXPECT_EQ(Resources::Load("Sign"), nullptr);
    EXPECT_EQ(capture.Lines(), std::vector<std::string>{"content: Sign.json: larger than 8 MB"});
}

}  // namespace
}  // namespace dd
