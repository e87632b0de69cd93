// TriggerTracker: after each step, the pairs of each trigger with a contact point at negative distance (overlap
// lists only compare bounds), diffed against the last step's and delivered as OnTriggerEnter/Exit to both sides.
// Calls those callbacks, uses none; owned by the PhysicsWorld. A body of several colliders is one side.
#pragma once

#include <LinearMath/btAlignedObjectArray.h>

#include <cstdint>
#include <vector>

class btCollisionWorld;
class btPersistentManifold;

namespace dd {

class Collider;

class TriggerTracker {
   public:
    // This step's touching pairs of the ghost objects of `triggers`, diffed and delivered: exits, then enters.
    void Update(const std::vector<Collider*>& triggers, btCollisionWorld& world);
    // The collider leaves the world: its pairs end now, and (when asked) their exits are delivered now.
    void Remove(Collider& collider, bool raiseExits);
    void Clear() { _pairs.clear(); }
    bool IsTouching(const Collider& a, const Collider& b) const;
    int pairCount() const { return static_cast<int>(_pairs.size()); }

   private:
    struct Pair {
        uint64_t key;  // the two sides' serials, lower first: a fixed order across runs
        Collider* a;   // the side with the lower serial
        Collider* b;
        uint32_t order;  // the serial of b's collider itself, so several parts of a body sort the same way
        bool entered;    // the enter has been delivered, so an exit is due when the pair ends
    };

    void Collect(Collider& trigger, btCollisionWorld& world);
    void Found(Collider& trigger, Collider& other);
    const Pair* FindPair(uint64_t key) const;
    Pair* FindPair(uint64_t key);
    static uint32_t SideOf(const Collider& collider);  // the serial of its body, or its own
    static uint64_t KeyOf(const Collider& a, const Collider& b);

    std::vector<Pair> _pairs;  // sorted by key
    std::vector<Pair> _found;
    std::vector<Pair> _next;
    std::vector<Pair> _exits;
    std::vector<uint64_t> _enters;
    btAlignedObjectArray<btPersistentManifold*> _manifolds;
};

}  // namespace dd
