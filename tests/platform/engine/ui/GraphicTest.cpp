// Kept quads: a graphic lays its quads out again whenever anything they are made from changes, so the next
// frame shows every change (text, colour, tint, rectangle, parent's layout, sprite, fill, font, window, enabled
// and active flags) exactly as a HUD built with the change from the start shows it.
#include "platform/engine/ui/Graphic.h"

#include <functional>

#include <gtest/gtest.h>

#include "UiTest.h"
#include "platform/engine/render/UiDrawList.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/Text.h"

namespace dd {
namespace {

// A panel (a 9-sliced sprite) in the top left corner holding a label, an icon and a half-filled bar.
constexpr const char* kHud = R"({"name": "Hud", "components": [{"type": "Canvas"}], "children": [
    {"name": "Panel", "components": [
        {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [800, 300]},
        {"type": "Image"}],
     "children": [
        {"name": "Label", "components": [{"type": "RectTransform", "sizeDelta": [600, 100]},
                                         {"type": "Text", "text": "12 km/h", "fontSize": 48}]},
        {"name": "Icon", "components": [{"type": "RectTransform", "anchoredPosition": [300, 0], "sizeDelta": [80, 80]},
                                        {"type": "Image", "color": [0, 0, 1]}]},
        {"name": "Bar", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "sizeDelta": [0, 40]},
            {"type": "Image", "color": [0, 1, 0], "fillAmount": 0.5}]}]}]})";

// Holds the font, texture and sprites that the HUDs share. Images point to the sprites here, so a
// change to a sprite reaches an image without the image itself being touched.
class GraphicTest : public UiTest {
protected:
    GraphicTest() {
        AddFont();
        atlas.width = 64;
        atlas.height = 64;
        atlas.pixels.assign(64 * 64 * 4, 255);
        panelSprite.texture = &atlas;
        otherSprite.texture = &atlas;
        // A quarter of the 64x64 atlas, so an image given this sprite takes its texture
        // coordinates from 0 to 0.5 both ways.
        otherSprite.rect = {0, 0, 32, 32};
    }

    // Direct pointers to the parts of one HUD. A test adds several HUDs with the same names, so
    // looking parts up again by path could find the wrong one.
    struct Hud {
        GameObject* root;
        GameObject* panel;
        Text* label;
        Image *panelImage, *icon, *bar;
        RectTransform* Rect(GameObject& o) const { return o.GetComponent<RectTransform>(); }
    };
    // The HUD as it starts, in a 1920x1080 window.
    Hud AddHud() {
        // The window and panelSprite outlive a HUD, and some cases change them. Setting them back
        // here gives a new HUD the same start whatever ran before.
        SetWindow(1920, 1080);
        panelSprite.rect = {};
        panelSprite.border = {8, 8, 8, 8};
        GameObject& root = Add(kHud);
        GameObject& panel = root.transform().Find("Panel")->gameObject();
        // Searches below this HUD's own panel, so the parts of earlier HUDs with the same names
        // are not picked up.
        auto graphic = [&](const char* path) {
            return panel.transform().Find(path)->gameObject().GetComponent<Graphic>();
        };
        // The values follow the member order of Hud. The casts are unchecked and rely on kHud
        // giving Label a Text, and Icon and Bar an Image.
        Hud hud{&root,
                &panel,
                static_cast<Text*>(graphic("Label")),
                panel.GetComponent<Image>(),
                static_cast<Image*>(graphic("Icon")),
                static_cast<Image*>(graphic("Bar"))};
        hud.panelImage->sprite = &panelSprite;
        return hud;
    }
    // Returns a copy, because the next call refills list and a test compares the quads of two
    // draws.
    std::vector<UiQuad> Draw() {
        BuildUiDrawList(world, list);
        return list.quads;
    }

    Texture atlas;
    Sprite panelSprite, otherSprite;
    UiDrawList list;  // reused from frame to frame, as the program does
};

