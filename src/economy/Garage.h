// Garage: the garage menu of the gameplay scene. Shows a preview copy of one vehicle of the catalogue at its spawn
// point, pages through the vehicles (no wrap-around), lists one of the vehicle's three shops (colours, body textures,
// wheel sets) as a pool of item buttons that grows when a shop has more items than buttons, previews the picked item
// on the copy, buys a locked item with coins or unlocks it by a rewarded video, pays 500 coins for a video, fills the
// stat bars, and on closing puts the stored look back on the gameplay vehicles and returns to the HUD.
// Unlocks and choices are stored at once. Uses Awake (takes the catalogue), OnEnable (ad countdown, reward
// subscriptions, the gameplay vehicle's store, engine paused) and OnDisable (unsubscribes). Owned by the garage menu
// object; preview copies and item buttons are created under its nodes and never destroyed.
#pragma once

#include <string_view>
#include <vector>

#include "economy/GarageInventory.h"
#include "platform/engine/base/Signal.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/EventHook.h"

namespace dd {

class Image;
class Transform;
class TypeRegistry;
class VehicleCustomization;

class Garage : public Behaviour {
public:
    struct Stat {
        int32_t statValue = 0;  // index of the last lit segment of its row: -1 lights none

        static void Describe(TypeRegistry& registry);
    };

    GarageInventory* garageInventory = nullptr;  // taken from the level flow controller when waking
    Ref<Transform> itemsContainer;               // parent of the item buttons
    std::vector<Ref<Image>> shopsButtons;        // tab images by shop position: cyan when selected
    std::vector<Ref<GameObject>> itemsButtons;   // the pool, by item index
    Ref<GameObject> watchVideoButton;
    Ref<GameObject> coinsButton;
    Ref<Transform> playerSpawnPoint;      // parent of the preview copies
    std::vector<Ref<Transform>> statsUi;  // rows whose children are the bar segments
    std::vector<Stat> stats;              // one per row of statsUi
    Ref<GameObject> itemBtnPrefab;        // children "Render", "PriceBg" (with "PriceText") and "Lock"
    Ref<GameObject> notEnoughCoinsPopup;
    Ref<GameObject> itemBoughtPopup;
    Ref<GameObject> cashRewardPopup;
    Ref<GameObject> itemRewardPopup;
    int32_t currentItemIndex = 0;
    int32_t currentShopTypeIndex = 0;      // 0 Colors, 1 Body, 2 Tires
    int32_t currentVehicleStoreIndex = 0;  // vehicle id of the store shown
    Ref<VehicleCustomization> currentVehicle;
    GarageInventory::VehicleStore* vehicleStore = nullptr;
    std::vector<GarageInventory::Shop>* shops = nullptr;
    EventHook onBuying;  // after each purchase with coins

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnMainButtonClick(int i);
    void OnItemButtonClick(int i);
    void OnBuyButtonPressCoins();
    void ShowRewardedAd(std::string_view rewardName);
    void RewardItem();
    void RewardCoins();
    void LeftBtnClicked();
    void RightBtnClicked();
    void ClosePopup(GameObject* popup);
    void CloseGarage();
    void BuyItem();
    void BuyButtonsStatus(bool flag);
    void SetPriceText(int index);
    void Refresh();
    void ShowCustomizeShop();
    void InitializeShop();
    void SetStatsUI();
    void SetStat(int statIndex);
    bool GetPrefsValue(int i);
    void SetPrefsValue(int i);
    int GetLastPrefValue();
    void HighlightSelectedShop(int i);
    void HideAllSelectedShops();
    void HideAllItemsButtons();
    void HideAllVehicles();
    bool IsSameVehicle(GameObject* vehicleTemplate);

    static void Describe(TypeRegistry& registry);

private:
    Routine FillStat(int statIndex);
    // The shop shown, or null when the store has no shop at that position (the content check names it).
    GarageInventory::Shop* CurrentShop() const;
    // Item `i` is one the current shop lists (it has an icon and a price).
    bool IsItemOfShop(int i) const;
    GameObject* PooledButton(int index);  // null when no button can be made
    void ApplyStoredLook();

    std::vector<RoutineHandle> _fills;  // the bars filling now
    ScopedConnection _onRewardItem;
    ScopedConnection _onRewardCoins;
};

}  // namespace dd
