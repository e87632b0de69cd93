// EnabledList<T>: the enabled components of one type on active objects, in the order they were enabled.
// The components keep it themselves (OnEnable adds, OnDisable and the destructor remove), so the renderer
// reads what to draw without searching the scene. Main thread only.
#pragma once

#include <algorithm>
#include <vector>

namespace dd {

template <class T>
class EnabledList {
public:
    static const std::vector<T*>& Items() { return _items; }
    static T* First() { return _items.empty() ? nullptr : _items.front(); }
    static void Add(T* item) {
        if (std::find(_items.begin(), _items.end(), item) == _items.end()) _items.push_back(item);
    }
    static void Remove(T* item) { std::erase(_items, item); }

private:
    static inline std::vector<T*> _items;
};

}  // namespace dd
