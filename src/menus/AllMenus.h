// AllMenus: one entry of a menu list — the menu's name and its root object, shown by activating it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Ref.h"

namespace dd {

class TypeRegistry;

struct AllMenus {
    std::string name;
    Ref<GameObject> menu;

    static void Describe(TypeRegistry& registry);
};

// The menu of the first entry named `name` (exact, case-sensitive), or null.
GameObject* FindMenu(const std::vector<AllMenus>& menus, std::string_view name);
// True when any entry named `name` has its menu object itself active.
bool IsMenuActive(const std::vector<AllMenus>& menus, std::string_view name);
// Deactivates every menu of the list, or every one of the entries named `name`.
void HideMenus(const std::vector<AllMenus>& menus);
void HideMenus(const std::vector<AllMenus>& menus, std::string_view name);

}  // namespace dd
