// Base of everything a Ref<T> can point at: game objects and components.
// Each live object holds a slot in one table; destroying it bumps the slot's generation,
// so every handle to it reads empty from then on. Main thread only.
#pragma once

#include <cstdint>

namespace dd {

struct ObjectId {
    uint32_t index = 0;  // slot 0 is never used, so a default id is empty
    uint32_t generation = 0;
    bool operator==(const ObjectId&) const = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return _id; }

    // The live object of this id, or null once it has been destroyed.
    static Object* Find(ObjectId id);

private:
    ObjectId _id;
};

}  // namespace dd
