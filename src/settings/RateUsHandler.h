// RateUsHandler: the rate-us prompt — five star buttons fill up to the one tapped; four or five stars store the
// good rating and start the store's review, fewer only close the prompt, which comes back at the next due level.
// Uses delayed calls (ClosePanel). Owned by the prompt panel's object.
#pragma once

#include <vector>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"

namespace dd {

class GameObject;
class TypeRegistry;

class RateUsHandler : public Behaviour {
public:
    Ref<GameObject> Hand;                   // the pointing-hand hint, hidden after the first rating
    std::vector<Ref<GameObject>> AllStars;  // the five filled-star images, first star first
    Ref<GameObject> reviewManager;          // carries ReviewManger; inactive until a good rating

    void FillImage(float fillAmount);
    void RateUs();
    void LaterClick();
    void ClosePanel();

    static void Describe(TypeRegistry& registry);
};

}  // namespace dd
