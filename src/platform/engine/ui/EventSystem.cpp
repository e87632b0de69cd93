// The queue of pointer events and the pointers being held. Main thread only.
#include "platform/engine/ui/EventSystem.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/engine/input/Input.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/PointerHandler.h"
#include "platform/engine/ui/UiLayout.h"

namespace dd {
namespace {

enum class Phase { Down, Move, Up };

struct Queued {
    Phase phase;
    int pointerId;
    glm::vec2 position;
};

struct Held {
    bool used = false;
    int pointerId = 0;
    Ref<PointerHandler> handler;  // may be empty: the press landed on nothing that takes it
};

struct State {
    std::vector<Queued> queue;  // kept between frames, so it allocates only while growing
    std::array<Held, 10> held;  // more fingers than a phone reports at once
};

State& TheState() {
    static State state;
    return state;
}

Held* FindHeld(int pointerId) {
    for (Held& h : TheState().held)
        if (h.used && h.pointerId == pointerId) return &h;
    return nullptr;
}

bool Live(const Ref<PointerHandler>& handler) { return handler && handler->isActiveAndEnabled(); }

void Deliver(World& world, const Queued& e) {
    PointerEvent event{e.pointerId, e.position, false};
    Held* held = FindHeld(e.pointerId);
    switch (e.phase) {
        case Phase::Down: {
            const bool othersHeld = std::any_of(TheState().held.begin(), TheState().held.end(),
                                                [&](const Held& h) { return h.used && h.pointerId != e.pointerId; });
            if (e.pointerId == 0 || !othersHeld) Input::SetPrimaryPointerDown();
            if (held) {  // its release was lost (focus went elsewhere): end that press first, off target
                if (Live(held->handler)) held->handler->OnPointerUp(event);
                *held = {};
            }
            for (Held& slot : TheState().held) {
                if (slot.used) continue;
                slot = {true, e.pointerId, EventSystem::HandlerAt(world, e.position)};
                if (Live(slot.handler)) slot.handler->OnPointerDown(event);
                break;
            }
            break;
        }
        case Phase::Move:
            if (held && Live(held->handler)) held->handler->OnDrag(event);
            break;
        case Phase::Up:
            if (!held) break;
            if (Live(held->handler)) {
                event.over = EventSystem::HandlerAt(world, e.position) == held->handler.Get();
                held->handler->OnPointerUp(event);
            }
            *held = {};
            break;
    }
}

}  // namespace

void EventSystem::PointerDown(int pointerId, glm::vec2 windowPixels) {
    TheState().queue.push_back({Phase::Down, pointerId, windowPixels});
}

void EventSystem::PointerMove(int pointerId, glm::vec2 windowPixels) {
    TheState().queue.push_back({Phase::Move, pointerId, windowPixels});
}

void EventSystem::PointerUp(int pointerId, glm::vec2 windowPixels) {
    TheState().queue.push_back({Phase::Up, pointerId, windowPixels});
}

void EventSystem::Dispatch(World& world) {
    // Events that handlers queue meanwhile wait for the next frame; each is copied out because the
    // queue may grow under it.
    State& state = TheState();
    const size_t count = state.queue.size();
    for (size_t i = 0; i < count; ++i) {
        const Queued event = state.queue[i];
        Deliver(world, event);
    }
    state.queue.erase(state.queue.begin(), state.queue.begin() + static_cast<std::ptrdiff_t>(count));
}

PointerHandler* EventSystem::HandlerAt(World& world, glm::vec2 windowPixels) {
    Graphic* hit = UiLayout::RaycastAt(world, windowPixels);
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        for (const auto& component : t->gameObject().Components()) {
            auto* handler = ComponentAs<PointerHandler>(component.get());
            if (handler && handler->isActiveAndEnabled()) return handler;
        }
    return nullptr;
}

void EventSystem::Reset() {
    TheState().queue.clear();
    TheState().held = {};
}

}  // namespace dd