TEST_F(GraphicTest, EveryChangeShowsOnTheNextFrame) {
    // The change takes the HUD as an argument so that it can be applied in the same way to one
    // already drawn and to a new one.
    struct Case {
        const char* change;
        std::function<void(Hud&)> apply;
    };
    // Each change must alter at least one quad of the starting HUD, or the comparison with the
    // earlier draw fails.
    const Case cases[] = {
        {"text", [](Hud& h) { h.label->SetText("13 km/h"); }},
        {"font size", [](Hud& h) { h.label->fontSize = 36; }},
        {"alignment", [](Hud& h) { h.label->alignment = TextAnchor::LowerRight; }},
        {"text colour",
         [](Hud& h) {
             h.label->color = {1, 0, 0, 1};
         }},
        {"image colour",
         [](Hud& h) {
             h.icon->color = {1, 1, 0, 1};
         }},
        {"faded out", [](Hud& h) { h.icon->color.a = 0.0f; }},
        {"button tint",
         [](Hud& h) {
             // The tint is set apart from color, so watching the color field alone would miss it.
             h.icon->SetTint({0.5f, 0.5f, 0.5f, 1.0f});
         }},
        {"rectangle",
         [](Hud& h) {
             h.Rect(h.icon->gameObject())->anchoredPosition = {-200, 50};
         }},
        {"label width",
         [](Hud& h) {
             h.Rect(h.label->gameObject())->sizeDelta = {120, 100};
         }},
        {"object moved",
         [](Hud& h) {
             // Moves the object through its transform instead of anchoredPosition; both ways have
             // to show.
             h.icon->transform().SetLocalPosition({10, 20, 0});
         }},
        {"parent's layout",
         [](Hud& h) {
             // Only the panel is touched, but its children depend on it: the bar spans the panel's
             // width, so it grows from 800 to 1000 units and its filled half from 400 to 500.
             h.Rect(*h.panel)->sizeDelta = {1000, 400};
         }},
        {"parent scaled",
         [](Hud& h) {
             h.panel->transform().SetLocalScale({1.5f, 1.5f, 1.0f});
         }},
        {"parent turned",
         [](Hud& h) {
             // The label, icon and bar turn with the panel although none of their own fields
             // change.
             h.panel->transform().SetLocalEulerAngles({0.0f, 0.0f, 10.0f});
         }},
        {"sprite", [this](Hud& h) { h.icon->sprite = &otherSprite; }},
        {"sprite's rectangle",
         [this](Hud&) {
             // The image keeps the same sprite pointer, so comparing pointers would not reveal
             // this. The right edge of the texture coordinates moves from 1 to 32 / 64 = 0.5.
             panelSprite.rect = {0, 0, 32, 64};
         }},
        {"sprite's border",
         [this](Hud&) {
             // The order is left, bottom, right, top: the side slices widen from 8 to 16 pixels
             // and the bottom and top ones shrink from 8 to 4.
             panelSprite.border = {16, 4, 16, 4};
         }},
        {"sprite taken off", [](Hud& h) { h.panelImage->sprite = nullptr; }},
        {"fill", [](Hud& h) { h.bar->fillAmount = 0.75f; }},
        {"fill method", [](Hud& h) { h.bar->fillMethod = FillMethod::Vertical; }},
        {"window", [](Hud&) { SetWindow(1280, 720); }},
        {"disabled", [](Hud& h) { h.icon->SetEnabled(false); }},
        {"deactivated", [](Hud& h) { h.label->gameObject().SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Hud kept = AddHud();
        const std::vector<UiQuad> before = Draw();
        // The second draw can use the kept quads and must give exactly the same result as the
        // first.
        EXPECT_EQ(Draw(), before);  // nothing changed
        c.apply(kept);
        const std::vector<UiQuad> after = Draw();
        // Guards the case itself: a change with no visible effect would otherwise pass even if
        // stale quads were drawn.
        EXPECT_NE(after, before);
        // The same change on a HUD that was never drawn.
        kept.root->SetActive(false);
        // The kept HUD is switched off first, so that only the fresh one is drawn. AddHud also
        // resets the window and panelSprite, which is why the change is applied again before
        // drawing.
        Hud fresh = AddHud();
        c.apply(fresh);
        // The comparison is exact, without a tolerance: quads laid out again must equal quads laid
        // out for the first time.
        EXPECT_EQ(Draw(), after);
        // Both HUDs stay in the world but inactive, so they add no quads to the next case.
        fresh.root->SetActive(false);
    }
}

}  // namespace
}  // namespace dd
