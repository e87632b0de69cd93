// Tutorial: the one-time control hint over the HUD — an animated hand at a control, a short text beside it and the
// control's highlight mask — shown once per kind and install until it is closed, by GOT IT or by the player doing
// what it asks (holding the gas, turning the wheel, moving the lever). Uses Start (finds the hand and the text) and
// Update (watches the asked control while a hint shows). Owned by the "HUD" menu object, beside Controls.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "common/TutorialType.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Ref.h"

namespace dd {

class Controls;
class GearButton;
class RectTransform;
class TypeRegistry;

class Tutorial : public Behaviour {
public:
    // Where and what one hint shows; the anchors are given to the hand and the text alike.
    struct TutorialParams {
        glm::vec3 handPos{0.0f};         // x, y: the hand's anchored position
        glm::vec3 descriptionPos{0.0f};  // x, y: the text's anchored position
        std::string handAnimationName;   // the hand's animator state
        std::string descriptionString;
        glm::vec2 anchorMix{0.5f};  // minimum anchor
        glm::vec2 anchorMax{0.5f};

        static void Describe(TypeRegistry& registry);
    };

    Ref<GameObject> tutorialPanel;  // children "Hand" (with an animator) and "TutorialDescription"
    Ref<Controls> controls;
    std::vector<TutorialParams> tutorialsParams;  // 0 HoldToDrive, 1 SteerToTurn, 2 TapToGear
    Ref<RectTransform> hand;
    Ref<RectTransform> tutorialDescription;
    TutorialType currentTutorial = TutorialType::None;

    void Start() override { FindParts(); }
    void Update() override;

    void ShowTutorial(std::string_view tutorialName);
    static TutorialType GetTutorialType(std::string_view tutorialType);
    void SetTutorialData(const TutorialParams& tutorialData);
    void CloseTutorial();

    static void Describe(TypeRegistry& registry);

private:
    void FindParts();
    bool AskedControlUsed() const;

    Ref<GearButton> _lever;  // the HUD's gear lever, found when the hint shows
    int _gearAtShow = 0;     // the lever's direction when the hint showed
};

}  // namespace dd
