// SaveNotice: tells the player, once each time it happens, that progress cannot be saved (a full or
// read-only disk, a store held by another program): its panel shows for a few seconds of real time.
// Uses Awake (survives scene loads) and Update (watches PlayerPrefs::Saving). Owned by its object.
#pragma once

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"

namespace dd {

class GameObject;
class TypeRegistry;

class SaveNotice : public Behaviour {
public:
    Ref<GameObject> panel;     // the notice, inactive until shown
    float showSeconds = 6.0f;  // real seconds the notice stays up

    void Awake() override;
    void Update() override;

    static void Describe(TypeRegistry& registry);

private:
    bool _told = false;     // for the current spell of refused saves
    double _hideAt = -1.0;  // real time at which the panel goes; negative while it is not up
};

}  // namespace dd
