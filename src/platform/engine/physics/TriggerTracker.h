// TriggerTracker: after each step, the trigger pairs whose contact manifolds hold a point at negative distance
// (overlap lists only compare bounds), diffed against the last step's and delivered as OnTriggerEnter/Exit to both
// sides. Calls those callbacks, uses none; owned by the PhysicsWorld. A body of several colliders is one side.
#pragma once

#include <cstdint>
#include <vector>

class btCollisionObject;
class btDispatcher;

namespace dd {

class Collider;

class TriggerTracker {
public:
    // This step's touching trigger pairs, read from the dispatcher's manifolds (Bullet keeps one for every
    // pair whose bounds overlap, so the scan is linear in pairs), diffed and delivered: exits, then enters.
    void Update(btDispatcher& dispatcher);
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
        uint64_t order;  // the two colliders' own serials, so the parts of a body always sort the same way
        bool entered;    // the enter has been delivered, so an exit is due when the pair ends
    };

    // A manifold with a point inside: its pair's key from the Bullet objects alone (their user index holds the
    // side's serial), and what names its colliders, looked at only for a new pair or a pair found twice.
    struct Contact {
        uint64_t key;
        const btCollisionObject* trigger;
        const btCollisionObject* other;
        int triggerPart, otherPart;  // child indices in compound bodies
    };
    // A contact's key and its place in the manifolds' order.
    struct Place {
        uint64_t key;
        uint32_t index;
    };
    Pair PairOf(const Contact& contact) const;
    // Puts _found in key order. The manifolds come in the same order from step to step while no pair starts or
    // ends, so when this step's keys are last step's in the same order, last step's order is used again; else
    // the keys and their places are sorted (not the whole contacts).
    void SortFound();
    template <class T>
    static void SortByKey(std::vector<T>& items, std::vector<T>& scratch);
    const Pair* FindPair(uint64_t key) const;
    Pair* FindPair(uint64_t key);
    static uint32_t SideOf(const Collider& collider);  // the serial of its body, or its own
    static uint64_t KeyOf(const Collider& a, const Collider& b);

    std::vector<Pair> _pairs;  // sorted by key
    std::vector<Contact> _found;
    std::vector<Contact> _scratch;     // _found put in key order
    std::vector<uint64_t> _lastKeys;   // last step's keys in the manifolds' order
    std::vector<Place> _order;         // and their places in key order
    std::vector<Place> _orderScratch;  // the radix sort's other half
    std::vector<Pair> _next;
    std::vector<Pair> _exits;
    std::vector<uint64_t> _enters;
};

}  // namespace dd
