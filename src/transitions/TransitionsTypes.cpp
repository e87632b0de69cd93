// The transitions subsystem's component and record names for content.
#include "transitions/TransitionsTypes.h"

#include "transitions/CommonOnScreenControl.h"
#include "transitions/CustomMenuDatabase.h"
#include "transitions/GameGizmos.h"
#include "transitions/ImageFader.h"
#include "transitions/LoadingScript.h"
#include "transitions/MyGizmos.h"
#include "transitions/PEDestoryTimed.h"
#include "transitions/ScreenShot.h"
#include "transitions/TarvelAnimationEventTrigger.h"
#include "transitions/TarvelEventTrigger.h"

namespace dd {

// Hands one registry to each type's static Describe in turn, so the names and fields stay beside
// the type they belong to and this list only decides which types are registered here. A new
// transitions type needs its header included above and its own call in this function.
void RegisterTransitionsTypes(TypeRegistry& registry) {
    ImageFader::Describe(registry);
    LoadingScript::Describe(registry);
    TarvelAnimationEventTrigger::Describe(registry);
    TarvelEventTrigger::Describe(registry);
    ScreenShot::Describe(registry);
    MyGizmos::Describe(registry);
    CustomMenusInput::Describe(registry);
    CustomMenuDatabase::Describe(registry);
    CommonOnScreenControl::Describe(registry);
    GameGizmos::Describe(registry);
    PEDestoryTimed::Describe(registry);
}

}  // namespace dd
