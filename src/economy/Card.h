// Card: one card of the level-complete popup's card reward game — face down with a question mark, turned to show
// the reward it holds (a paint colour or wheel set of some vehicle, or a cash amount) and give it. It shakes while
// turning (its Animator, enabled only then, turns and squeezes it) and bursts open (its `explosion`, and the idle
// Tween removed). The card's Button is wired by CardReward. Uses Start (a card starts unlocked). Owned by the card
// object.
#pragma once

#include <string>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"

namespace dd {

class GameObject;
class Image;
class Sprite;
class Text;
class TypeRegistry;

class Card : public Behaviour {
public:
    int32_t vehicleIndex = 0;    // vehicle id of the reward item
    int32_t index = 0;           // item index in that vehicle's shop, or for cash the index into CashRewards
    std::string rewardType;      // "Colors", "Tires", "Cash", or empty: no reward
    Ref<Image> rewardIcon;       // the face icon, hidden until the card is turned
    Ref<Image> questionIcon;     // the question mark on the back
    Ref<Image> cardImage;        // the card's background
    Ref<Image> rewardedAdBg;     // the video badge of a card that needs a video
    Sprite* cardOpen = nullptr;  // background of a turned card
    Ref<GameObject> explosion;   // the burst shown when the card opens
    Sprite* cashIcon = nullptr;  // face icon of a cash reward
    Ref<Text> rewardLabel;       // under the face: the cash amount, or the kind of item
    bool isLocked = false;       // turning needs a rewarded video
    bool isClicked = false;      // turned, or turning

    void Start() override { isLocked = false; }

    void SetCardReward(int categoryIndex, int i, const std::string& type);
    void SetReward();
    void AssignReward();
    void StartShaking();
    void StopShaking();
    void BlastEffect();
    void ShowRewardedAdPopup();
    void SetIsClicked(bool value) { isClicked = value; }
    bool IsClicked() const { return isClicked; }
    void SetIsLocked(bool value) { isLocked = value; }
    bool IsLocked() const { return isLocked; }

    static void Describe(TypeRegistry& registry);

private:
    std::string Caption() const;
};

}  // namespace dd
