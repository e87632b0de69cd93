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
template <class T>
void TriggerTracker::SortByKey(std::vector<T>& pairs, std::vector<T>& scratch) {
    constexpr size_t kFew = 64;
    if (pairs.size() <= kFew) {
        for (size_t i = 1; i < pairs.size(); ++i)
            for (size_t j = i; j > 0 && pairs[j - 1].key > pairs[j].key; --j) std::swap(pairs[j - 1], pairs[j]);
        return;
    }
    uint64_t differing = 0;  // the bits in which some key differs from the first
    for (const T& p : pairs) differing |= p.key ^ pairs.front().key;
    scratch.resize(pairs.size());
    for (int digit = 0; digit < 8; ++digit) {
        const int shift = 8 * digit;
        if (((differing >> shift) & 0xffu) == 0) continue;  // all alike here
        std::array<uint32_t, 256> count{};
        for (const T& p : pairs) ++count[(p.key >> shift) & 0xffu];
        uint32_t at = 0;
        for (uint32_t& c : count) at += std::exchange(c, at);
        for (const T& p : pairs) scratch[count[(p.key >> shift) & 0xffu]++] = p;
        pairs.swap(scratch);
    }
}

void TriggerTracker::SortFound() {
    const size_t n = _found.size();
    bool same = n == _lastKeys.size();
    for (size_t i = 0; i < n && same; ++i) same = _found[i].key == _lastKeys[i];
    if (!same) {
        _lastKeys.resize(n);
        _order.resize(n);
        for (size_t i = 0; i < n; ++i) {
            _lastKeys[i] = _found[i].key;
            _order[i] = Place{_found[i].key, static_cast<uint32_t>(i)};
        }
        SortByKey(_order, _orderScratch);
    }
    _scratch.resize(n);
    for (size_t i = 0; i < n; ++i) _scratch[i] = _found[_order[i].index];
    _found.swap(_scratch);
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

TriggerTracker::Pair TriggerTracker::PairOf(const Contact& contact) const {
    Collider* trigger = ColliderOf(*contact.trigger, contact.triggerPart);
    Collider* other = ColliderOf(*contact.other, contact.otherPart);
    if (!trigger || !other) return Pair{contact.key, nullptr, nullptr, UINT64_MAX, false};
    const bool triggerFirst = SideOf(*trigger) < SideOf(*other);
    Collider& a = triggerFirst ? *trigger : *other;
    Collider& b = triggerFirst ? *other : *trigger;
    return Pair{contact.key, &a, &b, static_cast<uint64_t>(a._serial) << 32 | b._serial, false};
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
            const auto one = static_cast<uint32_t>(first.getUserIndex());
            const auto two = static_cast<uint32_t>(second.getUserIndex());
            const uint64_t key = uint64_t{std::min(one, two)} << 32 | std::max(one, two);
            if (firstIsTrigger) _found.push_back(Contact{key, &first, &second, point.m_index0, point.m_index1});
            else _found.push_back(Contact{key, &second, &first, point.m_index1, point.m_index0});
            break;
        }
    }
    SortFound();

    // Merge with the sorted list of last step's pairs: only in the old one is an exit, only in the new one an
    // enter. A pair found in several manifolds (parts of a body) is one; a new one is named by the entry with
    // the lowest serials (a body by its earliest-registered collider in touch).
    _next.clear();
    _exits.clear();
    _enters.clear();
    size_t i = 0;
    for (size_t j = 0; i < _pairs.size() || j < _found.size();) {
        if (j == _found.size() || (i < _pairs.size() && _pairs[i].key < _found[j].key)) {
            if (_pairs[i].entered) _exits.push_back(_pairs[i]);
            ++i;
            continue;
        }
        const uint64_t key = _found[j].key;
        size_t end = j + 1;
        while (end < _found.size() && _found[end].key == key) ++end;
        if (i < _pairs.size() && _pairs[i].key == key) {
            _next.push_back(_pairs[i++]);
        } else {
            Pair chosen = PairOf(_found[j]);
            for (size_t k = j + 1; k < end; ++k)
                if (const Pair p = PairOf(_found[k]); p.order < chosen.order) chosen = p;
            if (chosen.a) {
                _next.push_back(chosen);
                _enters.push_back(key);
            }
        }
        j = end;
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
