// Ref<T>: a weak handle to a game object or component that reads empty once the target is
// destroyed (scene unloads included). Holders never own what they point at.
// Cheap to copy; Get() is one table look-up. Dereferencing an empty handle is a bug of the caller, who must test it
// (or use Get()) wherever content can leave it empty: builds with assertions stop there.
#pragma once

#include <cassert>
#include <type_traits>

#include "platform/engine/object/Object.h"

namespace dd {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _id(target ? static_cast<const Object*>(target)->Id() : ObjectId{}) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return static_cast<T*>(Object::Find(_id)); }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return Get() != nullptr; }

    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* Checked() const {
        T* target = Get();
        assert(target && "an empty Ref is dereferenced");
        return target;
    }

    ObjectId _id;
};

}  // namespace dd
