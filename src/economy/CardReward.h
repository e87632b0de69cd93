// CardReward: the card reward game on the level-complete popup's "CardsGame" row. Each time the row is shown every
// card draws a reward no other card holds (an item the player has not unlocked yet, a cash amount, or a blank that
// keeps the card's configured reward); the first card tapped turns for free, every other one then needs a rewarded
// video ("CardReward", whose reward arrives in Reward()); the next button appears once the first card is open.
// Uses OnEnable (the draw and the cards' tap handlers) and timed routines (the turn). Owned by the card row object.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/base/Signal.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"

namespace dd {

class Card;
class GameObject;
class TypeRegistry;

class CardReward : public Behaviour {
public:
    std::vector<Ref<Card>> cards;          // by position
    Ref<GameObject> nextButton;            // leads to the reward summary; shown once a card is open
    std::vector<std::string> rewardIndex;  // keys drawn in this showing ("Colors3", "Cash5", "" for a blank)
    int32_t clickedButtonIndex = -1;       // the card tapped last

    void OnEnable() override;

    void OnCardButtonClick(int i);
    void Reward();
    void SearchForReward(int cardIndex);
    static int RewardSearch(const std::vector<bool>& flagList);
    void FlipTheCard(Card* t);
    void DisableItween();

    // How many cards a row may have so that its draw always ends: the cash amounts and the blank are the keys
    // left when the player owns every item.
    static int MaxCards();

    static void Describe(TypeRegistry& registry);

private:
    Routine Flip(Ref<Card> t);
    bool KeyLeftToDraw() const;  // some reward key is not drawn yet in this showing
    bool Drawn(const std::string& key) const;

    std::vector<ScopedConnection> _taps;  // one tap handler per card
};

}  // namespace dd
