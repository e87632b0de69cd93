// EnabledList<T>: the enabled components of one type on active objects of the current world, in the order they
// were enabled. The components keep it themselves (OnEnable adds, OnDisable and the destructor remove), so the
// renderer reads what to draw without searching the scene. The lists belong to the world (World::Kept), so a world
// sees only its own components. Main thread only.
#pragma once

#include <algorithm>
#include <vector>

#include "platform/engine/object/World.h"

namespace dd {

template <class T>
class EnabledList {
public:
    // With no world running there is nothing enabled.
    static const std::vector<T*>& Items() {
        static const std::vector<T*> none;
        World* world = World::CurrentOrNull();
        return world ? Of(*world) : none;
    }
    static T* First() {
        const std::vector<T*>& items = Items();
        return items.empty() ? nullptr : items.front();
    }
    static void Add(T* item) {
        std::vector<T*>& items = Of(World::Current());
        if (std::find(items.begin(), items.end(), item) == items.end()) items.push_back(item);
    }
    // A component going after its world (a template the content cache holds) is in no list.
    static void Remove(T* item) {
        if (World* world = World::CurrentOrNull()) std::erase(Of(*world), item);
    }

private:
    static std::vector<T*>& Of(World& world) { return world.Kept<std::vector<T*>>(&kKey); }
    static constexpr char kKey = 0;  // its address names the list
};

}  // namespace dd
