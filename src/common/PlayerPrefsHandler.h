// Stored progress and settings (coins, level, vehicle, flags, per-vehicle shop unlocks and choices),
// and the menu, scene and key names every part of the game addresses them by.
// A static utility: each accessor is one PlayerPrefs read or write; nothing is cached.
#pragma once

#include <array>
#include <string_view>

namespace dd {

class PlayerPrefsHandler {
public:
    PlayerPrefsHandler() = delete;

    // Scene names.
    static constexpr std::string_view Splash = "MySplash";
    static constexpr std::string_view GamePlay = "GamePlay";

    // Menu names, as the menu registries list them.
    static constexpr std::string_view HUD = "HUD";
    static constexpr std::string_view MainMenu = "MainMenu";
    static constexpr std::string_view Loading = "Loading";
    static constexpr std::string_view Fading = "Fading";
    static constexpr std::string_view Pause = "Pause";
    static constexpr std::string_view LevelComplete = "LevelComplete";
    static constexpr std::string_view LevelFail = "LevelFail";
    static constexpr std::string_view Garage = "Garage";
    static constexpr std::string_view Settings = "Settings";
    static constexpr std::string_view Exit = "Exit";
    static constexpr std::string_view NoCoins = "noCoins";
    static constexpr std::string_view NoVideo = "noVideo";
    static constexpr std::string_view ComingSoon = "ComingSoon";
    static constexpr std::string_view Unlock = "Unlock";
    static constexpr std::string_view Reward = "Reward";
    static constexpr std::string_view ItemBought = "ItemBought";
    static constexpr std::string_view CurrencyCounter = "CurrencyCounter";
    static constexpr std::string_view Tutorial = "Tutorial";

    static constexpr int TotalLevels = 25;  // levels are numbered 0..24

    // Stored keys; the three vehicle stems are extended with "_V" (applied item) or "_V_I" (unlock).
    static constexpr std::string_view Coins = "Coins";
    static constexpr std::string_view CurrentLevelString = "currentLevel";
    static constexpr std::string_view CurrentVehicleNo = "currentVehicleNo";
    static constexpr std::string_view CurrentVehicleColorNo = "currentVehicleColorNo";
    static constexpr std::string_view CurrentVehicleBodyNo = "currentVehicleBodyNo";
    static constexpr std::string_view CurrentVehicleTiresNo = "currentVehicleTiresNo";
    static constexpr std::string_view ExperimentAdsStrategyString = "ExperimentAdsStrategy";
    static constexpr std::string_view Sound = "Sound";  // settings flags, absent reads true
    static constexpr std::string_view Music = "Music";
    static constexpr std::string_view Vibration = "Vibration";
    static constexpr std::string_view FirstPlay = "FirstPlay";  // the first-run unlocks are done
    static constexpr std::string_view RateUs = "RateUs";        // the player gave a good rating

    // Process-wide, never stored: what a "Cash" card can pay, and the remote ad-strategy flag.
    static inline std::array<int, 6> CashRewards = {25, 50, 75, 100, 125, 150};
    static inline bool ExperimentAdsStrategy = false;

    static int coins();  // 1000 on a fresh install
    static void coins(int value);
    static int currentLevel();  // the level the gameplay scene loads next
    static void currentLevel(int value);
    static int currentVehicleNo();  // vehicle id, -1 for an unknown kind
    static void currentVehicleNo(int value);

    // Flags are stored as 1/0 and read true for any non-zero value.
    static void SetSoundControllerBool(std::string_view key, bool value);
    static bool GetSoundControllerBool(std::string_view key);  // absent reads true
    static void SetBool(std::string_view key, bool value);
    static bool GetBool(std::string_view key);  // absent reads false

    // Per-vehicle shop items; unlocks are permanent, an absent applied index reads 0.
    static bool IsVehicleTireUnlocked(int vehicleIndex, int tireIndex);
    static void UnlockVehicleTire(int vehicleIndex, int tireIndex);
    static void SetCurrentVehicleTireNo(int vehicleIndex, int tireIndex);
    static int GetCurrentVehicleTireNo(int vehicleIndex);

    static bool IsVehicleBodyUnlocked(int vehicleIndex, int bodyIndex);
    static void UnlockVehicleBody(int vehicleIndex, int bodyIndex);
    static void SetCurrentVehicleBodyNo(int vehicleIndex, int bodyIndex);
    static int GetCurrentVehicleBodyNo(int vehicleIndex);

    static bool IsVehicleColorUnlocked(int vehicleIndex, int colorIndex);
    static void UnlockVehicleColor(int vehicleIndex, int colorIndex);
    static void SetCurrentVehicleColorNo(int vehicleIndex, int colorIndex);
    static int GetCurrentVehicleColorNo(int vehicleIndex);
};

}  // namespace dd
