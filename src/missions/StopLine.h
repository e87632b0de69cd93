// StopLine: where road vehicles wait at a crossing. A vehicle that comes up to the line while its crossing's lights
// let the crossed street drive (green) stops there, and drives on once the crossing sends its pedestrians over
// (red for the crossed street), as the pedestrians do; one already past the line when the lights change drives on.
// Vehicles that come up behind waiting ones queue, a `spacing` apart.
// The line lies across the lane at the object's position, its forward the direction of travel. Uses Start (one
// approach state per vehicle) and Update. Owned by its object in the level; it only switches its vehicles'
// movement off and on.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"

namespace dd {

class Character;
class CrossWalkPoint;
class TypeRegistry;

class StopLine : public Behaviour {
public:
    Ref<CrossWalkPoint> crossing;
    std::vector<Ref<Character>> vehicles;  // the road vehicles whose route comes up to this line
    float width = 5.0f;                    // metres across the lane, centred on the line
    float approach = 4.0f;                 // metres before the line in which a vehicle comes to a stop
    float spacing = 6.0f;                  // metres from one waiting vehicle to the next one behind it

    void Start() override;
    void Update() override;

    static void Describe(TypeRegistry& registry);

private:
    enum class Approach : std::uint8_t { Away, Waiting, Passing };

    bool Near(const Character& vehicle, float reach) const;

    std::vector<Approach> _approach;  // one per vehicle
};

}  // namespace dd
