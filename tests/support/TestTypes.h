// Registered types for the engine tests: Gauge (a behaviour with a few fields and content-callable
// methods), Sampler (one field of every kind content can set), a record, a data asset and an enum.
// TestTypes() builds the one registry of the test program on first use; it lives until exit.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/math/Color.h"
#include "platform/engine/object/Asset.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/EventHook.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/object/TypeRegistry.h"

namespace dd {

enum class Mood { Calm, Busy, Angry };
template <>
struct EnumNames<Mood> {
    static constexpr std::array<std::string_view, 3> names{"Calm", "Busy", "Angry"};
};

struct Reward {
    std::string label;
    int coins = 0;
    static void Describe(TypeRegistry& types);
};

// A data asset: "<path>.json" with "type": "PriceList".
struct PriceList : Asset {
    int price = 0;
    std::vector<int> discounts;
    static void Describe(TypeRegistry& types);
};

class Gauge : public Behaviour {
public:
    int count = 0;
    std::string label;
    Ref<GameObject> marker;
    Ref<Gauge> partner;
    EventHook onDone;

    std::vector<std::string> calls;  // what content made it do, in order (not a field)

    void Ring() { calls.push_back("Ring"); }
    void SetCount(int value) {
        count = value;
        calls.push_back("SetCount " + std::to_string(value));
    }
    void SetLabel(std::string value) {
        label = value;
        calls.push_back("SetLabel " + value);
    }
    void SetLit(bool lit) { calls.push_back(lit ? "SetLit true" : "SetLit false"); }
    void SetLevel(float level) { calls.push_back("SetLevel " + std::to_string(level)); }

    static void Describe(TypeRegistry& types);
};

class Sampler : public Behaviour {
public:
    bool flag = false;
    int count = 0;
    float speed = 0.0f;
    std::string label;
    glm::vec2 size{0.0f};
    glm::vec3 offset{0.0f};
    glm::vec4 box{0.0f};
    Color tint;
    Color accent;
    Mood mood = Mood::Calm;
    Ref<GameObject> marker;
    Ref<Gauge> gauge;
    Ref<GameObject> prefab;
    PriceList* prices = nullptr;
    std::vector<int> numbers;
    std::vector<Ref<GameObject>> stops;
    std::vector<Reward> rewards;
    Reward bonus;
    EventHook onDone;

    static void Describe(TypeRegistry& types);
};

const TypeRegistry& TestTypes();

}  // namespace dd
