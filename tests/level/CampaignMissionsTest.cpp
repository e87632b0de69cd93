// The shipped campaign plays every kind of mission the game has in at least two levels: each level of 0-24 is loaded
// from the content and its mission objects are looked for.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "crane/DropArea.h"
#include "fire/FirePoint.h"
#include "missions/Character.h"
#include "missions/Collectable.h"
#include "missions/GuideMarker.h"
#include "missions/Parking.h"
#include "missions/SimpleTrigger.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Resources.h"
#include "platform/engine/object/Transform.h"
#include "support/game/SdkWorld.h"
#include "vehicle/ShippedContentRun.h"
#include "vehicle/SpawnVehicle.h"
#include "vehicle/TruckTrailer.h"

namespace dd {
namespace {

// How many objects of the level (inactive ones too) pass `test`.
int Count(const GameObject& object, const std::function<bool(const GameObject&)>& test) {
    // The object itself is tested first and each child's subtree is then added, so a match on the
    // level's root counts too.
    int found = test(object) ? 1 : 0;
    for (int i = 0; i < object.transform().childCount(); ++i)
        found += Count(object.transform().GetChild(i).gameObject(), test);
    return found;
}

// Each instance has the signature of Mission::in, so Has<Parking> can stand in the table as it is.
template <class T>
bool Has(const GameObject& level) {
    return Count(level, [](const GameObject& o) { return o.GetComponent<T>() != nullptr; }) > 0;
}

struct Mission {
    const char* kind;
    // A plain function pointer: lambdas in the table must capture nothing to convert to it.
    bool (*in)(const GameObject& level);
};

const Mission kMissions[] = {
    {"driving to points (two checkpoints or more)",
     [](const GameObject& level) {
         // One object must carry both components to count as a checkpoint; a trigger without a
         // guide marker adds nothing.
         return Count(level, [](const GameObject& o) {
                    return o.GetComponent<SimpleTrigger>() && o.GetComponent<GuideMarker>();
                }) >= 2;
     }},
    {"parking in a bay", Has<Parking>},
    {"crane work (a drop zone)", Has<DropArea>},
    {"fire fighting", Has<FirePoint>},
    {"passengers or pedestrians",
     [](const GameObject& level) {
         return Count(level, [](const GameObject& o) {
                    // A Character alone is not enough: one of another type leaves the count at
                    // zero. The null check must come before characterType is read.
                    const auto* walker = o.GetComponent<Character>();
                    return walker && walker->characterType == CharacterType::Human;
                }) > 0;
     }},
    {"coins", Has<Collectable>},
    {"a vehicle switch", Has<SpawnVehicle>},
    {"towing a trailer", Has<TruckTrailer>},
};

TEST(CampaignMissionsTest, EachKindOfMissionIsPlayedInAtLeastTwoLevels) {
    ShippedContentRun content;
    for (const Mission& mission : kMissions) {
        std::string levels;
        int count = 0;
        for (int n = 0; n < 25; ++n) {
            const std::string path = "Levels/Level" + std::to_string(n);
            // Existence is asked before loading, so an absent level is skipped and counts towards
            // no kind of mission.
            const GameObject* level = Resources::Exists(path) ? Resources::Load(path) : nullptr;
            if (!level || !mission.in(*level)) continue;
            ++count;
            levels += " " + std::to_string(n);
        }
        // EXPECT rather than ASSERT lets the remaining kinds be checked after one fails. A kind
        // found only in level 7 gives count 1 and the list " 7".
        EXPECT_GE(count, 2) << mission.kind << " is played only in levels:" << levels;
    }
}

}  // namespace
}  // namespace dd
