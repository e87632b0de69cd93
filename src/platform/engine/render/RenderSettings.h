// RenderSettings: a scene's sky gradient, ambient light and distance fog, placed on any object of the
// scene; the renderer uses the first enabled one and these defaults when there is none. Uses
// OnEnable/OnDisable to join the list; owned by its GameObject.
#pragma once

#include "platform/engine/math/Color.h"
#include "platform/engine/object/Behaviour.h"

namespace dd {

class TypeRegistry;

class RenderSettings : public Behaviour {
public:
    Color skyTopColor{0.32f, 0.52f, 0.85f, 1.0f};      // straight up
    Color skyHorizonColor{0.78f, 0.86f, 0.94f, 1.0f};  // at and below the horizon
    Color ambientColor{0.38f, 0.40f, 0.45f, 1.0f};     // light that reaches surfaces facing away from the sun
    bool fog = false;
    Color fogColor{0.78f, 0.86f, 0.94f, 1.0f};
    float fogStart = 60.0f;  // world units from the camera where fog begins
    float fogEnd = 400.0f;   // and where it hides everything

    ~RenderSettings() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeRegistry& registry);
};

}  // namespace dd
