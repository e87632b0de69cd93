// GameManager: a developer aid — with isTesting on it overwrites the stored level on its first frame, so a chosen
// level is played. Uses Awake (becomes instance) and Start. Owned by its scene object.
#pragma once

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"

namespace dd {

class TypeRegistry;

class GameManager : public Behaviour {
public:
    bool isTesting = true;
    int levelNo = 0;
    static inline Ref<GameManager> instance;

    void Awake() override;
    void Start() override;

    static void Describe(TypeRegistry& registry);
};

}  // namespace dd
