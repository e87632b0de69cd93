// Collecting a coin pickup.
#include "missions/Collectable.h"

#include "common/SoundController.h"
#include "economy/CurrencyCounter.h"
#include "platform/engine/object/TypeRegistry.h"

namespace dd {

// Handles a pickup in two steps: Collect plays the sound, hands over the reward and swaps the
// effects at once, then schedules DisableCollectable to switch the whole object off. A missing
// sound controller, counter or effect skips only its own step.
void Collectable::Collect() {
    if (SoundController* sound = SoundController::Instance.Get()) sound->PlayBuySound();
    if (CurrencyCounter* counter = CurrencyCounter::Instance.Get()) counter->SetCoinsReward(coinsReward);
    if (GameObject* particles = currencyParticles.Get()) particles->SetActive(false);
    if (GameObject* effect = collectionEffect.Get()) effect->SetActive(true);
    // The object has to stay active during the delay, or a collection effect placed under it would
    // vanish with it.
    Invoke(&Collectable::DisableCollectable, delayToDisable);
}

void Collectable::DisableCollectable() { gameObject().SetActive(false); }

void Collectable::Describe(TypeRegistry& registry) {
    registry.Component<Collectable>("Collectable")
        .Field("coinsReward", &Collectable::coinsReward)
        .Field("currencyParticles", &Collectable::currencyParticles)
        .Field("collectionEffect", &Collectable::collectionEffect)
        .Field("delayToDisable", &Collectable::delayToDisable)
        .Method("Collect", &Collectable::Collect)
        .Method("DisableCollectable", &Collectable::DisableCollectable);
}

}  // namespace dd
