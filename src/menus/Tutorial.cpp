// The one-time control hints: which to show, placing the hand and the text, and remembering a closed hint.
#include "menus/Tutorial.h"

#include <string>

#include "common/PlayerPrefsHandler.h"
#include "menus/Controls.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/vehiclekit/GearButton.h"
#include "platform/vehiclekit/VehicleInput.h"

namespace dd {
namespace {

// The enum value is the index into the name table, so the two must keep the same order. The names
// also serve as the keys under which closed hints are remembered.
std::string_view NameOf(TutorialType type) { return EnumNames<TutorialType>::names[static_cast<size_t>(type)]; }

GearButton* LeverOf(const Controls* controls) {
    // The lever may sit on the gear object or below it. Null stands for a missing HUD, gear or
    // lever alike.
    return controls && controls->gear ? controls->gear->GetComponentInChildren<GearButton>() : nullptr;
}

// The hand and the description share one pair of anchors and differ only in position, whose z is
// dropped.
void Place(RectTransform& rect, const Tutorial::TutorialParams& data, glm::vec3 position) {
    rect.anchorMin = data.anchorMix;
    rect.anchorMax = data.anchorMax;
    rect.anchoredPosition = {position.x, position.y};
}

}  // namespace

void Tutorial::FindParts() {
    if (!tutorialPanel) return;
    Transform& panel = tutorialPanel->transform();
    // Only empty references are looked up, so parts assigned in content are kept and repeated
    // calls cost little.
    if (Transform* found = hand ? nullptr : panel.Find("Hand")) hand = found->GetComponent<RectTransform>();
    if (Transform* found = tutorialDescription ? nullptr : panel.Find("TutorialDescription"))
        tutorialDescription = found->GetComponent<RectTransform>();
}

TutorialType Tutorial::GetTutorialType(std::string_view tutorialType) {
    // A new hint type has to be added to this list or its name reads as None.
    for (TutorialType type : {TutorialType::HoldToDrive, TutorialType::SteerToTurn, TutorialType::TapToGear})
        if (tutorialType == NameOf(type)) return type;
    return TutorialType::None;
}

void Tutorial::ShowTutorial(std::string_view tutorialName) {
    // The hint's name is itself the saved key, the same one CloseTutorial writes, so a hint that
    // has been closed once does not return.
    if (PlayerPrefsHandler::GetBool(tutorialName)) return;  // closed before
    currentTutorial = GetTutorialType(tutorialName);
    if (currentTutorial == TutorialType::None) {
        Log::Write("No Tutorial to Show");
        return;
    }
    // Entry 0 HoldToDrive, 1 SteerToTurn, 2 TapToGear.
    const size_t entry = static_cast<size_t>(currentTutorial) - 1;
    // TapToGear, for example, is entry 2 and needs three entries in the list; with only two, 2 >=
    // 2 stops here instead of reading past the end.
    if (entry >= tutorialsParams.size()) {
        Log::Write("Tutorial: no entry for " + std::string(tutorialName));
        return;
    }
    SetTutorialData(tutorialsParams[entry]);
    _lever = LeverOf(controls.Get());
    // The direction at this moment is the baseline AskedControlUsed compares with, so a lever
    // already in reverse does not count as moved.
    if (const GearButton* lever = _lever.Get()) _gearAtShow = lever->gearDirection;
    // Without the HUD's controls the panel is still shown; only the ring around the control is
    // left out.
    if (!controls) return;
    // Each hint rings the control it asks for: holding to drive is the GAS pedal's.
    switch (currentTutorial) {
        case TutorialType::HoldToDrive:
            controls->EnableGasMask(true);
            break;
        case TutorialType::SteerToTurn:
            controls->EnableSteeringMask(true);
            break;
        case TutorialType::TapToGear:
            controls->EnableGearMask(true);
            break;
        case TutorialType::None:
            break;
    }
}

void Tutorial::SetTutorialData(const TutorialParams& tutorialData) {
    Log::Write("SetTutorialData: " + tutorialData.handAnimationName);
    FindParts();  // the HUD may ask before this component's own first frame
    // The hand and the description are each optional: a missing one is skipped and the other is
    // still placed.
    if (RectTransform* rect = hand.Get()) Place(*rect, tutorialData, tutorialData.handPos);
    if (RectTransform* rect = tutorialDescription.Get()) {
        Place(*rect, tutorialData, tutorialData.descriptionPos);
        if (Transform* text = rect->transform().Find("DescriptionText"))
            if (Text* label = text->GetComponent<Text>()) label->SetText(tutorialData.descriptionString);
    }
    // The panel is switched on before the animation is started, so the hand is not still hidden by
    // its panel when Play is called.
    if (tutorialPanel) tutorialPanel->SetActive(true);
    if (Animator* animator = hand ? hand->GetComponent<Animator>() : nullptr)
        animator->Play(tutorialData.handAnimationName);
}

void Tutorial::CloseTutorial() {
    // With no hint open nothing is saved, so closing twice is harmless and "None" is never stored
    // as a key.
    if (currentTutorial == TutorialType::None) return;
    // Must come before the type is cleared on the next line, because the key is made from it.
    PlayerPrefsHandler::SetBool(NameOf(currentTutorial), true);
    currentTutorial = TutorialType::None;
    if (tutorialPanel) tutorialPanel->SetActive(false);
}

bool Tutorial::AskedControlUsed() const {
    const VehicleInputState input = VehicleInput::Asked();  // any arrow or wheel turn reads as steering at once
    switch (currentTutorial) {
        case TutorialType::HoldToDrive:
            // Throttle has to be above zero; zero or a negative value leaves the hint open.
            return input.throttle > 0.0f;
        case TutorialType::SteerToTurn:
            // Steering to either side counts, so the sign does not matter.
            return input.steer != 0.0f;
        case TutorialType::TapToGear: {
            const GearButton* lever = _lever.Get();
            // Compares directions instead of watching for a tap: the hint stays until the lever's
            // direction differs from the one at showing. With no lever this is never true, and the
            // hint has to be closed through CloseTutorial.
            return lever && lever->gearDirection != _gearAtShow;
        }
        case TutorialType::None:
            break;
    }
    return false;
}

// Doing what the hint asks ends it as GOT IT does, its ring with it.
void Tutorial::Update() {
    // The type is tested first, so input is not read while no hint is open.
    if (currentTutorial == TutorialType::None || !AskedControlUsed()) return;
    CloseTutorial();
    if (Controls* hud = controls.Get()) {
        // CloseTutorial has already cleared the type, so which ring was lit is no longer known
        // here and all three are switched off.
        hud->EnableSteeringMask(false);
        hud->EnableGearMask(false);
        hud->EnableGasMask(false);
    }
}

void Tutorial::TutorialParams::Describe(TypeRegistry& registry) {
    // Place uses anchorMix as the rect's anchorMin. The string here is the name content uses, so
    // changing the spelling means changing the content with it.
    registry.Record<TutorialParams>("TutorialParams")
        .Field("handPos", &TutorialParams::handPos)
        .Field("descriptionPos", &TutorialParams::descriptionPos)
        .Field("handAnimationName", &TutorialParams::handAnimationName)
        .Field("descriptionString", &TutorialParams::descriptionString)
        .Field("anchorMix", &TutorialParams::anchorMix)
        .Field("anchorMax", &TutorialParams::anchorMax);
}

void Tutorial::Describe(TypeRegistry& registry) {
    registry.Component<Tutorial>("Tutorial")
        .Field("tutorialPanel", &Tutorial::tutorialPanel)
        .Field("controls", &Tutorial::controls)
        .Field("tutorialsParams", &Tutorial::tutorialsParams)
        .Field("hand", &Tutorial::hand)
        .Field("tutorialDescription", &Tutorial::tutorialDescription)
        .Field("currentTutorial", &Tutorial::currentTutorial)
        .Method("ShowTutorial", &Tutorial::ShowTutorial)
        .Method("CloseTutorial", &Tutorial::CloseTutorial);
}

}  // namespace dd
