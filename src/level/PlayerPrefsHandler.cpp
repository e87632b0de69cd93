// PlayerPrefsHandler accessors: defaults and key building for the stored progress.
// Keys: stem + "_" + vehicle for the applied item, + "_" + item for its unlock, plain decimal.
// The second "_" keeps unlock keys and applied-item keys of one vehicle apart.
#include "level/PlayerPrefsHandler.h"

#include <string>

#include "platform/engine/prefs/PlayerPrefs.h"

namespace dd {
namespace {

// The stem is copied into a std::string first because a string_view cannot be joined with +.
// Vehicle 3 gives the stem followed by "_3".
std::string VehicleKey(std::string_view stem, int vehicleIndex) {
    return std::string(stem) + "_" + std::to_string(vehicleIndex);
}

// Vehicle 1 with item 2 ends in "_1_2". Without the second separator it would end in "_12", the
// applied-item key of vehicle 12.
std::string ItemKey(std::string_view stem, int vehicleIndex, int itemIndex) {
    return VehicleKey(stem, vehicleIndex) + "_" + std::to_string(itemIndex);
}

}  // namespace

using H = PlayerPrefsHandler;

// Until a value has been stored the player has 1000 coins. The setter stores what it is given,
// with no lower limit, so callers must check the price before subtracting.
int H::coins() { return PlayerPrefs::GetInt(Coins, 1000); }
void H::coins(int value) { PlayerPrefs::SetInt(Coins, value); }
int H::currentLevel() { return PlayerPrefs::GetInt(CurrentLevelString, 0); }
void H::currentLevel(int value) { PlayerPrefs::SetInt(CurrentLevelString, value); }
int H::currentVehicleNo() { return PlayerPrefs::GetInt(CurrentVehicleNo, 0); }
void H::currentVehicleNo(int value) { PlayerPrefs::SetInt(CurrentVehicleNo, value); }

void H::SetSoundControllerBool(std::string_view key, bool value) { PlayerPrefs::SetInt(key, value ? 1 : 0); }
// Differs from GetBool only in the default: an unset key reads as true here and as false there.
// Read a sound setting through this one, or it starts switched off.
bool H::GetSoundControllerBool(std::string_view key) { return PlayerPrefs::GetInt(key, 1) != 0; }
void H::SetBool(std::string_view key, bool value) { PlayerPrefs::SetInt(key, value ? 1 : 0); }
bool H::GetBool(std::string_view key) { return PlayerPrefs::GetInt(key, 0) != 0; }

// A missing key means locked, and that includes tire 0. GetCurrentVehicleTireNo, however, falls
// back to 0, so tire 0 can be the applied one while this still returns false, until
// UnlockVehicleTire is called for it.
bool H::IsVehicleTireUnlocked(int vehicleIndex, int tireIndex) {
    return PlayerPrefs::GetInt(ItemKey(CurrentVehicleTiresNo, vehicleIndex, tireIndex), 0) != 0;
}
void H::UnlockVehicleTire(int vehicleIndex, int tireIndex) {
    PlayerPrefs::SetInt(ItemKey(CurrentVehicleTiresNo, vehicleIndex, tireIndex), 1);
}
// Stores the index without checking that the tire is unlocked or exists; the caller must have done
// that.
void H::SetCurrentVehicleTireNo(int vehicleIndex, int tireIndex) {
    PlayerPrefs::SetInt(VehicleKey(CurrentVehicleTiresNo, vehicleIndex), tireIndex);
}
int H::GetCurrentVehicleTireNo(int vehicleIndex) {
    return PlayerPrefs::GetInt(VehicleKey(CurrentVehicleTiresNo, vehicleIndex), 0);
}

// Works as for tires. Only the stem separates the keys of tires, bodies and colours with equal
// indices, so the three stems must stay different.
bool H::IsVehicleBodyUnlocked(int vehicleIndex, int bodyIndex) {
    return PlayerPrefs::GetInt(ItemKey(CurrentVehicleBodyNo, vehicleIndex, bodyIndex), 0) != 0;
}
void H::UnlockVehicleBody(int vehicleIndex, int bodyIndex) {
    PlayerPrefs::SetInt(ItemKey(CurrentVehicleBodyNo, vehicleIndex, bodyIndex), 1);
}
void H::SetCurrentVehicleBodyNo(int vehicleIndex, int bodyIndex) {
    PlayerPrefs::SetInt(VehicleKey(CurrentVehicleBodyNo, vehicleIndex), bodyIndex);
}
int H::GetCurrentVehicleBodyNo(int vehicleIndex) {
    return PlayerPrefs::GetInt(VehicleKey(CurrentVehicleBodyNo, vehicleIndex), 0);
}

bool H::IsVehicleColorUnlocked(int vehicleIndex, int colorIndex) {
    return PlayerPrefs::GetInt(ItemKey(CurrentVehicleColorNo, vehicleIndex, colorIndex), 0) != 0;
}
// Writes 1 and can be repeated without effect. None of the colour accessors locks an item again.
void H::UnlockVehicleColor(int vehicleIndex, int colorIndex) {
    PlayerPrefs::SetInt(ItemKey(CurrentVehicleColorNo, vehicleIndex, colorIndex), 1);
}
void H::SetCurrentVehicleColorNo(int vehicleIndex, int colorIndex) {
    PlayerPrefs::SetInt(VehicleKey(CurrentVehicleColorNo, vehicleIndex), colorIndex);
}
int H::GetCurrentVehicleColorNo(int vehicleIndex) {
    return PlayerPrefs::GetInt(VehicleKey(CurrentVehicleColorNo, vehicleIndex), 0);
}

}  // namespace dd
