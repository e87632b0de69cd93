// TypeSlot<T>: the registered type of a C++ type, or null before registration. Set by TypeRegistry,
// read where a component is made in code, so it knows its type without a name look-up.
#pragma once

namespace dd {

struct TypeInfo;

template <class T>
struct TypeSlot {
    static inline const TypeInfo* info = nullptr;
};

}  // namespace dd
