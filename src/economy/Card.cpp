// One reward card: what it shows, what it gives when turned, and its shake and burst.
#include "economy/Card.h"

#include "common/PlayerPrefsHandler.h"
#include "economy/CurrencyCounter.h"
#include "economy/GarageInventory.h"
#include "level/GamePlayManager.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/anim/Tween.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/engine/object/World.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/Text.h"

namespace dd {
namespace {

// Holds the reward drawn for a card, then shows and grants it once the card is turned.
// SetCardReward only records the reward and picks its icon; SetReward later swaps the back for the
// face and grants through AssignReward. During a turn CardReward calls StartShaking, waits, then
// calls BlastEffect, StopShaking and SetReward. Paint and wheels are unlocked through
// PlayerPrefsHandler, while cash joins the pending total in CurrencyCounter.
enum ShopPosition { kColors = 0, kTires = 2 };

void SetActive(const Ref<Image>& image, bool flag) {
    if (Image* i = image.Get()) i->gameObject().SetActive(flag);
}

// The icon of item `item` of shop `position` of vehicle `vehicle`, or null when the catalogue has none.
Sprite* ItemIcon(int vehicle, int position, int item) {
    const GamePlayManager* flow = GamePlayManager::Instance.Get();
    GarageInventory* inventory = flow ? flow->garageInventory : nullptr;
    if (!inventory || vehicle < 0 || vehicle >= inventory->GetTotalNoOfVehicleStores()) return nullptr;
    std::vector<GarageInventory::Shop>& shops = inventory->GetVehicleStore(vehicle).GetShop();
    // Position is one of the two enum values, so only the upper end needs a check: with two shops,
    // kTires (2) is past the end and gives null.
    if (position >= static_cast<int>(shops.size())) return nullptr;
    const std::vector<Sprite*>& icons = shops[position].sprite;
    // With five icons, items 0 to 4 have one; -1 and 5 give null.
    return item >= 0 && item < static_cast<int>(icons.size()) ? icons[item] : nullptr;
}

}  // namespace

// The reward is recorded before the icon is looked up, so a card without an icon image can still
// grant it. A blank draw in CardReward doesn't come through here, which is how the card keeps its
// configured reward.
void Card::SetCardReward(int categoryIndex, int i, const std::string& type) {
    vehicleIndex = categoryIndex;
    rewardType = type;
    index = i;
    Log::Write("rewardType:" + type + ":::::index:" + std::to_string(i));
    Image* icon = rewardIcon.Get();
    if (!icon) return;
    // A null from ItemIcon is assigned too, clearing the previous sprite. A type that matches none
    // of the three leaves the sprite alone.
    if (type == "Colors") icon->sprite = ItemIcon(categoryIndex, kColors, i);
    else if (type == "Tires") icon->sprite = ItemIcon(categoryIndex, kTires, i);
    else if (type == "Cash") icon->sprite = cashIcon;
}

// Call this once per turned card: cash accumulates, so a second call would add the same amount
// again.
void Card::SetReward() {
    SetActive(rewardedAdBg, false);
    SetActive(rewardIcon, true);
    SetActive(questionIcon, false);
    if (Image* background = cardImage.Get()) background->sprite = cardOpen;
    if (Text* label = rewardLabel.Get()) label->SetText(Caption());
    AssignReward();
}

// An unlocked item is not chosen: the vehicle keeps the colour or wheels it wears.
void Card::AssignReward() {
    if (rewardType == "Colors") {
        PlayerPrefsHandler::UnlockVehicleColor(vehicleIndex, index);
    } else if (rewardType == "Tires") {
        PlayerPrefsHandler::UnlockVehicleTire(vehicleIndex, index);
    } else if (rewardType == "Cash") {
        const auto& amounts = PlayerPrefsHandler::CashRewards;
        CurrencyCounter* counter = CurrencyCounter::Instance.Get();
        // The index may come from the card's configured fields rather than a draw, so it is
        // checked against the table. A bad index or an absent counter adds no cash and leaves a
        // log line.
        if (index < 0 || index >= static_cast<int>(amounts.size()) || !counter)
            return Log::Write("Card: cash reward " + std::to_string(index) + " cannot be paid");
        // This adds to the pending sum rather than replacing it: cards worth 100 and 200 leave 300
        // waiting. The coin balance changes only when the counter pays out.
        counter->SetCashReward(amounts[index]);
    }
}

// What the turned card says under its icon: the cash amount, or which kind of item it unlocked.
std::string Card::Caption() const {
    const auto& amounts = PlayerPrefsHandler::CashRewards;
    // An amount of 500 reads "+500". A cash index outside the table falls through to the empty
    // caption, in step with AssignReward, which pays nothing for it.
    if (rewardType == "Cash" && index >= 0 && index < static_cast<int>(amounts.size()))
        return "+" + std::to_string(amounts[index]);
    if (rewardType == "Colors") return "NEW PAINT";
    if (rewardType == "Tires") return "NEW WHEELS";
    return "";
}

void Card::StartShaking() {
    if (Animator* shake = gameObject().GetComponent<Animator>()) shake->SetEnabled(true);
}

void Card::StopShaking() {
    if (Animator* shake = gameObject().GetComponent<Animator>()) shake->SetEnabled(false);
    // The shake can stop at any angle, so the card is set upright by hand once the animator is
    // off.
    transform().SetLocalEulerAngles(glm::vec3(0.0f));
    transform().SetLocalScale(glm::vec3(1.0f));  // the shake also squeezes the card
}

void Card::BlastEffect() {
    // The idle tween is removed for good, not paused, so it can't go on moving the opened card.
    if (Tween* idle = gameObject().GetComponent<Tween>()) Destroy(*idle);
    // glm takes w first, so this is the identity rotation and clears whatever tilt the tween left.
    transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (GameObject* burst = explosion.Get()) burst->SetActive(true);
}

// CardReward calls this on the cards still unturned after a flip, having locked them when the flip
// began.
void Card::ShowRewardedAdPopup() { SetActive(rewardedAdBg, true); }

void Card::Describe(TypeRegistry& registry) {
    registry.Component<Card>("Card")
        .Field("vehicleIndex", &Card::vehicleIndex)
        .Field("index", &Card::index)
        .Field("rewardType", &Card::rewardType)
        .Field("rewardIcon", &Card::rewardIcon)
        .Field("questionIcon", &Card::questionIcon)
        .Field("cardImage", &Card::cardImage)
        .Field("rewardedAdBg", &Card::rewardedAdBg)
        .Field("cardOpen", &Card::cardOpen)
        .Field("explosion", &Card::explosion)
        .Field("cashIcon", &Card::cashIcon)
        .Field("rewardLabel", &Card::rewardLabel)
        .Field("isLocked", &Card::isLocked)
        .Field("isClicked", &Card::isClicked)
        .Method("SetReward", &Card::SetReward)
        .Method("AssignReward", &Card::AssignReward)
        .Method("StartShaking", &Card::StartShaking)
        .Method("StopShaking", &Card::StopShaking)
        .Method("BlastEffect", &Card::BlastEffect)
        .Method("ShowRewardedAdPopup", &Card::ShowRewardedAdPopup)
        .Method("SetIsClicked", &Card::SetIsClicked)
        .Method("SetIsLocked", &Card::SetIsLocked);
}

}  // namespace dd
