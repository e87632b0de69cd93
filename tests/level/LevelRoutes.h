// Each shipped level driven from its start to its end by keyboard, as a player drives it, for the program tests
// that play whole levels. A route starts once the level has started (kLevelStarted after the program's start) and
// ends a little after the level is complete. Runs repeat exactly (fixed frame time), so a change of the streets,
// the car or the physics that makes a level unfinishable shows in every test that drives it.
// A new level adds its row to kLevelRoutes.
#pragma once

#include <string>
#include <vector>

namespace dd {

// The loading screen takes 3 s; the level starts a little later.
constexpr const char* kLevelStarted = "wait 4.5\n";

struct LevelRoute {
    int level;                          // stored number (0 is the campaign's first)
    std::vector<std::string> vehicles;  // the vehicles driven, in order, as their spawned objects are named
    std::string keys;                   // the drive, from the level's start
};

inline const std::vector<LevelRoute> kLevelRoutes = {
    // Up the road from Police HQ to the marked point, 155 m: about 9 s at full throttle.
    {0, {"PoliceCar (Clone)"}, "key W 10\nwait 1\n"},
    // Up Central Avenue over the first coin, right along Park Street, right down Harbour Lane over the second
    // coin, right into Market Street.
    {1,
     {"PoliceCar (Clone)"},
     "key W 7.3\nkey S 1.3\nkey D 1.15\n"                                      // onto Park Street
     "key W 2.0\nkey D 0.15\nkey W 0.5\nkey S 0.8\nkey D 1.3\nkey W+D 0.35\n"  // Harbour Lane
     "key W 5.2\nkey S 1.4\nkey D 1.6\nkey W 2\n"},                            // Market Street
    // The truck along South Street and left through the depot gate, the switch, the taxi backed out of the yard
    // and swung round, then west, up Avenue East and along Park Street to the rank.
    {2,
     {"Truck (Clone)", "Taxi (Clone)"},
     "key W 7.2\nkey W+A 3\nkey W 2\n"                                        // the truck into the depot
     "wait 1.5\nkey S 6.83\nkey S+D 0.97\n"                                   // the taxi backed out, facing west
     "key W 6.7\nkey S 1.05\nkey D 1.56\nkey W 1.8\nkey D 0.27\nkey W 8.4\n"  // Avenue East
     "key W 0.55\nkey S 1.42\nkey A 1.2\nkey W+A 0.2\nkey W 6.3\n"},          // Park Street
    // The taxi east to the passenger, stopped beside her while she walks over and gets in; then a wait while the
    // pedestrians cross the west crossing on red, and on east over the crossing to the drop-off.
    {3,
     {"Taxi (Clone)"},
     "key W 2.6\nkey S 1.2\nwait 2.5\n"  // the pick-up
     "wait 11.5\n"                       // the pedestrians cross
     "key W 5.5\nkey S 1\nwait 1\n"},    // the drop-off
    // The bus north up the avenue east of the centre through its three stops, over the coin between each two.
    {4, {"Bus (Clone)"}, "key W 10\nkey S 2\nwait 1\n"},
    // The crane east along the quay to its stand; the lifter joystick swings the boom south-west over the
    // container and runs it out, LIFT takes it, the joystick swings it over the drop zone, LIFT sets it down.
    {5,
     {"Crane (Clone)"},
     "key W 9\nwait 1.5\n"  // the stand
     "axis Horizontal -1\nwait 1.54\naxis Horizontal 0\naxis Vertical 1\nwait 1.1\naxis Vertical 0\nwait 0.2\n"
     "press /GameplayUI/HUD/Action\nwait 10\n"  // the container lifted
     "axis Horizontal -1\nwait 0.68\naxis Horizontal 0\naxis Vertical 1\nwait 1.3\naxis Vertical 0\nwait 0.2\n"
     "press /GameplayUI/HUD/Action\nwait 10\n"},  // set down in the drop zone
    // The fire truck west along Central Street from the fire station into the old quarter's stand, where the
    // cannon aims itself at the first fire; then the joystick swings it right and raises it onto the second.
    {6,
     {"FireFighter (Clone)"},
     "key W 13.5\nwait 3\n"  // the stand; the first fire goes out
     "axis Horizontal 1\nwait 1\naxis Horizontal 0\naxis Vertical 1\nwait 0.1\naxis Vertical 0\nwait 4\n"},
    // The truck backed onto the trailer's hitch on the port street, east with it, left through the depot gate to
    // the drop, and on without it to the bay.
    {7,
     {"Truck (Clone)"},
     "key S 1.6\n"                       // onto the hitch
     "key W 8\nkey S 1\nkey W+A 2.9\n"   // through the gate to the drop
     "key W 6.5\nkey S 1.5\nwait 1\n"},  // the bay
    // The airport cart up the apron's west baggage lane over three coins, right along the north lane over two, right
    // down the east lane past the terminal's baggage door over two more, right into the stand by the south plane,
    // braked to a stop in its bay: about 45 s.
    {8,
     {"AirportCart (Clone)"},
     "key W 16.2\nkey W+D 0.92\n"       // the north lane
     "key W 9.9\nkey W+D 0.92\n"        // the east lane and the baggage door
     "key W 12.44\nkey W+D 0.94\n"      // the stand
     "key W 2.95\nkey S 1\nwait 2\n"},  // the bay
    // The Hilux north up Central Avenue over the railway, braked and left onto the hill road, then up its snowy
    // bends (braking into each) to the summit, over the five coins on the way.
    {9,
     {"Hilux (Clone)"},
     "key W 5.3\nkey S 1\nkey A 1.6\nkey W 0.4\nkey A 0.4\n"                    // onto the hill road
     "key W 4.1\nkey S 0.7\nkey W+D 0.65\nkey W 1.7\nkey S 0.5\nkey W+A 1.1\n"  // the first two bends
     "key W 2.5\nkey W+D 0.4\nkey W 3\n"},                                      // the last bend and the summit
    // The loader south down Avenue West across South Street, right into the quarry along the haul track
    // over three coins to the gravel pile; a tight U-turn on the dirt, east over the fourth coin, right into the
    // dumping bay and along it, coasting onto its far marker. About 46 s.
    {10,
     {"Loader (Clone)"},
     "key W 10.35\nkey W+D 1.5\nkey W 11.8\n"  // the gravel pile
     "key W+A 5.6\nkey W 6.6\nkey W+D 2.25\n"  // round and into the bay's lane
     "key W 3\nwait 3\nkey W 1\nwait 3\n"},    // parked
    // The taxi west along Park Street to the first passenger at the bus stop and a wait while she gets in and the
    // pedestrians cross the east crossing on red; on over the coin to the rank, left down Central Avenue to the
    // second passenger, a wait while he gets in and the west crossing's pedestrians cross; south over the coin to
    // the drop-off. About 58 s.
    {11,
     {"Taxi (Clone)"},
     "key W 2.7\nkey S 1.2\nwait 3\n"                                        // the first pick-up
     "wait 11.5\n"                                                           // the pedestrians cross
     "key W 4.4\nkey S 1.2\n"                                                // the rank
     "key W 2.4\nkey S 0.9\nkey W 0.6\nkey W+A 1.4\nkey W 1.2\nkey S 1.3\n"  // Central Avenue, the second pick-up
     "wait 3\nwait 12\n"                                                     // he gets in; the pedestrians cross
     "key W 5\nkey S 1.5\nwait 1\n"},                                        // the drop-off
    // The crane east along the quay with a container already on its hook, over three coins, to a stand at the
    // quay's east end: the load swung south onto the drop zone, the boom swung south-east over the red container,
    // which goes north into the zone between two stacks.
    {12,
     {"Crane (Clone)"},
     "key W 15\nwait 1.5\n"  // the stand
     "axis Horizontal -1\nwait 1.04\naxis Horizontal 0\naxis Vertical 1\nwait 2.21\naxis Vertical 0\nwait 0.2\n"
     "press /GameplayUI/HUD/Action\nwait 10\n"  // the held load set down
     "axis Horizontal -1\nwait 0.55\naxis Horizontal 0\naxis Vertical 1\nwait 2.77\naxis Vertical 0\nwait 0.2\n"
     "press /GameplayUI/HUD/Action\nwait 10\n"  // the red container lifted
     "axis Horizontal 1\nwait 0.94\naxis Horizontal 0\naxis Vertical 1\nwait 2.78\naxis Vertical 0\nwait 0.2\n"
     "press /GameplayUI/HUD/Action\nwait 10\n"},  // set down between the stacks
    // The fire truck west from the fire station, left down Avenue West and left onto Market Street to the stand by
    // three burning houses; the cannon aims itself at the middle fire, then the joystick swings it left and raises
    // it onto the first, and swings it right across onto the third.
    {13,
     {"FireFighter (Clone)"},
     "key W 5.5\nkey W+A 2.7\nkey W 3\n"                         // down Avenue West
     "key W 0.4\nkey S 0.8\nkey W+A 3.4\nkey W 2.2\nwait 1.5\n"  // onto Market Street to the stand; the middle fire out
     "axis Horizontal -1\nwait 0.97\naxis Horizontal 0\naxis Vertical 1\nwait 0.05\naxis Vertical 0\nwait 2\n"
     "axis Horizontal 1\nwait 1.78\naxis Horizontal 0\nwait 3\n"},
    // The police car north up Central Avenue from the south end, right along Central Street, right down Avenue
    // East, left onto South Street and left through the depot gate, a checkpoint on each stretch and a coin on two;
    // the switch to the truck waiting in the yard, backed north across it into the bay. About 51 s.
    {14,
     {"PoliceCar (Clone)", "Truck (Clone)"},
     "key W 8.8\nkey S 2.0\nkey W+D 1.35\n"                                             // onto Central Street
     "key W 4.85\nkey S 1.0\nkey D 0.3\nkey W+D 1.04\n"                                 // down Avenue East
     "key W 5.42\nkey S 1.5\nkey A 0.3\nkey W+A 1.05\n"                                 // onto South Street
     "key W 3.0\nkey S 1.5\nkey A 0.3\nkey W+A 1.25\nkey W 0.5\nkey S 0.8\nwait 1.5\n"  // through the gate
     "key S 14.2\nkey W 0.7\nwait 2\n"},  // the truck backed across the yard into the bay, stopped
    // The bus north up Central Avenue, stopped at the downtown crossing's red light while two pedestrians cross, on
    // through two stops, a coin after each; the lights close the level crossing as it nears, it waits at the barrier
    // while the train passes, then crosses to the last stop. About 49 s.
    {15,
     {"Bus (Clone)"},
     "key W 4.3\nkey S 1.5\nwait 5\n"  // the red light
     "key W 16.6\nkey S 2.5\n"         // to the barrier
     "wait 11\n"                       // the train passes, the barriers rise
     "key W 9\nkey S 2\nwait 3\n"},    // over the rails to the last stop
    // The truck backed onto the trailer's hitch on Avenue East, south with it and left onto the port road, east
    // past the container stacks and the gantries into the dead-end slot between containers, braked so the trailer
    // stops over the slot's markers just short of the end. About 26 s.
    {16,
     {"Truck (Clone)"},
     "key S 1.6\n"                          // onto the hitch
     "key W 5.2\nkey S 0.6\nkey W+A 3.4\n"  // round onto the port road
     "key W 13.75\nkey S 1.5\nwait 2\n"},   // through the port into the slot
    // The Hilux north off Avenue East, right onto the dirt track, along its six legs round the field: north-east,
    // east over the hump (braked into the sharp left after it), north, braked hard into the left turn west along
    // the top, and down the last stretch to the finish, over the eight coins on the way.
    {17,
     {"Hilux (Clone)"},
     "key W 1\nkey W+D 1.3\nkey W 3.5\nkey W+A 0.4\n"               // onto the track, north-east
     "key W 1.5\nkey W+D 0.6\nkey W 1.1\nkey S 0.9\nkey W+A 1.3\n"  // over the hump, north
     "key W 0.3\nkey A 0.3\nkey W 0.3\nkey S 1.5\nkey W+A 2.2\n"    // west along the top
     "key W 4\nkey W+A 0.4\nkey W 3.5\nkey S 1\nwait 1\n"},         // the finish
    // The airport cart down the west baggage lane over three coins, left along the south plane past its hold over
    // two, left up the east lane over two more to the terminal's baggage door; the shuttle bus waiting up the lane
    // takes over: north, left along the apron's north edge over two coins, right across North Street into the car park
    // over the last and braked into the bus stand: about 56 s.
    {18,
     {"AirportCart (Clone)", "Bus (Clone)"},
     "key W 15.43\nkey W+A 0.92\n"        // past the plane's hold
     "key W 9.95\nkey W+A 0.92\n"         // the east lane
     "key W 7\nkey S 1\nwait 1.5\n"       // the baggage door: the switch
     "key W 4.6\nkey W+A 3.9\n"           // the bus along the apron's north edge
     "key W 3.5\nkey S 1\nkey W+D 4.5\n"  // across North Street
     "key W 0.5\nkey S 1.4\nwait 2\n"},   // the bus stand, stopped in it
    // The crane west along the quay over three coins to a stand at its west end: the boom swung south-west over the
    // blue container, which goes south into the blue zone; then back south-east over the green one (it can be
    // lifted once the blue one is down), which goes north into the green zone between two stacks.
    {19,
     {"Crane (Clone)"},
     "key W 16\nwait 1.5\n"  // the stand
     "axis Horizontal 1\nwait 0.58\naxis Horizontal 0\naxis Vertical 1\nwait 3.65\naxis Vertical 0\nwait 0.2\n"
     "press /GameplayUI/HUD/Action\nwait 10\n"  // the blue container lifted
     "axis Horizontal 1\nwait 1.08\naxis Horizontal 0\naxis Vertical 1\nwait 3.44\naxis Vertical 0\nwait 0.2\n"
     "press /GameplayUI/HUD/Action\nwait 10\n"  // set down in the blue zone
     "axis Horizontal 1\nwait 1.4\naxis Horizontal 0\naxis Vertical 1\nwait 1.49\naxis Vertical 0\nwait 0.2\n"
     "press /GameplayUI/HUD/Action\nwait 10\n"  // the green container lifted
     "axis Horizontal -1\nwait 0.85\naxis Horizontal 0\naxis Vertical 1\nwait 1.63\naxis Vertical 0\nwait 0.2\n"
     "press /GameplayUI/HUD/Action\nwait 10\n"},  // set down in the green zone
    // The fire truck from the fire station down Avenue West, right onto Market Street and left into the warehouse
    // yard to the front stand, where the cannon aims itself at one roller door's fire and the joystick swings it onto
    // the other; then left along the front and right down the east side to the loading bay, where the cannon turns
    // to the bay onto one fire and the joystick swings it left and raises it onto the other.
    {20,
     {"FireFighter (Clone)"},
     "key W 5.5\nkey W+A 2.7\nkey W 3\n"                           // down Avenue West
     "key W 0.4\nkey S 0.8\nkey W+D 3.4\nkey W 3.6\n"              // west along Market Street
     "key S 0.8\nkey W+A 3.4\nkey W 0.3\nkey S 0.8\nwait 2.7\n"    // into the yard; the first fire out
     "axis Horizontal -1\nwait 0.58\naxis Horizontal 0\nwait 3\n"  // the front's second fire
     "key W+A 5.4\nkey W 0.5\nkey W+D 3.4\nkey W 2\nwait 3.5\n"    // round to the bay; its first fire out
     "axis Horizontal -1\nwait 0.78\naxis Horizontal 0\naxis Vertical 1\nwait 0.1\naxis Vertical 0\nwait 3\n"},
    // Rush hour. The taxi north up Old Town Lane to the first passenger, right onto Park Street to the red light,
    // where the cars queued on Central Avenue and the pedestrians cross; on past the rank, where he gets out, right
    // down Harbour Lane to the second passenger, right onto Central Street to the next red light and its traffic,
    // and west over the coin to the drop-off. About 65 s.
    {21,
     {"Taxi (Clone)"},
     "key W 2.5\nkey S 1.2\nwait 3.5\n"                                     // the first pick-up
     "key W 1.8\nkey W+D 1.38\nkey W 1.9\nkey S 1.6\nwait 11\n"             // Park Street; the red light
     "key W 5.35\nkey S 1.1\nkey W+D 1.38\nkey W 1.1\nkey S 1.3\nwait 3\n"  // the rank, Harbour Lane, the pick-up
     "key W 2.85\nkey S 0.5\nkey W+D 1.4\nkey W 1.7\nkey S 1.5\nwait 12\n"  // Central Street; the red light
     "key W 4.6\nkey S 1.5\nwait 1\n"},                                     // the drop-off
    // The loader in from the ring road on the quarry's south track, right into the first walled slot over a coin;
    // backed out and round to face north, up the track over the second coin, right onto the haul track over the
    // third and left into the slot north of it; backed out and round to face east, right down the lane over the
    // fourth coin into the dumping bay, coasting onto its far marker. About 60 s.
    {22,
     {"Loader (Clone)"},
     "key W 4\nkey W+D 2.9\nkey W 1.9\nwait 2\n"         // the first slot
     "key S 3\nkey S+D 2.6\nkey W 6.8\nkey W+D 2.4\n"    // backed out, north, onto the haul track
     "key W 3.6\nkey W+A 2.7\nkey W 1.6\nwait 2\n"       // the slot by the track
     "key S 3\nkey S+A 2.6\nkey W 4.35\nkey W+D 2.95\n"  // backed out, east, down the lane
     "key W 5.2\nwait 3\nkey W 1\nwait 3\n"},            // the dumping bay
    // The truck backed onto the hitch of the trailer with its container at the quay's west end, east along the quay
    // over three coins to the marker at its east end; the crane waiting in the other lane at the west end takes over
    // and drives after it to its stand beside the trailer: the boom swung over the container, which goes south onto
    // the painted drop zone on the quay.
    {23,
     {"Truck (Clone)", "Crane (Clone)"},
     "key S 1.6\n"           // onto the hitch
     "key W 17\nwait 1.5\n"  // along the quay to the marker: the switch
     "key W 15\nwait 1.5\n"  // the crane to its stand
     "axis Horizontal -1\nwait 0.42\naxis Horizontal 0\naxis Vertical 1\nwait 0.89\naxis Vertical 0\nwait 0.2\n"
     "press /GameplayUI/HUD/Action\nwait 10\n"  // the container lifted off the trailer
     "axis Horizontal -1\nwait 0.97\naxis Horizontal 0\naxis Vertical 1\nwait 3.88\naxis Vertical 0\nwait 0.2\n"
     "press /GameplayUI/HUD/Action\nwait 10\n"},  // set down on the quay
    // The police car's last patrol on snowy streets: west along North Street, braked into each left turn, south
    // down Avenue West, east along South Street (a touch of left to hold the lane), north up Avenue East, west along
    // Market Street and south down Central Avenue into the HQ yard, right across it and right into the marked bay,
    // over the thirteen coins on the way.
    {24,
     {"PoliceCar (Clone)"},
     "key W 14.6\nkey S 2\nkey W+A 2.4\n"                               // Avenue West
     "key W 10.1\nkey S 2.4\nkey W+A 2.5\nkey W 0.9\nkey W+A 0.1\n"     // South Street
     "key W 8.7\nkey S 1.8\nkey W+A 2\n"                                // Avenue East
     "key W 3.6\nkey S 1.2\nkey W+A 2\n"                                // Market Street
     "key W 4.6\nkey S 1.6\nkey W+A 1.9\n"                              // Central Avenue
     "key W 0.6\nkey S 0.8\nkey W+D 1.8\n"                              // into the yard
     "key W 1.5\nkey S 1\nkey W+D 0.8\nkey D 0.4\nkey S 1\nwait 2\n"},  // stopped in the bay
};

// The route of that level, or null when it has none.
inline const LevelRoute* RouteOf(int level) {
    for (const LevelRoute& route : kLevelRoutes)
        if (route.level == level) return &route;
    return nullptr;
}

}  // namespace dd
