// Speedometer: shows the player vehicle's speed in km/h on the Text of its own object. Uses Awake (finds the
// Text) and Update (reads VehicleSceneManager's active player vehicle). Owned by its GameObject in the HUD.
#pragma once

#include <array>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/ui/Text.h"

namespace dd {

class TypeRegistry;

// The text changes only when the whole km/h shown changes, formatted into a buffer kept for the purpose, so a
// frame allocates nothing and looks nothing up by name. Backing up shows the speed too, without a sign.
class Speedometer : public Behaviour {
public:
    void Awake() override;
    void Update() override;

    static void Describe(TypeRegistry& registry);

private:
    Ref<Text> _label;
    int _shown = -1;  // km/h on the label now; -1 before the first update
    std::array<char, 16> _buffer{};
};

}  // namespace dd
