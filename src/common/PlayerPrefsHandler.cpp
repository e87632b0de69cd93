// PlayerPrefsHandler accessors: defaults and key building for the stored progress.
// Keys: stem + "_" + vehicle for the applied item, + "_" + item for its unlock, plain decimal.
// The second "_" keeps unlock keys and applied-item keys of one vehicle apart.
#include "common/PlayerPrefsHandler.h"

#include <string>

#include "platform/engine/prefs/PlayerPrefs.h"

namespace dd {
namespace {

// Vehicle 2 under the stem "currentVehicleBodyNo" gives "currentVehicleBodyNo_2". These strings
// address saved progress, so a changed format would make existing choices and unlocks read as
// absent.
std::string VehicleKey(std::string_view stem, int vehicleIndex) {
    return std::string(stem) + "_" + std::to_string(vehicleIndex);
}

// Without the second "_", the unlock of item 2 for vehicle 1 would end in "_12", which is also the
// applied-item key of vehicle 12.
std::string ItemKey(std::string_view stem, int vehicleIndex, int itemIndex) {
    return VehicleKey(stem, vehicleIndex) + "_" + std::to_string(itemIndex);
}

// The four operations every shop (wheel sets, body textures, colours) has, by key stem.
bool IsItemUnlocked(std::string_view stem, int vehicle, int item) {
    // An absent key reads as locked, and that includes item 0, even though AppliedItem reports 0
    // for a vehicle with no stored choice.
    return PlayerPrefs::GetInt(ItemKey(stem, vehicle, item), 0) != 0;
}
// Writes the unlock alone: it neither takes coins nor applies the item, and a repeated call stores
// the same 1.
void UnlockItem(std::string_view stem, int vehicle, int item) { PlayerPrefs::SetInt(ItemKey(stem, vehicle, item), 1); }
// Does not check the unlock or the index range, so the caller must do both first.
void SetAppliedItem(std::string_view stem, int vehicle, int item) {
    PlayerPrefs::SetInt(VehicleKey(stem, vehicle), item);
}
// A result of 0 means either that item 0 was chosen or that nothing was stored yet.
int AppliedItem(std::string_view stem, int vehicle) { return PlayerPrefs::GetInt(VehicleKey(stem, vehicle), 0); }

}  // namespace

using H = PlayerPrefsHandler;

int H::coins() { return PlayerPrefs::GetInt(Coins, 1000); }
// Replaces the whole balance: to spend 200 of 1000 coins, the caller writes 800. Negative totals
// are not refused here.
void H::coins(int value) { PlayerPrefs::SetInt(Coins, value); }
int H::currentLevel() { return PlayerPrefs::GetInt(CurrentLevelString, 0); }
// Stored as given, without a check against TotalLevels.
void H::currentLevel(int value) { PlayerPrefs::SetInt(CurrentLevelString, value); }
int H::currentVehicleNo() { return PlayerPrefs::GetInt(CurrentVehicleNo, 0); }
void H::currentVehicleNo(int value) { PlayerPrefs::SetInt(CurrentVehicleNo, value); }

void H::SetSoundControllerBool(std::string_view key, bool value) { PlayerPrefs::SetInt(key, value ? 1 : 0); }
// Differs from GetBool only for an absent key, so read each key through the same getter
// everywhere: an unset "Sound" is true here but false there.
bool H::GetSoundControllerBool(std::string_view key) { return PlayerPrefs::GetInt(key, 1) != 0; }
void H::SetBool(std::string_view key, bool value) { PlayerPrefs::SetInt(key, value ? 1 : 0); }
bool H::GetBool(std::string_view key) { return PlayerPrefs::GetInt(key, 0) != 0; }

// Tire 3 of vehicle 0 is looked up as "currentVehicleTiresNo_0_3".
bool H::IsVehicleTireUnlocked(int vehicleIndex, int tireIndex) {
    return IsItemUnlocked(CurrentVehicleTiresNo, vehicleIndex, tireIndex);
}
void H::UnlockVehicleTire(int vehicleIndex, int tireIndex) {
    UnlockItem(CurrentVehicleTiresNo, vehicleIndex, tireIndex);
}
void H::SetCurrentVehicleTireNo(int vehicleIndex, int tireIndex) {
    SetAppliedItem(CurrentVehicleTiresNo, vehicleIndex, tireIndex);
}
int H::GetCurrentVehicleTireNo(int vehicleIndex) { return AppliedItem(CurrentVehicleTiresNo, vehicleIndex); }

bool H::IsVehicleBodyUnlocked(int vehicleIndex, int bodyIndex) {
    return IsItemUnlocked(CurrentVehicleBodyNo, vehicleIndex, bodyIndex);
}
void H::UnlockVehicleBody(int vehicleIndex, int bodyIndex) {
    UnlockItem(CurrentVehicleBodyNo, vehicleIndex, bodyIndex);
}
void H::SetCurrentVehicleBodyNo(int vehicleIndex, int bodyIndex) {
    SetAppliedItem(CurrentVehicleBodyNo, vehicleIndex, bodyIndex);
}
int H::GetCurrentVehicleBodyNo(int vehicleIndex) { return AppliedItem(CurrentVehicleBodyNo, vehicleIndex); }

bool H::IsVehicleColorUnlocked(int vehicleIndex, int colorIndex) {
    return IsItemUnlocked(CurrentVehicleColorNo, vehicleIndex, colorIndex);
}
void H::UnlockVehicleColor(int vehicleIndex, int colorIndex) {
    UnlockItem(CurrentVehicleColorNo, vehicleIndex, colorIndex);
}
// Uses the same stem as the colour unlocks but stops at the vehicle number, so applying a colour
// leaves every unlock untouched.
void H::SetCurrentVehicleColorNo(int vehicleIndex, int colorIndex) {
    SetAppliedItem(CurrentVehicleColorNo, vehicleIndex, colorIndex);
}
int H::GetCurrentVehicleColorNo(int vehicleIndex) { return AppliedItem(CurrentVehicleColorNo, vehicleIndex); }

}  // namespace dd
