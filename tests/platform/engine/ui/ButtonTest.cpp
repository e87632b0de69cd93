// Buttons: a press runs onPress, its end onRelease, and onClick only when the pointer comes up over the
// same button. Presses are dispatched in frame step 1, before Update; the pressed and inert states show
// as a tint on the button's image.
#include "platform/engine/ui/Button.h"

#include <functional>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "UiTest.h"
#include "platform/engine/render/UiDrawList.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "support/Recorder.h"

namespace dd {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Back fills the screen behind A (left) and B (right).
constexpr const char* kButtons = R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Back", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Image"}, {"type": "Button"}]},
    {"name": "A", "components": [
        {"type": "RectTransform", "anchoredPosition": [-300, 0], "sizeDelta": [200, 100]},
        {"type": "Image"}, {"type": "Button"}]},
    {"name": "B", "components": [
        {"type": "RectTransform", "anchoredPosition": [300, 0], "sizeDelta": [200, 100]},
        {"type": "Image"}, {"type": "Button"}]}]})";

// The listeners on all three buttons write to one shared log, so a test checks the order of calls
// across buttons and also that no unexpected call was made.
class ButtonTest : public UiTest {
protected:
    ButtonTest() {
        Add(kButtons);
        for (const char* name : {"Back", "A", "B"}) {
            // The component is dereferenced unchecked, so the names in this loop must match
            // buttons in kButtons. The listeners copy name, a pointer to a string literal, and so
            // stay valid after the loop ends.
            Button& button = *Find(std::string("/Canvas/") + name).GetComponent<Button>();
            button.onPress.AddListener([this, name] { log.push_back(std::string(name) + ".press"); });
            button.onRelease.AddListener([this, name] { log.push_back(std::string(name) + ".release"); });
            button.onClick.AddListener([this, name] { log.push_back(std::string(name) + ".click"); });
        }
        // The points are worked out once, after the canvas is added, and hold as long as the
        // window and layout stay as they are. Window y runs down, so out lies 300 pixels below A's
        // centre, well past A's half height of 50.
        a = CentreOf("/Canvas/A");
        b = CentreOf("/Canvas/B");
        out = a + glm::vec2(0.0f, 300.0f);  // on Back only
    }
    Button& ButtonOf(const char* path) { return *Find(path).GetComponent<Button>(); }

    CallLog log;
    glm::vec2 a, b, out;
};

TEST_F(ButtonTest, ClickNeedsPressAndReleaseOnTheSameButton) {
    // One pointer script and the complete log it must leave behind; an empty list means that no
    // button may react.
    struct Case {
        const char* what;
        std::function<void()> play;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"tap",
         [this] {
             Down(a);
             Up(a);
         },
         {"A.press", "A.release", "A.click"}},
        {"down and up within one frame",
         [this] {
             // Both events are queued before the single Step, so one frame has to handle the press
             // and its end together without losing either.
             EventSystem::PointerDown(0, a);
             EventSystem::PointerUp(0, a);
             Step();
         },
         {"A.press", "A.release", "A.click"}},
        {"slid off and released elsewhere: the release still goes to A, nothing to Back",
         [this] {
             // Back lies under this point, so sending the release by position instead of to the
             // pressed button would log Back.release.
             Down(a);
             Move(out);
             Up(out);
         },
         {"A.press", "A.release"}},
        {"slid off and back on",
         [this] {
             // The click depends on where the pointer is when it comes up, not on whether it left
             // the button in between.
             Down(a);
             Move(out);
             Move(a);
             Up(a);
         },
         {"A.press", "A.release", "A.click"}},
        {"released over the other button",
         [this] {
             Down(a);
             Move(b);
             Up(b);
         },
         {"A.press", "A.release"}},
        {"pressed elsewhere, released on A",
         [this] {
             // Back reaches under A as well, but A is on top at the release point, so Back gets
             // its release without a click.
             Down(out);
             Move(a);
             Up(a);
         },
         {"Back.press", "Back.release"}},
        {"not interactable: taken, but nothing happens and nothing behind gets it",
         [this] {
             // An inert A still covers Back: if it let the press through, Back's calls would
             // appear in the log.
             ButtonOf("/Canvas/A").interactable = false;
             Down(a);
             Up(a);
         },
         {}},
        {"made inert while held: released without a click",
         [this] {
             // The flag counts again at the end of the press. The release still arrives, so code
             // that began something in onPress can end it.
             Down(a);
             ButtonOf("/Canvas/A").interactable = false;
             Up(a);
         },
         {"A.press", "A.release"}},
        {"inactive: the press goes to what lies behind",
         [this] {
             // Unlike an inert button, an inactive one does not block the pointer, so Back gets
             // the whole click.
             Find("/Canvas/A").SetActive(false);
             Down(a);
             Up(a);
         },
         {"Back.press", "Back.release", "Back.click"}},
        {"hidden while held: no release and no click",
         [this] {
             // Hiding A drops the press. A is active again before the log is checked, and no late
             // release may have come by then.
             Down(a);
             Find("/Canvas/A").SetActive(false);
             Up(a);
             Find("/Canvas/A").SetActive(true);
         },
         {"A.press"}},
        {"two fingers on two buttons",
         [this] {
             // Presses are kept apart by pointer id: lifting finger 1 ends A's press and leaves B
             // held until finger 2 comes up.
             Down(a, 1);
             Down(b, 2);
             Up(a, 1);
             Up(b, 2);
         },
         {"A.press", "B.press", "A.release", "A.click", "B.release", "B.click"}},
        {"a lost release: the next press ends the old one without a click",
         [this] {
             // The same pointer goes down twice with no up between. The old press is closed first,
             // without a click although the pointer is over A, and then the new one runs in full.
             Down(a);
             Down(a);
             Up(a);
         },
         {"A.press", "A.release", "A.press", "A.release", "A.click"}},
        {"a second finger on a held button is ignored",
         [this] {
             // If finger 2 were accepted, the log would hold a second A.press or a second release.
             Down(a, 1);
             Down(a, 2);
             Up(a, 2);
             Up(a, 1);
         },
         {"A.press", "A.release", "A.click"}},
    };
    // The cases run one after another on the same buttons, so each starts with an empty log and
    // must leave A usable for the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        c.play();
        EXPECT_THAT(log, ElementsAreArray(c.expected));
        // Undoes what the inert and inactive cases changed; otherwise later presses on A would do
        // nothing or land on Back.
        ButtonOf("/Canvas/A").interactable = true;
        Find("/Canvas/A").SetActive(true);
    }
}

