// When the rate-us prompt is due, and opening it.
#include "settings/RateUsInvoker.h"

#include "common/PlayerPrefsHandler.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/TypeRegistry.h"

namespace dd {

// Opens the prompt panel on enable when the stored level and rating flag allow it. Level 5 or 10
// is due; level 0 needs its own test because 0 % 5 is also 0. RateUsHandler sets the flag.
bool RateUsInvoker::IsPromptDue() {
    const int level = PlayerPrefsHandler::currentLevel();
    return !PlayerPrefsHandler::GetBool(PlayerPrefsHandler::RateUs) && level != 0 && level % 5 == 0;
}

void RateUsInvoker::OnEnable() {
    if (IsPromptDue() && rateUsPanel) rateUsPanel->SetActive(true);
}

void RateUsInvoker::Describe(TypeRegistry& registry) {
    registry.Component<RateUsInvoker>("RateUsInvoker").Field("rateUsPanel", &RateUsInvoker::rateUsPanel).Required();
}

}  // namespace dd
