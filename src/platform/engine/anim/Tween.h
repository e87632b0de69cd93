// Tween: a small idle motion of its object — it moves, turns or grows by `amount` and eases back,
// over and over (a card that sways while it waits). Destroying the component ends the motion where it is.
// Callbacks: Start (takes the rest pose), Update (game time; holds while the simulation is paused). Owned by its
// object.
#pragma once

#include <array>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/CodecFwd.h"

namespace dd {

class TypeRegistry;

enum class TweenMotion { Move, Rotate, Scale };

template <>
struct EnumNames<TweenMotion> {
    static constexpr std::array<std::string_view, 3> names{"move", "rotate", "scale"};
};

class Tween : public Behaviour {
public:
    TweenMotion motion = TweenMotion::Rotate;
    glm::vec3 amount{0.0f};  // at the far end: local offset (move), Euler degrees (rotate) or scale added (scale)
    float duration = 1.0f;   // seconds of game time from the rest pose to the far end; back takes as long

    void Start() override;
    void Update() override;

    static void Describe(TypeRegistry& registry);

private:
    glm::vec3 _restPosition{0.0f};
    glm::quat _restRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _restScale{1.0f};
    double _time = 0.0;  // seconds since Start
};

}  // namespace dd
