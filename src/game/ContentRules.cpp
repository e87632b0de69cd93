// Level, catalogue and card-row rules: what the level flow controller, the garage and the card game take for
// granted about content.
#include "game/ContentRules.h"

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/PlayerPrefsHandler.h"
#include "crane/CraneControls.h"
#include "crane/DropArea.h"
#include "crane/LifterDetector.h"
#include "crane/Pickable.h"
#include "economy/Card.h"
#include "economy/CardReward.h"
#include "economy/GarageInventory.h"
#include "fire/FireFighter.h"
#include "fire/FireHandler.h"
#include "fire/FirePoint.h"
#include "fire/WaterEffect.h"
#include "level/GamePlayManager.h"
#include "level/LevelBasedParams.h"
#include "missions/Character.h"
#include "missions/CrossWalkPoint.h"
#include "missions/GuideMarker.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/anim/AnimatorController.h"
#include "platform/engine/object/ContentLoader.h"
#include "platform/engine/object/ContentValidator.h"
#include "platform/engine/object/Resources.h"
#include "platform/engine/object/Scene.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/object/TypeInfo.h"
#include "platform/engine/physics/CapsuleCollider.h"
#include "platform/engine/physics/CharacterController.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/ParticleSystem.h"
#include "platform/engine/ui/Font.h"
#include "platform/engine/ui/Text.h"
#include "vehicle/SpawnVehicle.h"
#include "vehicle/VehicleControl.h"
#include "vehicle/VehicleCustomization.h"

