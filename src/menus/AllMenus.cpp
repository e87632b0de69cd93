// The menu-list record and the look-ups every menu list shares (the first entry of a name wins).
#include "menus/AllMenus.h"

#include "platform/engine/object/TypeRegistry.h"

namespace dd {

void AllMenus::Describe(TypeRegistry& registry) {
    registry.Record<AllMenus>("AllMenus").Field("name", &AllMenus::name).Field("menu", &AllMenus::menu);
}

// Stops at the first matching name even if that entry's menu is empty; a later entry of the same
// name is not tried.
GameObject* FindMenu(const std::vector<AllMenus>& menus, std::string_view name) {
    for (const AllMenus& entry : menus)
        if (entry.name == name) return entry.menu.Get();
    return nullptr;
}

// Unlike FindMenu, goes on past a matching entry that is empty or inactive, so one active
// duplicate is enough.
bool IsMenuActive(const std::vector<AllMenus>& menus, std::string_view name) {
    for (const AllMenus& entry : menus)
        if (entry.name == name && entry.menu && entry.menu->activeSelf()) return true;
    return false;
}

void HideMenus(const std::vector<AllMenus>& menus) {
    for (const AllMenus& entry : menus)
        if (GameObject* menu = entry.menu.Get()) menu->SetActive(false);
}

// Hides all duplicates of the name; an unknown name changes nothing.
void HideMenus(const std::vector<AllMenus>& menus, std::string_view name) {
    for (const AllMenus& entry : menus)
        if (entry.name == name && entry.menu) entry.menu->SetActive(false);
}

}  // namespace dd
