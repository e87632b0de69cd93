// The menus subsystem's component and record names for content.
#include "menus/MenusTypes.h"

#include "menus/AllMenus.h"
#include "menus/BackKeyButton.h"
#include "menus/Controls.h"
#include "menus/GamePlayUIManager.h"
#include "menus/OnClickEvents.h"
#include "menus/SaveNotice.h"
#include "menus/SharedUI.h"
#include "menus/Tutorial.h"

namespace dd {

// Lets each menu type register its own names with the registry. AllMenus and TutorialParams come
// before the components whose fields hold them. A new menu component or record needs its Describe
// call added here before content can name it.
void RegisterMenusTypes(TypeRegistry& registry) {
    AllMenus::Describe(registry);
    SharedUI::Describe(registry);
    GamePlayUIManager::Describe(registry);
    Controls::Describe(registry);
    OnClickEvents::Describe(registry);
    BackKeyButton::Describe(registry);
    SaveNotice::Describe(registry);
    Tutorial::TutorialParams::Describe(registry);
    Tutorial::Describe(registry);
}

}  // namespace dd
