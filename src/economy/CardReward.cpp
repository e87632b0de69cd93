// The card row: drawing a reward per card, the free card and the video cards, and turning a card.
#include "economy/CardReward.h"

#include <algorithm>

#include "ads/AdsCaller.h"
#include "ads/Callbacks.h"
#include "common/PlayerPrefsHandler.h"
#include "economy/Card.h"
#include "economy/GarageInventory.h"
#include "level/GamePlayManager.h"
#include "platform/engine/anim/Tween.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/base/Random.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/engine/object/World.h"
#include "platform/engine/ui/Button.h"

namespace dd {
namespace {

constexpr float kShakeSeconds = 2.0f;
constexpr int kCategories = 4;  // 0 colour, 1 wheel set, 2 cash, 3 blank
enum ShopPosition { kColors = 0, kTires = 2 };

GarageInventory* Catalogue() {
    const GamePlayManager* flow = GamePlayManager::Instance.Get();
    return flow ? flow->garageInventory : nullptr;
}

// The unlock list of shop `position` of vehicle `vehicle`; empty (all owned) when there is none.
const std::vector<bool>& UnlockList(GarageInventory& inventory, int vehicle, int position) {
    static const std::vector<bool> kNone;
    std::vector<GarageInventory::Shop>& shops = inventory.GetVehicleStore(vehicle).GetShop();
    return position < static_cast<int>(shops.size()) ? shops[position].locked : kNone;
}

// The card's own item is one the player has unlocked already.
bool Owned(const Card& card) {
    if (card.rewardType == "Colors") return PlayerPrefsHandler::IsVehicleColorUnlocked(card.vehicleIndex, card.index);
    if (card.rewardType == "Tires") return PlayerPrefsHandler::IsVehicleTireUnlocked(card.vehicleIndex, card.index);
    return false;
}

}  // namespace

int CardReward::MaxCards() { return static_cast<int>(PlayerPrefsHandler::CashRewards.size()) + 1; }

void CardReward::OnEnable() {
    rewardIndex.clear();
    _taps.clear();
    for (int k = 0; k < static_cast<int>(cards.size()); ++k) {
        Card* card = cards[k].Get();
        if (!card) continue;  // the content check names a missing card
        if (Button* button = card->gameObject().GetComponent<Button>())
            _taps.emplace_back(button->onClick.AddListener([self = Ref<CardReward>(this), k] {
                if (CardReward* row = self.Get()) row->OnCardButtonClick(k);
            }));
        SearchForReward(k);
    }
}

void CardReward::OnCardButtonClick(int i) {
    if (i < 0 || i >= static_cast<int>(cards.size()) || !cards[i] || cards[i]->IsClicked()) return;
    clickedButtonIndex = i;
    if (!cards[i]->IsLocked()) return FlipTheCard(cards[i].Get());
    Callbacks::adType = std::string(Callbacks::kCardReward);
    if (AdsCaller* ads = AdsCaller::Instance.Get()) ads->ShowRewardedAd();
}

// A reward that arrives twice for one card turns it once.
void CardReward::Reward() {
    if (clickedButtonIndex < 0 || clickedButtonIndex >= static_cast<int>(cards.size())) return;
    Card* card = cards[clickedButtonIndex].Get();
    if (card && !card->IsClicked()) FlipTheCard(card);
}

// Draws until a key no other card of this showing holds comes up. A key whose shop has nothing left to unlock
// stays drawn, so it is not tried again, and so does a blank whose card's own reward is taken. With no key left (a row
// longer than MaxCards for a player who owns everything) the card keeps its configured reward instead of drawing for
// ever.
void CardReward::SearchForReward(int cardIndex) {
    if (cardIndex < 0 || cardIndex >= static_cast<int>(cards.size()) || !cards[cardIndex])
        return Log::Write("CardReward: there is no card " + std::to_string(cardIndex) + " to draw for");
    GarageInventory* inventory = Catalogue();
    const int stores = inventory ? inventory->GetTotalNoOfVehicleStores() : 0;
    while (KeyLeftToDraw()) {
        const int category = Random::Range(0, kCategories);
        const int vehicle = Random::Range(0, stores);
        std::string type;
        int value = 0;
        if (category == 2) {
            type = "Cash";
            value = Random::Range(0, static_cast<int>(PlayerPrefsHandler::CashRewards.size()));
        } else if (category == 0 || category == 1) {
            type = category == 0 ? "Colors" : "Tires";
            value = stores > 0 ? RewardSearch(UnlockList(*inventory, vehicle, category == 0 ? kColors : kTires)) : -1;
        }
        const std::string key = type.empty() ? std::string() : type + std::to_string(value);
        if (Drawn(key)) continue;
        rewardIndex.push_back(key);
        if (value == -1) continue;
        Card& card = *cards[cardIndex];
        if (!type.empty()) return card.SetCardReward(vehicle, value, type);
        if (card.rewardType.empty()) return;  // a blank card with no reward of its own
        // A blank keeps the card's own reward, unless another card holds it or the player owns it already.
        const std::string kept = card.rewardType + std::to_string(card.index);
        if (Drawn(kept) || Owned(card)) continue;
        rewardIndex.push_back(kept);
        return;
    }
    Log::Write("CardReward: no reward left to draw for card " + std::to_string(cardIndex));
}

int CardReward::RewardSearch(const std::vector<bool>& flagList) {
    if (std::all_of(flagList.begin(), flagList.end(), [](bool owned) { return owned; })) return -1;
    for (;;) {
        const int i = Random::Range(0, static_cast<int>(flagList.size()));
        if (!flagList[i]) return i;
    }
}

void CardReward::FlipTheCard(Card* t) {
    if (t) StartCoroutine(Flip(Ref<Card>(t)));
}

Routine CardReward::Flip(Ref<Card> t) {
    co_await NextFrame();
    if (!t) co_return;
    t->SetIsClicked(true);
    for (const Ref<Card>& card : cards)
        if (card && !card->IsClicked()) card->SetIsLocked(true);
    t->StartShaking();
    co_await Seconds(kShakeSeconds);
    if (!t) co_return;
    t->BlastEffect();
    t->StopShaking();
    t->SetReward();
    for (const Ref<Card>& card : cards)
        if (card && !card->IsClicked()) card->ShowRewardedAdPopup();
    if (GameObject* next = nextButton.Get()) next->SetActive(true);
}

void CardReward::DisableItween() {
    for (const Ref<Card>& card : cards) {
        if (!card) continue;
        if (Tween* idle = card->gameObject().GetComponent<Tween>()) Destroy(*idle);
        card->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
}

// Some cash amount, the blank, or an item a vehicle's colour or wheel list still lacks, is not drawn yet.
bool CardReward::KeyLeftToDraw() const {
    if (!Drawn("")) return true;
    for (int i = 0; i < static_cast<int>(PlayerPrefsHandler::CashRewards.size()); ++i)
        if (!Drawn("Cash" + std::to_string(i))) return true;
    GarageInventory* inventory = Catalogue();
    for (int v = 0; inventory && v < inventory->GetTotalNoOfVehicleStores(); ++v)
        for (const auto& [position, type] : {std::pair{kColors, "Colors"}, std::pair{kTires, "Tires"}}) {
            const std::vector<bool>& owned = UnlockList(*inventory, v, position);
            for (int i = 0; i < static_cast<int>(owned.size()); ++i)
                if (!owned[i] && !Drawn(type + std::to_string(i))) return true;
        }
    return false;
}

bool CardReward::Drawn(const std::string& key) const {
    return std::find(rewardIndex.begin(), rewardIndex.end(), key) != rewardIndex.end();
}

void CardReward::Describe(TypeRegistry& registry) {
    registry.Component<CardReward>("CardReward")
        .Field("cards", &CardReward::cards)
        .Field("nextButton", &CardReward::nextButton)
        .Field("rewardIndex", &CardReward::rewardIndex)
        .Field("clickedButtonIndex", &CardReward::clickedButtonIndex)
        .Method("OnCardButtonClick", &CardReward::OnCardButtonClick)
        .Method("Reward", &CardReward::Reward)
        .Method("SearchForReward", &CardReward::SearchForReward)
        .Method("FlipTheCard", &CardReward::FlipTheCard)
        .Method("DisableItween", &CardReward::DisableItween);
}

}  // namespace dd
