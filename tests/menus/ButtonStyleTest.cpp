// The shipped content's buttons: every button or pedal with a label, in the UI prefabs and in the scenes (prefab
// instances with their overrides), draws the one button look, the sprite UI/Sprites/Button. Two controls
// are not push buttons and keep their own look: the gear lever (a frame round its track) and the settings
// switches (an invisible area over a label and a toggle). The light driving and lifting controls keep a dark edge,
// so they still read over snow, the pale apron and the container stacks; the task panel fades its text with its
// background.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/anim/AnimatorController.h"
#include "platform/engine/object/ContentLoader.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Resources.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/Text.h"
#include "platform/vehiclekit/Pedal.h"
#include "support/game/SdkWorld.h"

namespace dd {
namespace {

struct Labelled {
    std::string path;
    const Sprite* sprite;
};

// The labelled buttons and pedals of a tree (with a Text on a child) and the sprite each one's graphic shows.
void Collect(const GameObject& object, const std::string& path, std::vector<Labelled>& out) {
    const std::string here = path + "/" + object.name;
    const Transform& t = object.transform();
    const Button* button = object.GetComponent<Button>();
    if (button || object.GetComponent<Pedal>()) {
        bool label = false;
        for (int i = 0; i < t.childCount(); ++i) label = label || t.GetChild(i).gameObject().GetComponent<Text>();
        const Graphic* graphic =
            button && button->targetGraphic ? button->targetGraphic.Get() : object.GetComponent<Graphic>();
        const Image* image = dynamic_cast<const Image*>(graphic);
        const bool control = object.name == "Lever" || (image && image->color.a == 0.0f);
        if (label && !control) out.push_back({here, image ? image->sprite : nullptr});
    }
    for (int i = 0; i < t.childCount(); ++i) Collect(t.GetChild(i).gameObject(), here, out);
}

class ButtonStyleTest : public SdkWorldTest {
protected:
    ButtonStyleTest() {
        std::filesystem::copy(DD_SOURCE_CONTENT, content.Path(),
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
    }
};

TEST_F(ButtonStyleTest, EveryLabelledButtonShowsTheButtonSprite) {
    const Sprite* look = Resources::LoadAsset<Sprite>("UI/Sprites/Button");
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->shape, SpriteShape::Button);
    std::vector<Labelled> buttons;
    for (const auto& entry : std::filesystem::directory_iterator(content.Path() / "UI")) {
        if (entry.path().extension() != ".json") continue;
        const std::string file = "UI/" + entry.path().stem().string();
        if (const GameObject* tree = Resources::Load(file)) Collect(*tree, file, buttons);
    }
    for (const char* file : {"Scenes/MySplash", "Scenes/GamePlay", "Scenes/Demo"}) {
        Scene scene(file, 99);
        ContentLoader(GameServiceTypes()).BuildScene(ContentLoader::ReadFile(file), file, scene);
        for (const auto& root : scene.Roots()) Collect(*root, file, buttons);
    }
    // The popups' buttons and the HUD's are among them.
    std::vector<std::string> paths;
    for (const Labelled& b : buttons) paths.push_back(b.path);
    for (const char* path : {"UI/LevelComplete/LevelComplete/Container/PlayAgain", "UI/HUD/HUD/TopBar/Restart",
                             "UI/HUD/HUD/Gear/Gas", "Scenes/MySplash/CheckInternet/NoInternetPanel/Retry"})
        EXPECT_NE(std::find(paths.begin(), paths.end(), path), paths.end()) << path;
    for (const Labelled& b : buttons) EXPECT_EQ(b.sprite, look) << b.path;
}

// A dark image that no touch hits: a child stretched over the control and beyond it (an outline), or a sibling drawn
// before it whose rectangle holds the control's (a backing).
bool IsDarkEdge(const GameObject& object) {
    const Image* image = object.GetComponent<Image>();
    return image && !image->raycastTarget && image->color.a >= 0.5f &&
           std::max({image->color.r, image->color.g, image->color.b}) < 0.25f;
}

bool HasDarkEdge(const GameObject& control) {
    const Transform& t = control.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        const GameObject& child = t.GetChild(i).gameObject();
        const RectTransform* rect = child.GetComponent<RectTransform>();
        if (IsDarkEdge(child) && rect && rect->anchorMin == glm::vec2(0) && rect->anchorMax == glm::vec2(1) &&
            rect->sizeDelta.x > 0.0f && rect->sizeDelta.y > 0.0f)
            return true;
    }
    const Transform* parent = t.parent();
    const RectTransform* own = control.GetComponent<RectTransform>();
    if (!parent || !own) return false;
    const auto lowerLeft = [](const RectTransform& r) { return r.anchoredPosition - r.pivot * r.sizeDelta; };
    for (int i = 0; i < parent->childCount() && &parent->GetChild(i) != &t; ++i) {
        const GameObject& sibling = parent->GetChild(i).gameObject();
        const RectTransform* rect = sibling.GetComponent<RectTransform>();
        if (!IsDarkEdge(sibling) || !rect || rect->anchorMin != own->anchorMin || rect->anchorMax != own->anchorMax)
            continue;
        const glm::vec2 low = lowerLeft(*rect), ownLow = lowerLeft(*own);
        if (glm::all(glm::lessThanEqual(low, ownLow)) &&
            glm::all(glm::greaterThanEqual(low + rect->sizeDelta, ownLow + own->sizeDelta)))
            return true;
    }
    return false;
}

TEST_F(ButtonStyleTest, TheWheelTheLeverAndTheJoystickKeepADarkEdge) {
    const GameObject* hud = Resources::Load("UI/HUD");
    ASSERT_NE(hud, nullptr);
    for (const char* path : {"Steering", "Gear/Lever", "LifterJoystick"}) {
        SCOPED_TRACE(path);
        const Transform* control = hud->transform().Find(path);
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(HasDarkEdge(control->gameObject()));
    }
}

// Opening and closing, the task panel fades each thing it draws: a text left out of the fade floats bare over the
// street while the panel's background comes and goes.
TEST_F(ButtonStyleTest, TheTaskPanelFadesItsTextWithItsBackground) {
    const GameObject* hud = Resources::Load("UI/HUD");
    const auto* fades = Resources::LoadAsset<AnimatorController>("UI/Animations/TaskPanel");
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(fades, nullptr);
    const Transform* panel = hud->transform().Find("TaskUI");
    ASSERT_NE(panel, nullptr);
    for (const char* state : {"OpenTaskUI", "CloseTaskUI"}) {
        SCOPED_TRACE(state);
        const auto found = std::find_if(fades->states.begin(), fades->states.end(),
                                        [&](const AnimatorState& s) { return s.name == state; });
        ASSERT_NE(found, fades->states.end());
        for (const char* part : {"", "TaskText"}) {
            SCOPED_TRACE(part);
            const Transform* drawn = *part ? panel->Find(part) : panel;
            ASSERT_NE(drawn, nullptr);
            EXPECT_NE(drawn->gameObject().GetComponent<Graphic>(), nullptr);
            EXPECT_TRUE(std::any_of(found->tracks.begin(), found->tracks.end(), [&](const AnimationTrack& t) {
                return t.path == part && t.property == AnimatedProperty::Alpha;
            }));
        }
    }
}

}  // namespace
}  // namespace dd