namespace dd {
namespace {

using Problem = std::function<void(const std::string&)>;

// How many start poses the gameplay scene offers: the children of its flow controller's vehiclePositions.
int StartPoseCount() {
    const std::string path = "Scenes/GamePlay";
    nlohmann::json document = ContentLoader::ReadFile(path);
    if (document.is_null()) return 0;
    Scene scene(path, -1);
    ContentLoader(*Resources::Registry()).BuildScene(document, path + ".json", scene);
    for (const auto& root : scene.Roots())
        if (auto* flow = root->GetComponent<GamePlayManager>(); flow && flow->vehiclePositions)
            return flow->vehiclePositions->transform().childCount();
    return 0;
}

// What VehicleCustomization takes for granted about a vehicle object: its id names a store, and it has
// mount points, each with a rotation, for the wheels it builds.
void CheckLook(const std::string& where, const GameObject& vehicle, const Problem& problem) {
    const auto* look = vehicle.GetComponentInChildren<VehicleCustomization>(true);
    if (!look) return;
    const int stores = static_cast<int>(VehicleControl::VehicleNames.size());
    if (look->defaultId < 0 || look->defaultId >= stores)
        problem(where + ": defaultId " + std::to_string(look->defaultId) + " is not a vehicle id (0 to 8)");
    if (!look->vehicleMaterial) problem(where + ": no paint material (vehicleMaterial)");
    if (look->wheelsPoints.empty()) problem(where + ": no wheel mount points (wheelsPoints)");
    if (std::any_of(look->wheelsPoints.begin(), look->wheelsPoints.end(), [](const auto& point) { return !point; }))
        problem(where + ": a wheel mount point is missing");
    if (look->wheelsRotation.size() < look->wheelsPoints.size())
        problem(where + ": fewer wheelsRotation entries than wheelsPoints");
}

// Walks an object and everything below it, inactive parts included.
void ForEachInTree(const GameObject& root, const std::function<void(const GameObject&)>& visit) {
    visit(root);
    for (int i = 0; i < root.transform().childCount(); ++i)
        ForEachInTree(root.transform().GetChild(i).gameObject(), visit);
}

// What the crane takes for granted about loads and drop zones: a "ForDirection" marker to aim at, the tag its
// detector reacts to, and for a zone its four own children, so that a released load becomes child 4.
void CheckLiftTargets(const std::string& where, const GameObject& root, const Problem& problem) {
    ForEachInTree(root, [&](const GameObject& object) {
        const bool load = object.GetComponent<Pickable>() != nullptr;
        const bool zone = object.GetComponent<DropArea>() != nullptr;
        if (!load && !zone) return;
        const std::string what = where + ": " + (load ? "load" : "drop zone") + " \"" + object.name + "\"";
        if (!object.transform().Find("ForDirection")) problem(what + " has no child \"ForDirection\"");
        if (object.tag != (load ? "Pickable" : "DropArea"))
            problem(what + " is not tagged \"" + (load ? "Pickable" : "DropArea") + "\"");
        if (zone && object.transform().childCount() != DropArea::kReleasedChild)
            problem(what + " needs exactly " + std::to_string(DropArea::kReleasedChild) + " children of its own");
        const auto* area = object.GetComponent<DropArea>();
        if (area && area->forLoad && !area->forLoad->GetComponent<Pickable>())
            problem(what + " is for \"" + area->forLoad->name + "\", which is not a load");
    });
}

// One of the object's own colliders, of any shape, is a trigger.
bool HasTrigger(const GameObject& object) {
    const auto& components = object.Components();
    return std::any_of(components.begin(), components.end(), [](const auto& component) {
        const auto* collider = ComponentAs<Collider>(component.get());
        return collider && collider->isTrigger;
    });
}

// What walkers take for granted: a controller to move with and a route to walk; a figure a vehicle can touch (its
// trigger capsule; a train's or road vehicle's trigger of any shape), a passenger's boarding effect and a visible model
// below it (switching the character's own object off would end the boarding before it reports).
void CheckCharacter(const std::string& what, const GameObject& object, const Character& character,
                    const Problem& problem) {
    if (!object.GetComponent<CharacterController>()) problem(what + " has no CharacterController");
    if (!character.waypoints || character.waypoints->childCount() == 0) problem(what + " has no waypoints");
    if (character.characterType != CharacterType::Human) {
        if (!HasTrigger(object)) problem(what + " has no trigger collider to be touched with");
        return;
    }
    const auto* capsule = object.GetComponent<CapsuleCollider>();
    if (!capsule || !capsule->isTrigger) problem(what + " has no trigger CapsuleCollider to be touched with");
    if (character.allowDeath) return;
    if (!object.transform().Find("TaxiEntryEffect")) problem(what + " is a passenger without a \"TaxiEntryEffect\"");
    if (object.GetComponent<Animator>())
        problem(what + " is a passenger with its Animator on itself, not on its model");
}

bool HasState(const Animator& animator, const char* state) {
    if (!animator.controller) return false;
    const auto& states = animator.controller->states;
    return std::any_of(states.begin(), states.end(), [&](const AnimatorState& s) { return s.name == state; });
}

// Every light of a crossing can turn red and green (the loader reports references to nothing).
void CheckCrossing(const std::string& what, const CrossWalkPoint& crossing, const Problem& problem) {
    for (const auto& light : crossing.trafficLights) {
        const Animator* animator = light ? light->gameObject().GetComponent<Animator>() : nullptr;
        if (!animator || !HasState(*animator, "RedLight") || !HasState(*animator, "GreenLight"))
            problem(what + ": a traffic light without an Animator of states \"RedLight\" and \"GreenLight\"");
    }
}

void CheckWalkers(const std::string& where, const GameObject& root, const Problem& problem) {
    ForEachInTree(root, [&](const GameObject& object) {
        if (const auto* character = object.GetComponent<Character>())
            CheckCharacter(where + ": character \"" + object.name + "\"", object, *character, problem);
        if (const auto* crossing = object.GetComponent<CrossWalkPoint>())
            CheckCrossing(where + ": crossing \"" + object.name + "\"", *crossing, problem);
    });
}

// A crane's parts: a boom with its tip as child 0, a detector with a parent to carry loads, and loads to hand it.
void CheckCrane(const std::string& where, const GameObject& vehicle, const Problem& problem) {
    const auto* crane = vehicle.GetComponent<CraneControls>();
    if (!crane) return;
    if (crane->scaler && crane->scaler->transform().childCount() == 0)
        problem(where + ": the crane's boom has no tip (child 0)");
    if (crane->detector && !crane->detector->GetComponent<LifterDetector>())
        problem(where + ": the crane's detector has no LifterDetector");
    for (const auto& load : crane->objectsToLiftList) {
        if (!load) continue;
        // A load handed straight to the hook is set down later: it must be a load.
        if (!load->GetComponent<Pickable>())
            problem(where + ": objectsToLiftList holds \"" + load->name + "\", which is not a load (no Pickable)");
        CheckLiftTargets(where + " objectsToLiftList", *load, problem);
    }
}

// One of the vehicles a level drives, the one it starts with or one it spawns, has a water cannon.
bool DrivesACannon(const std::vector<std::string>& vehicles) {
    return std::any_of(vehicles.begin(), vehicles.end(), [](const std::string& name) {
        const std::string path = "Players/" + name;
        const GameObject* player = Resources::Exists(path) ? Resources::Load(path) : nullptr;
        return player && player->GetComponent<FireFighter>();
    });
}

// The calls of every event hook in an object tree, as "Type.Method" ("" for the type of a call to the object itself),
// read from the hooks as content would write them.
void CollectCalls(const nlohmann::json& value, std::vector<std::string>& calls) {
    if (value.is_object() && value.contains("target") && value.contains("method") && value["method"].is_string())
        calls.push_back(value.value("type", std::string()) + "." + value["method"].get<std::string>());
    if (value.is_structured())
        for (const auto& item : value) CollectCalls(item, calls);
}

std::vector<std::string> HookCalls(const GameObject& root) {
    std::vector<std::string> calls;
    ForEachInTree(root, [&](const GameObject& object) {
        for (const auto& component : object.Components())
            for (const TypeInfo* type = component->Type(); type; type = type->base)
                if (const void* self = type->cast ? type->cast(*component) : nullptr)
                    for (const FieldInfo& field : type->fields) CollectCalls(field.ToJson(self), calls);
    });
    return calls;
}

bool Calls(const std::vector<std::string>& calls, std::string_view call) {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// What a fire takes for granted: the tag the water reacts to, a collider for the water to hit, a flame (child 0),
// a group: a FireHandler on its parent, and a water cannon on one of the level's `vehicles` that one of its hook
// `calls` starts. A handler lists only fires of its own group, and its end moves the level on.
void CheckFires(const std::string& where, const std::vector<std::string>& vehicles,
                const std::vector<std::string>& calls, const GameObject& root, const Problem& problem) {
    bool burns = false;
    ForEachInTree(root, [&](const GameObject& object) {
        if (const auto* handler = object.GetComponent<FireHandler>()) {
            if (handler->onFireEnds.calls.empty())
                problem(where + ": fire group \"" + object.name + "\" does nothing when its fires are out");
            for (const auto& fire : handler->firePoints)
                if (!fire) problem(where + ": fire group \"" + object.name + "\" lists a fire that is missing");
                else if (fire->transform().parent() != &object.transform())
                    problem(where + ": fire group \"" + object.name + "\" lists \"" + fire->gameObject().name +
                            "\", which is not one of its children");
        }
        if (!object.GetComponent<FirePoint>()) return;
        burns = true;
        const std::string what = where + ": fire \"" + object.name + "\"";
        if (object.tag != "Fire") problem(what + " is not tagged \"Fire\"");
        if (!object.GetComponent<Collider>()) problem(what + " has no collider for the water to hit");
        if (object.transform().childCount() == 0) problem(what + " has no flame (child 0)");
        const Transform* parent = object.transform().parent();
        if (!parent || !parent->gameObject().GetComponent<FireHandler>()) problem(what + " is not under a FireHandler");
    });
    if (burns && !DrivesACannon(vehicles)) problem(where + ": fires, but no vehicle of the level has a water cannon");
    if (burns && !Calls(calls, "LevelBasedParams.StartFireFighter") &&
        !Calls(calls, "LevelBasedParams.StartFireFighterAt"))
        problem(where + ": fires, but no hook of the level starts the water cannon");
}

// A water cannon's parts: a turret base, a nozzle, and a jet that turns its hits into damage.
void CheckCannon(const std::string& where, const GameObject& vehicle, const Problem& problem) {
    const auto* cannon = vehicle.GetComponent<FireFighter>();
    if (!cannon) return;
    if (!cannon->baseTransform || !cannon->pumpTransform) problem(where + ": the water cannon has no base or nozzle");
    if (!cannon->waterEffect || !cannon->waterEffect->GetComponent<WaterEffect>())
        problem(where + ": the water cannon's jet is missing or has no WaterEffect");
}

template <class T>
bool TreeHas(const GameObject& root) {
    return root.GetComponentInChildren<T>(true) != nullptr;
}

// A vehicle a level drives, first or second: a known name, its file with a VehicleControl, and its parts.
void CheckVehicle(const std::string& where, const std::string& vehicle, const Problem& problem) {
    const auto& names = VehicleControl::VehicleNames;
    if (std::find(names.begin(), names.end(), vehicle) == names.end())
        return problem(where + "\"" + vehicle + "\" is not a vehicle name");
    GameObject* player = Resources::Exists("Players/" + vehicle) ? Resources::Load("Players/" + vehicle) : nullptr;
    if (!player || !player->GetComponent<VehicleControl>())
        return problem(where + "Players/" + vehicle + " is missing or has no VehicleControl");
    CheckLook("Players/" + vehicle, *player, problem);
    CheckCrane("Players/" + vehicle, *player, problem);
    CheckCannon("Players/" + vehicle, *player, problem);
}

// What the level's missions need: something that completes it, a marker for the HUD arrow, a hook that moves its
// task texts on when it has more than one, for crane work the crane and a drop zone, and for the fire truck a fire
// (fires without a cannon are CheckFires').
void CheckMissions(const std::string& path, const GameObject& level, int tasks,
                   const std::vector<std::string>& vehicles, const std::vector<std::string>& calls,
                   const Problem& problem) {
    if (!Calls(calls, "LevelBasedParams.LevelComplete"))
        problem(path + ": nothing completes the level (no hook calls LevelBasedParams.LevelComplete)");
    if (!TreeHas<GuideMarker>(level)) problem(path + ": no GuideMarker for the HUD arrow to point at");
    if (tasks > 1 && !Calls(calls, "LevelBasedParams.SetCurrentTask"))
        problem(path + ": " + std::to_string(tasks) + " task texts, but no hook shows any after the first");
    const auto drives = [&](const char* name) {
        return std::find(vehicles.begin(), vehicles.end(), name) != vehicles.end();
    };
    if (drives("Crane") != TreeHas<DropArea>(level))
        problem(path + (drives("Crane") ? ": the crane has no drop zone to set a load down in"
                                        : ": a drop zone, but no crane among the level's vehicles"));
    if (drives("FireFighter") && !TreeHas<FirePoint>(level)) problem(path + ": the fire truck has no fire to put out");
}

// A level that starts with a load on the hook names one of the loads its crane can be handed.
void CheckLoadsHeldAtStart(const std::string& path, const LevelBasedParams& script, const Problem& problem) {
    const std::string vehicle = "Players/" + script.currentVehicleName;
    const GameObject* player = Resources::Exists(vehicle) ? Resources::Load(vehicle) : nullptr;
    const auto* crane = player ? player->GetComponent<CraneControls>() : nullptr;
    for (const HookCall& call : script.onLevelStart.calls) {
        if (!call.method || call.method->name != "SetLiftedObject" || call.arguments.size() != 1) continue;
        const int* index = std::get_if<int>(&call.arguments[0]);
        if (!crane) problem(path + ": onLevelStart hands a load to " + vehicle + ", which has no crane");
        else if (index && (*index < 0 || *index >= static_cast<int>(crane->objectsToLiftList.size())))
            problem(path + ": onLevelStart hands the crane load " + std::to_string(*index) + ", which " + vehicle +
                    "'s objectsToLiftList does not have");
    }
}

void CheckLevel(int n, int startPoses, const Problem& problem) {
    const std::string path = "Levels/Level" + std::to_string(n);
    GameObject* level = Resources::Load(path);
    LevelBasedParams* script = level ? level->GetComponent<LevelBasedParams>() : nullptr;
    if (!script) return problem(path + ": the root has no LevelBasedParams");
    if (script->tasks.empty()) problem(path + ": no task texts");
    else if (script->currentTaskNo < 0 || script->currentTaskNo >= static_cast<int>(script->tasks.size()))
        problem(path + ": currentTaskNo " + std::to_string(script->currentTaskNo) + " is not one of its tasks");
    std::vector<std::string> vehicles = {script->currentVehicleName};
    CheckVehicle(path + ": ", script->currentVehicleName, problem);
    ForEachInTree(*level, [&](const GameObject& object) {
        if (const auto* second = object.GetComponent<SpawnVehicle>()) {
            vehicles.push_back(second->vehicleName);
            CheckVehicle(path + ": the second vehicle ", second->vehicleName, problem);
        }
    });
    const std::vector<std::string> calls = HookCalls(*level);
    CheckMissions(path, *level, static_cast<int>(script->tasks.size()), vehicles, calls, problem);
    CheckLoadsHeldAtStart(path, *script, problem);
    CheckLiftTargets(path, *level, problem);
    CheckWalkers(path, *level, problem);
    CheckFires(path, vehicles, calls, *level, problem);
    if (n >= startPoses) problem(path + ": the gameplay scene has no start pose " + std::to_string(n));
}

// The campaign is every level from 0 to 24. (Should one be missing, the flow controller plays the next level present
// for its number, level 0 after the last; the check names the missing ones and checks the others.)
void CheckLevels(const Problem& problem) {
    if (!Resources::Exists("Levels/Level0")) return problem("Levels/Level0 is missing");
    const int startPoses = StartPoseCount();
    std::string missing;
    for (int n = 0; n < PlayerPrefsHandler::TotalLevels; ++n)
        if (Resources::Exists("Levels/Level" + std::to_string(n))) CheckLevel(n, startPoses, problem);
        else missing += " " + std::to_string(n);
    if (!missing.empty()) problem("Levels: the campaign has no level" + missing);
}

// Every vehicle of the game is there to be driven, and knows itself: its object's name gives its id (which the stored
// vehicle number and the garage use), and its look is that id's store.
void CheckVehicles(const Problem& problem) {
    const auto& names = VehicleControl::VehicleNames;
    std::string missing;
    for (int id = 0; id < static_cast<int>(names.size()); ++id) {
        const std::string path = "Players/" + std::string(names[id]);
        GameObject* vehicle = Resources::Exists(path) ? Resources::Load(path) : nullptr;
        if (!vehicle || !vehicle->GetComponent<VehicleControl>()) {
            missing += (missing.empty() ? " " : ", ") + std::string(names[id]);
            continue;
        }
        if (VehicleControl::VehicleIdOf(vehicle->name) != id)
            problem(path + ": its object's name \"" + vehicle->name + "\" gives vehicle id " +
                    std::to_string(VehicleControl::VehicleIdOf(vehicle->name)) + ", not " + std::to_string(id));
        const auto* look = vehicle->GetComponentInChildren<VehicleCustomization>(true);
        if (look && look->defaultId != id)
            problem(path + ": its look's defaultId " + std::to_string(look->defaultId) + " is not its vehicle id " +
                    std::to_string(id));
    }
    if (!missing.empty()) problem("Players: no vehicle file with a VehicleControl for" + missing);
}

void CheckShop(const std::string& where, GarageInventory::VehicleStore& store, int position, const Problem& problem) {
    const GarageInventory::Shop& shop = store.shop[position];
    const size_t items = shop.sprite.size();
    if (static_cast<int>(shop.shopType) != position + 1) problem(where + ": the shop's type does not fit its position");
    if (items == 0) problem(where + ": no items");
    if (shop.price.size() < items) problem(where + ": fewer prices than items");
    if (position < 2 && store.textures.size() < items) problem(where + ": fewer textures than items");
    if (position == 2 && store.tirePrefabs.size() < items) problem(where + ": fewer wheel models than items");
    if (position != 1 && shop.locked.size() > items) problem(where + ": the unlock list is longer than the items");
    if (!shop.price.empty() && shop.price[0] != 0) problem(where + ": item 0 is not free");
}

// Worn wheel models and the garage's preview copies are found again by their template's name: no name may contain
// another.
void CheckNamesApart(const std::string& where, const std::vector<const GameObject*>& templates, const char* what,
                     const Problem& problem) {
    for (const GameObject* a : templates)
        for (const GameObject* b : templates)
            if (a && b && a != b && a->name.find(b->name) != std::string::npos)
                problem(where + ": " + what + " \"" + a->name + "\" contains the name \"" + b->name + "\"");
}

void CheckCatalogue(const Problem& problem) {
    const std::string path = "Garage/Inventory";
    auto* inventory = Resources::Exists(path) ? Resources::LoadAsset<GarageInventory>(path) : nullptr;
    if (!inventory) return problem(path + ": missing");
    if (inventory->GetTotalNoOfVehicleStores() != static_cast<int>(VehicleControl::VehicleNames.size()))
        problem(path + ": there must be one vehicle store per vehicle id (9)");
    for (int v = 0; v < inventory->GetTotalNoOfVehicleStores(); ++v) {
        GarageInventory::VehicleStore& store = inventory->GetVehicleStore(v);
        const std::string where = path + " store " + std::to_string(v);
        if (!store.vehiclePrefab) problem(where + ": no garage preview");
        else CheckLook(where + " garage preview", *store.vehiclePrefab, problem);
        for (size_t i = 0; i < store.tirePrefabs.size(); ++i)
            if (!store.tirePrefabs[i]) problem(where + ": wheel model " + std::to_string(i) + " is missing");
        for (size_t i = 0; i < store.textures.size(); ++i)
            if (!store.textures[i]) problem(where + ": paint texture " + std::to_string(i) + " is missing");
        if (store.shop.size() != 3) {
            problem(where + ": needs the three shops Colors, Body, Tires");
            continue;
        }
        for (int position = 0; position < 3; ++position)
            CheckShop(where + " shop " + std::to_string(position), store, position, problem);
        std::vector<const GameObject*> wheels;
        for (const auto& wheel : store.tirePrefabs) wheels.push_back(wheel.Get());
        CheckNamesApart(where, wheels, "wheel model", problem);
    }
    std::vector<const GameObject*> previews;
    for (int v = 0; v < inventory->GetTotalNoOfVehicleStores(); ++v)
        previews.push_back(inventory->GetVehicleStore(v).vehiclePrefab.Get());
    CheckNamesApart(path, previews, "garage preview", problem);
}

// A card's own reward, which a blank draw keeps: an item of a shop it names or a cash amount (the card pays it as set).
void CheckCardReward(const std::string& where, const Card& card, GarageInventory* inventory, const Problem& problem) {
    const std::string& type = card.rewardType;
    if (type.empty()) return;
    if (type == "Cash") {
        if (card.index < 0 || card.index >= static_cast<int>(PlayerPrefsHandler::CashRewards.size()))
            problem(where + ": cash reward " + std::to_string(card.index) + " is not one of the cash amounts");
        return;
    }
    if (type != "Colors" && type != "Tires")
        return problem(where + ": reward type \"" + type + "\" is not Colors, Tires, Cash or empty");
    const int stores = inventory ? inventory->GetTotalNoOfVehicleStores() : 0;
    if (card.vehicleIndex < 0 || card.vehicleIndex >= stores)
        return problem(where + ": vehicle " + std::to_string(card.vehicleIndex) + " has no store in the garage");
    auto& shops = inventory->GetVehicleStore(card.vehicleIndex).GetShop();
    const size_t position = type == "Colors" ? 0 : 2;
    const int items = position < shops.size() ? static_cast<int>(shops[position].sprite.size()) : 0;
    if (card.index < 0 || card.index >= items)
        problem(where + ": " + type + " item " + std::to_string(card.index) + " is not in vehicle " +
                std::to_string(card.vehicleIndex) + "'s shop");
}

// A card row draws a different reward for each card; for a player who owns every item only the cash amounts and
// the blank are left, so a longer row could never finish its draw. The row lives on the level-complete popup.
void CheckCardRows(const Problem& problem) {
    const std::string path = "UI/LevelComplete";
    const GameObject* popup = Resources::Exists(path) ? Resources::Load(path) : nullptr;
    if (!popup) return;
    ForEachInTree(*popup, [&](const GameObject& object) {
        const auto* row = object.GetComponent<CardReward>();
        if (!row) return;
        const std::string where = path + ": the card row \"" + object.name + "\"";
        const int cards = static_cast<int>(row->cards.size());
        if (cards > CardReward::MaxCards())
            problem(where + " has " + std::to_string(cards) + " cards, more than the " +
                    std::to_string(CardReward::MaxCards()) + " rewards that are always left to draw");
        if (std::any_of(row->cards.begin(), row->cards.end(), [](const auto& card) { return !card; }))
            problem(where + ": a card is missing");
        auto* inventory =
            Resources::Exists("Garage/Inventory") ? Resources::LoadAsset<GarageInventory>("Garage/Inventory") : nullptr;
        for (const auto& card : row->cards)
            if (card) CheckCardReward(where + " card \"" + card->gameObject().name + "\"", *card, inventory, problem);
    });
}

// Every label draws with the default font (the build copies it in; a source folder may lack it).
void CheckFont(const Problem& problem) {
    if (Resources::Exists(Text::kDefaultFont, ".ttf") && !Resources::LoadAsset<Font>(Text::kDefaultFont))
        problem(std::string(Text::kDefaultFont) + ": not a usable font");
}

}  // namespace

void AddGameContentRules(ContentValidator& validator) {
    validator.AddRule(CheckLevels);
    validator.AddRule(CheckVehicles);
    validator.AddRule(CheckCatalogue);
    validator.AddRule(CheckCardRows);
    validator.AddRule(CheckFont);
}

}  // namespace dd