TEST_F(ButtonTest, PressesArriveInFrameStepOneBeforeTheRestOfTheFrame) {
    GameObject& probe = GameObject::Create("Probe");
    // The probe writes to the same log as the buttons, which puts presses and frame callbacks in
    // one order.
    probe.AddComponent<Recorder>(log);
    // One frame runs and its entries are thrown away, so that anything the probe logs on starting
    // up stays out of the comparison below.
    Step();
    log.clear();
    EventSystem::PointerDown(0, a);
    EventSystem::PointerUp(0, a);
    EXPECT_THAT(log, IsEmpty());  // queued until the frame
    Step();
    // This frame makes one physics step: the press comes before it too.
    EXPECT_THAT(
        log, ElementsAre("A.press", "A.release", "A.click", "Probe.FixedUpdate", "Probe.Update", "Probe.LateUpdate"));
}

TEST_F(ButtonTest, HookFromContentRunsOnClick) {
    // Close sits 300 units above the centre, clear of A and B but over Back. Neither canvas sets a
    // sorting order, so the hook also relies on the canvas added later taking the pointer first.
    Add(R"({"name": "Menu", "components": [{"type": "Canvas"}], "children": [
        {"name": "Banner"},
        {"name": "Close", "components": [
            {"type": "RectTransform", "anchoredPosition": [0, 300]}, {"type": "Image"},
            {"type": "Button", "onClick": [{"target": "Banner", "method": "SetActive", "arg": false}]}]}]})");
    const glm::vec2 close = CentreOf("/Menu/Close");
    Down(close);
    EXPECT_TRUE(Find("/Menu/Banner").activeSelf());  // not on the press
    Up(close);
    EXPECT_FALSE(Find("/Menu/Banner").activeSelf());
}

TEST_F(ButtonTest, PressedAndInertButtonsAreTinted) {
    UiDrawList list;
    // Rebuilds the draw list from the current state without running a frame. The quads come back
    // to front, which puts A at index 1. The size is tested again before indexing, because
    // EXPECT_EQ does not stop the lambda on a failure.
    auto colourOfA = [&] {
        BuildUiDrawList(world, list);
        EXPECT_EQ(list.quads.size(), 3u);  // Back, A, B
        return list.quads.size() == 3 ? list.quads[1].color : Color{};
    };
    // Unequal channels show that the tint multiplies the image's own colour: pressed, red is 1.0 *
    // 0.78 = 0.78 and green 0.5 * 0.78 = 0.39, while alpha stays 1.
    Find("/Canvas/A").GetComponent<Image>()->color = {1.0f, 0.5f, 0.0f, 1.0f};
    Step();
    EXPECT_EQ(colourOfA(), (Color{1.0f, 0.5f, 0.0f, 1.0f}));
    Down(a);
    const Color pressed = colourOfA();
    EXPECT_FLOAT_EQ(pressed.r, 0.78f);
    EXPECT_FLOAT_EQ(pressed.g, 0.39f);
    EXPECT_FLOAT_EQ(pressed.a, 1.0f);
    Up(a);
    // The exact starting colour returns, so the tint must be kept apart from the image's color
    // field and not written into it.
    EXPECT_EQ(colourOfA(), (Color{1.0f, 0.5f, 0.0f, 1.0f}));
    ButtonOf("/Canvas/A").interactable = false;
    // The flag is a plain field, so a frame runs before the colour is read. Inert shows as half
    // the alpha: 1.0 becomes 0.5.
    Step();
    EXPECT_FLOAT_EQ(colourOfA().a, 0.5f);
}

}  // namespace
}  // namespace dd
