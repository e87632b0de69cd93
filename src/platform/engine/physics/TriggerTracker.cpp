// Trigger pairs from contact manifolds, their diff from step to step, and the delivery of the events.
#include "platform/engine/physics/TriggerTracker.h"

#include <algorithm>
#include <array>
#include <utility>

#include <btBulletCollisionCommon.h>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Rigidbody.h"

namespace dd {
namespace {

void Send(GameObject& target, Collider& other, bool enter) {
    // By index: a callback may add components to the object.
    const auto& components = target.Components();
    for (size_t i = 0; i < components.size(); ++i) {
        auto* behaviour = ComponentAs<Behaviour>(components[i].get());
        if (!behaviour) continue;
        if (enter) behaviour->OnTriggerEnter(other);
        else behaviour->OnTriggerExit(other);
    }
}

// To the collider's object and, when it is another one, to the object of the body it moves with.
void Notify(Collider& self, Collider& other, bool enter) {
    Send(self.gameObject(), other, enter);
    if (Rigidbody* body = self.attachedRigidbody(); body && &body->gameObject() != &self.gameObject())
        Send(body->gameObject(), other, enter);
}

// The collider behind one side of a contact: itself, or a part of a compound body by child index.
Collider* ColliderOf(const btCollisionObject& object, int childIndex) {
    const PhysicsTag& tag = TagOf(object);
    return tag.kind == PhysicsTag::Kind::Collider ? tag.collider : tag.rigidbody->ColliderAt(childIndex);
}

}  // namespace

// Stable by key. A few pairs take an insertion sort; more take a radix sort over the bytes of the key that
// differ between pairs (serials are small, so about four passes), which keeps a step linear in pairs.
void TriggerTracker::SortByKey(std::vector<Pair>& pairs, std::vector<Pair>& scratch) {
    constexpr size_t kFew = 64;
    if (pairs.size() <= kFew) {
        for (size_t i = 1; i < pairs.size(); ++i)
            for (size_t j = i; j > 0 && pairs[j - 1].key > pairs[j].key; --j) std::swap(pairs[j - 1], pairs[j]);
        return;
    }
    std::array<std::array<uint32_t, 256>, 8> counts{};
    for (const Pair& p : pairs)
        for (int digit = 0; digit < 8; ++digit) ++counts[digit][(p.key >> (8 * digit)) & 0xffu];
    scratch.resize(pairs.size());
    for (int digit = 0; digit < 8; ++digit) {
        std::array<uint32_t, 256>& count = counts[digit];
        if (count[(pairs.front().key >> (8 * digit)) & 0xffu] == pairs.size()) continue;  // all alike here
        uint32_t at = 0;
        for (uint32_t& c : count) at += std::exchange(c, at);
        for (const Pair& p : pairs) scratch[count[(p.key >> (8 * digit)) & 0xffu]++] = p;
        pairs.swap(scratch);
    }
}

uint32_t TriggerTracker::SideOf(const Collider& collider) {
    return collider.IsPart() ? collider._rigidbody->_serial : collider._serial;
}

uint64_t TriggerTracker::KeyOf(const Collider& a, const Collider& b) {
    const uint64_t low = std::min(SideOf(a), SideOf(b)), high = std::max(SideOf(a), SideOf(b));
    return low << 32 | high;
}

const TriggerTracker::Pair* TriggerTracker::FindPair(uint64_t key) const {
    auto it = std::lower_bound(_pairs.begin(), _pairs.end(), key, [](const Pair& p, uint64_t k) { return p.key < k; });
    return it != _pairs.end() && it->key == key ? &*it : nullptr;
}

TriggerTracker::Pair* TriggerTracker::FindPair(uint64_t key) {
    return const_cast<Pair*>(static_cast<const TriggerTracker*>(this)->FindPair(key));
}

bool TriggerTracker::IsTouching(const Collider& a, const Collider& b) const { return FindPair(KeyOf(a, b)) != nullptr; }

void TriggerTracker::Found(Collider& trigger, Collider& other) {
    const bool triggerFirst = SideOf(trigger) < SideOf(other);
    Collider& a = triggerFirst ? trigger : other;
    Collider& b = triggerFirst ? other : trigger;
    _found.push_back(Pair{KeyOf(trigger, other), &a, &b, static_cast<uint64_t>(a._serial) << 32 | b._serial, false});
}

void TriggerTracker::Update(btDispatcher& dispatcher) {
    _found.clear();
    for (int m = 0, count = dispatcher.getNumManifolds(); m < count; ++m) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
        const btCollisionObject& first = *manifold.getBody0();
        const btCollisionObject& second = *manifold.getBody1();
        // Triggers are the only objects without contact response.
        if (first.hasContactResponse() && second.hasContactResponse()) continue;
        const bool firstIsTrigger = !first.hasContactResponse();
        for (int p = 0; p < manifold.getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold.getContactPoint(p);
            if (point.getDistance() >= 0.0f) continue;
            // A compound body has one manifold per part, so one point settles this manifold.
            Collider* a = ColliderOf(first, point.m_index0);
            Collider* b = ColliderOf(second, point.m_index1);
            if (a && b) Found(firstIsTrigger ? *a : *b, firstIsTrigger ? *b : *a);
            break;
        }
    }
    // By pair; of the entries of one pair the one with the lowest serials stays: a body is named by its
    // earliest-registered collider in touch.
    SortByKey(_found, _scratch);
    size_t kept = 0;
    for (size_t k = 0; k < _found.size(); ++k) {
        if (kept > 0 && _found[kept - 1].key == _found[k].key) {
            if (_found[k].order < _found[kept - 1].order) _found[kept - 1] = _found[k];
        } else {
            _found[kept++] = _found[k];
        }
    }
    _found.resize(kept);

    // Merge the sorted lists: only in the old one is an exit, only in the new one an enter.
    _next.clear();
    _exits.clear();
    _enters.clear();
    size_t i = 0, j = 0;
    while (i < _pairs.size() || j < _found.size()) {
        if (j == _found.size() || (i < _pairs.size() && _pairs[i].key < _found[j].key)) {
            if (_pairs[i].entered) _exits.push_back(_pairs[i]);
            ++i;
        } else if (i == _pairs.size() || _found[j].key < _pairs[i].key) {
            _next.push_back(_found[j]);
            _enters.push_back(_found[j].key);
            ++j;
        } else {
            _next.push_back(_pairs[i]);
            ++i;
            ++j;
        }
    }
    _pairs.swap(_next);

    // Callbacks may switch colliders off (which ends their pairs at once), so each enter is checked
    // against the live pairs before each side hears of it.
    for (const Pair& exit : _exits) {
        Notify(*exit.a, *exit.b, false);
        Notify(*exit.b, *exit.a, false);
    }
    for (uint64_t key : _enters) {
        Pair* pair = FindPair(key);
        if (!pair) continue;
        pair->entered = true;
        Collider& a = *pair->a;
        Collider& b = *pair->b;
        Notify(a, b, true);
        if (FindPair(key)) Notify(b, a, true);
    }
}

void TriggerTracker::Remove(Collider& collider, bool raiseExits) {
    std::vector<Pair> ended;
    std::erase_if(_pairs, [&](const Pair& p) {
        if (p.a != &collider && p.b != &collider) return false;
        if (p.entered && raiseExits) ended.push_back(p);
        return true;
    });
    for (const Pair& p : ended) {
        Notify(*p.a, *p.b, false);
        Notify(*p.b, *p.a, false);
    }
}

}  // namespace dd
