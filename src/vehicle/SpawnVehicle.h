// SpawnVehicle: puts a level's second vehicle at this object's pose on its first frame, with its controls off,
// and hands it to the level flow controller to wait for the switch. Uses Start. Owned by the level object.
#pragma once

#include <string>

#include "platform/engine/object/Behaviour.h"

namespace dd {

class TypeRegistry;

class SpawnVehicle : public Behaviour {
public:
    std::string vehicleName = "Crane";  // spawned as "Players/" + this

    void Start() override { Spawn(); }
    void Spawn();

    static void Describe(TypeRegistry& registry);
};

}  // namespace dd
