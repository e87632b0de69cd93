// Canvas layout and hit-testing: anchored rectangles land where the reference layout puts them on
// windows of different sizes and shapes, and a press reaches the front-most handler under it — or
// nothing, when a plain image lies on top; a grid puts its shown children in rows of equal cells.
#include "platform/engine/ui/UiLayout.h"

#include <gtest/gtest.h>

#include "UiTest.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/ui/Button.h"

namespace dd {
namespace {

// A corner button, a panel with margins holding a button at its top left, and a button grown by its
// Transform's scale.
constexpr const char* kAnchored = R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Corner", "components": [
        {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
         "anchoredPosition": [-100, 100], "sizeDelta": [200, 100]},
        {"type": "Image"}, {"type": "Button"}]},
    {"name": "Panel", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-200, -200]}],
     "children": [
        {"name": "TopLeft", "components": [
            {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
             "anchoredPosition": [20, -20], "sizeDelta": [300, 150]},
            {"type": "Image"}, {"type": "Button"}]}]},
    {"name": "Grown", "scale": [2, 2, 1], "components": [
        {"type": "RectTransform", "anchoredPosition": [0, -300]}, {"type": "Image"}, {"type": "Button"}]}]})";

TEST_F(UiTest, AnchoredRectanglesFollowTheWindowSizeAndTakeTheirPresses) {
    Add(kAnchored);
    struct Case {
        int width, height;
        const char* path;
        UiRect expected;  // window pixels
    };
    // 1280x720 shows the 1920x1080 canvas at 2/3; 2400x1080 widens the canvas to 2400 units.
    const Case cases[] = {
        {1280, 720, "/Canvas/Corner", {{1080.0f, 586.667f}, {1213.333f, 653.333f}}},
        {1280, 720, "/Canvas/Panel/TopLeft", {{80.0f, 80.0f}, {280.0f, 180.0f}}},
        {1280, 720, "/Canvas/Grown", {{573.333f, 493.333f}, {706.667f, 626.667f}}},
        {1920, 1080, "/Canvas/Corner", {{1620.0f, 880.0f}, {1820.0f, 980.0f}}},
        {1920, 1080, "/Canvas/Panel/TopLeft", {{120.0f, 120.0f}, {420.0f, 270.0f}}},
        {2400, 1080, "/Canvas/Corner", {{2100.0f, 880.0f}, {2300.0f, 980.0f}}},
        {2400, 1080, "/Canvas/Panel/TopLeft", {{120.0f, 120.0f}, {420.0f, 270.0f}}},
        {2400, 1080, "/Canvas/Grown", {{1100.0f, 740.0f}, {1300.0f, 940.0f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " at " + std::to_string(c.width) + "x" + std::to_string(c.height));
        SetWindow(c.width, c.height);
        const UiRect rect = RectOf(c.path);
        EXPECT_NEAR(rect.min.x, c.expected.min.x, 0.01f);
        EXPECT_NEAR(rect.min.y, c.expected.min.y, 0.01f);
        EXPECT_NEAR(rect.max.x, c.expected.max.x, 0.01f);
        EXPECT_NEAR(rect.max.y, c.expected.max.y, 0.01f);
        const Button* button = Find(c.path).GetComponent<Button>();
        EXPECT_EQ(EventSystem::HandlerAt(world, c.expected.Center()), button);
        EXPECT_EQ(EventSystem::HandlerAt(world, c.expected.min + glm::vec2(1.0f)), button);
        EXPECT_NE(EventSystem::HandlerAt(world, c.expected.min - glm::vec2(1.0f)), button);
        EXPECT_NE(EventSystem::HandlerAt(world, c.expected.max + glm::vec2(1.0f)), button);
    }
}

// Back fills the screen; the others lie over it. A second canvas with a higher sorting order comes
// first in the scene but is drawn, and hit, over the main one.
constexpr const char* kLayers = R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Back", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Image"}, {"type": "Button"}]},
    {"name": "Front", "components": [
        {"type": "RectTransform", "sizeDelta": [400, 400]}, {"type": "Image"}, {"type": "Button"}],
     "children": [{"name": "Icon", "components": [
        {"type": "RectTransform", "sizeDelta": [100, 100]}, {"type": "Image"}]}]},
    {"name": "Blocker", "components": [
        {"type": "RectTransform", "anchoredPosition": [-600, 0], "sizeDelta": [200, 200]}, {"type": "Image"}]},
    {"name": "Hidden", "active": false, "components": [
        {"type": "RectTransform", "anchoredPosition": [600, 0], "sizeDelta": [200, 200]},
        {"type": "Image"}, {"type": "Button"}]},
    {"name": "SeeThrough", "components": [
        {"type": "RectTransform", "anchoredPosition": [0, 400], "sizeDelta": [200, 200]},
        {"type": "Image", "raycastTarget": false}, {"type": "Button"}]},
    {"name": "Unseen", "components": [
        {"type": "RectTransform", "anchoredPosition": [0, -400], "sizeDelta": [200, 200]},
        {"type": "Image", "enabled": false}, {"type": "Button"}]},
    {"name": "Label", "components": [
        {"type": "RectTransform", "anchoredPosition": [-600, -400], "sizeDelta": [200, 200]},
        {"type": "Text", "text": "Not a target"}]}]})";

