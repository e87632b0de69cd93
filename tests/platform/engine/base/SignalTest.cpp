// Signals: callbacks run in the order connected; while an emission runs, a callback may disconnect itself or
// others, connect new ones or destroy the owner of a connection, and the emission neither calls what was
// disconnected nor touches what was freed. Each callback reads its own heap-held capture after acting, so a
// callback freed while it runs shows up under the sanitizer build.
#include "platform/engine/base/Signal.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace dd {
namespace {

// A component-like holder of a connection whose callback uses `this`.
struct Owner {
    std::string letter;
    std::string* calls;
    ScopedConnection connection;

    Owner(Signal<>& signal, std::string l, std::string* c) : letter(std::move(l)), calls(c) {
        connection = signal.Connect([this] { *calls += letter; });
    }
};

// Three callbacks A, B, C; B does the case's action during the first emission only.
struct Emitting {
    Signal<> signal;
    std::string calls;
    ScopedConnection a, b, d;
    std::unique_ptr<Owner> c;
    std::function<void(Emitting&)> actionOfB;

    ScopedConnection Letter(const char* letter) {
        return signal.Connect([this, name = std::string(letter) + std::string(40, ' ')] { calls += name.front(); });
    }

    Emitting() {
        a = Letter("A");
        b = signal.Connect([this, name = std::string("B") + std::string(40, ' ')] {
            if (actionOfB) std::exchange(actionOfB, nullptr)(*this);
            calls += name.front();
        });
        c = std::make_unique<Owner>(signal, "C", &calls);
    }
};

TEST(SignalTest, CallbacksMayChangeTheConnectionsWhileItRuns) {
    struct Case {
        const char* name;
        std::function<void(Emitting&)> actionOfB;
        const char* first;   // callbacks run by the emission during which B acts
        const char* second;  // and by the next one
    };
    const Case cases[] = {
        {"nothing", nullptr, "ABC", "ABC"},
        {"B disconnects itself", [](Emitting& e) { e.b.Disconnect(); }, "ABC", "AC"},
        {"B disconnects A, already called", [](Emitting& e) { e.a.Disconnect(); }, "ABC", "BC"},
        {"B disconnects C, still to come", [](Emitting& e) { e.c->connection.Disconnect(); }, "AB", "AB"},
        {"B destroys the owner of C", [](Emitting& e) { e.c.reset(); }, "AB", "AB"},
        {"B connects D", [](Emitting& e) { e.d = e.Letter("D"); }, "ABC", "ABCD"},
        {"B disconnects every callback", [](Emitting& e) { e.signal.DisconnectAll(); }, "AB", ""},
        {"B emits again", [](Emitting& e) { e.signal.Emit(); }, "AABCBC", "ABC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Emitting e;
        e.actionOfB = c.actionOfB;
        e.signal.Emit();
        EXPECT_EQ(e.calls, c.first);
        e.calls.clear();
        e.signal.Emit();
        EXPECT_EQ(e.calls, c.second);
    }
}

TEST(SignalTest, AScopedConnectionEndsWithItsHolder) {
    Signal<> signal;
    std::string calls;
    auto owner = std::make_unique<Owner>(signal, "O", &calls);
    ScopedConnection moved = signal.Connect([&calls] { calls += "M"; });
    ScopedConnection into = std::move(moved);  // the moved-from one no longer owns it
    moved = ScopedConnection();
    signal.Emit();
    EXPECT_EQ(calls, "OM");
    EXPECT_EQ(signal.Count(), 2);

    owner.reset();
    calls.clear();
    signal.Emit();
    EXPECT_EQ(calls, "M");
    EXPECT_EQ(signal.Count(), 1);
    into = ScopedConnection();  // assigning over ends the old connection
    EXPECT_EQ(signal.Count(), 0);
}

TEST(SignalTest, AConnectionOutlivesItsSignal) {
    Connection handle;
    ScopedConnection scoped;
    {
        Signal<int> signal;
        int sum = 0;
        handle = signal.Connect([&sum](int v) { sum += v; });
        scoped = signal.Connect([&sum](int v) { sum += 10 * v; });
        EXPECT_TRUE(handle.Connected());
        signal.Emit(2);
        EXPECT_EQ(sum, 22);
    }
    EXPECT_FALSE(handle.Connected());
    EXPECT_FALSE(scoped.Connected());
    handle.Disconnect();  // nothing left to end; must not touch the signal
}

TEST(SignalTest, ACopyStartsWithoutConnections) {
    Signal<> original;
    int calls = 0;
    ScopedConnection connection = original.Connect([&calls] { ++calls; });
    Signal<> copy = original;
    copy.Emit();
    EXPECT_EQ(calls, 0);
    original.Emit();
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace dd
