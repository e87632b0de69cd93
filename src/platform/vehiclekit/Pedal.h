// Pedal: an on-screen gas or brake pedal. While a finger holds it, the screen's throttle (or brake) in
// VehicleInput is 1; released or hidden, 0. Uses OnDisable. Owned by its GameObject; driven by the UI's
// event system.
#pragma once

#include <array>
#include <string_view>

#include "platform/engine/object/CodecFwd.h"
#include "platform/engine/ui/PointerHandler.h"

namespace dd {

class TypeRegistry;

enum class PedalKind { Gas, Brake };

template <>
struct EnumNames<PedalKind> {
    static constexpr std::array<std::string_view, 2> names{"Gas", "Brake"};
};

class Pedal : public PointerHandler {
public:
    PedalKind pedal = PedalKind::Gas;

    bool isHeld() const { return _pointerId >= 0; }

    void OnDisable() override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

    static void Describe(TypeRegistry& registry);

private:
    void Publish() const;

    int _pointerId = -1;
};

}  // namespace dd