constexpr const char* kOverlay = R"({"name": "Overlay", "components": [{"type": "Canvas", "sortingOrder": 1}],
    "children": [{"name": "Close", "components": [
        {"type": "RectTransform", "anchoredPosition": [150, 150], "sizeDelta": [200, 200]},
        {"type": "Image"}, {"type": "Button"}]}]})";

TEST_F(UiTest, APressReachesTheFrontMostHandlerUnderIt) {
    AddFont();  // for the label
    Add(kOverlay);
    Add(kLayers);
    struct Case {
        const char* what;
        glm::vec2 at;         // canvas units from the centre (window = canvas at 1920x1080), y up
        const char* handler;  // path of the object whose Button takes it; empty: none
    };
    const Case cases[] = {
        {"empty part of the screen", {800, 450}, "/Canvas/Back"},
        {"a later sibling lies over an earlier one", {120, -120}, "/Canvas/Front"},
        {"a plain child image passes the press to its button", {0, 0}, "/Canvas/Front"},
        {"an image without a handler blocks what lies behind", {-600, 0}, ""},
        {"inactive objects are skipped", {600, 0}, "/Canvas/Back"},
        {"an image that is not a ray target is skipped", {0, 400}, "/Canvas/Back"},
        {"a disabled image is skipped", {0, -400}, "/Canvas/Back"},
        {"labels are not targets", {-600, -400}, "/Canvas/Back"},
        {"a higher canvas wins over a later one", {150, 150}, "/Overlay/Close"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const glm::vec2 window(960.0f + c.at.x, 540.0f - c.at.y);
        const PointerHandler* expected = *c.handler ? Find(c.handler).GetComponent<Button>() : nullptr;
        EXPECT_EQ(EventSystem::HandlerAt(world, window), expected);
    }
}

TEST_F(UiTest, ObjectsOffACanvasHaveNoUiSpace) {
    LogCapture capture;
    Add(R"({"name": "Loose", "components": [{"type": "RectTransform"}]})");
    Add(R"({"name": "Off", "components": [{"type": "Canvas", "enabled": false}], "children": [{"name": "Child"}]})");
    Add(R"({"name": "Holder", "children": [{"name": "Inner", "components": [{"type": "Canvas"}],
        "children": [{"name": "Child", "components": [{"type": "RectTransform"}]}]}]})");
    EXPECT_FALSE(UiLayout::SpaceOf(Find("/Loose")).has_value());
    EXPECT_FALSE(UiLayout::SpaceOf(Find("/Off/Child")).has_value());
    EXPECT_FALSE(UiLayout::SpaceOf(Find("/Holder/Inner/Child")).has_value());
    EXPECT_EQ(capture.Count("ui: the Canvas of \"Inner\" is not on a root object"), 1);
}

// A grid of three columns holding five cells, the second of them switched off.
constexpr const char* kGrid = R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Grid", "components": [
        {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "anchoredPosition": [100, -100], "sizeDelta": [600, 400]},
        {"type": "GridLayout", "cellSize": [100, 80], "spacing": [10, 20], "columns": 3}],
     "children": [
        {"name": "A", "components": [{"type": "RectTransform"}]},
        {"name": "Off", "active": false, "components": [{"type": "RectTransform", "anchoredPosition": [7, 7]}]},
        {"name": "B", "components": [{"type": "RectTransform"}]},
        {"name": "C", "components": [{"type": "RectTransform"}]},
        {"name": "D", "components": [{"type": "RectTransform"}]}]}]})";

TEST_F(UiTest, AGridPutsItsShownChildrenInRowsFromTheTopLeftAndSkipsHiddenOnes) {
    Add(kGrid);
    Step();
    struct Case {
        const char* path;
        UiRect expected;  // window pixels at 1920x1080
    };
    const Case cases[] = {
        {"/Canvas/Grid/A", {{100.0f, 100.0f}, {200.0f, 180.0f}}},
        {"/Canvas/Grid/B", {{210.0f, 100.0f}, {310.0f, 180.0f}}},
        {"/Canvas/Grid/C", {{320.0f, 100.0f}, {420.0f, 180.0f}}},
        {"/Canvas/Grid/D", {{100.0f, 200.0f}, {200.0f, 280.0f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const UiRect rect = RectOf(c.path);
        EXPECT_NEAR(rect.min.x, c.expected.min.x, 0.01f);
        EXPECT_NEAR(rect.min.y, c.expected.min.y, 0.01f);
        EXPECT_NEAR(rect.max.x, c.expected.max.x, 0.01f);
        EXPECT_NEAR(rect.max.y, c.expected.max.y, 0.01f);
    }
    // Shown again, the cell it left is its own once more and the others move on by one.
    Find("/Canvas/Grid/Off").SetActive(true);
    Step();
    EXPECT_NEAR(RectOf("/Canvas/Grid/Off").min.x, 210.0f, 0.01f);
    EXPECT_NEAR(RectOf("/Canvas/Grid/D").min.x, 210.0f, 0.01f);
}

}  // namespace
}  // namespace dd
