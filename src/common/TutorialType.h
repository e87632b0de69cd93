// TutorialType: which one-time control hint a level shows at its start; the names double as stored keys.
#pragma once

#include <array>
#include <string_view>

#include "platform/engine/object/CodecFwd.h"

namespace dd {

enum class TutorialType { None = 0, HoldToDrive = 1, SteerToTurn = 2, TapToGear = 3 };
template <>
struct EnumNames<TutorialType> {
    static constexpr std::array<std::string_view, 4> names{"None", "HoldToDrive", "SteerToTurn", "TapToGear"};
};

}  // namespace dd
