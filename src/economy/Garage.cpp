// The garage screen: browsing the catalogue on preview copies, buying and unlocking items, and leaving with the
// stored look back on the gameplay vehicles. A shop's position says what is read, stored and previewed
// (0 colour, 1 body texture, 2 wheel set); its type says what a purchase unlocks.
#include "economy/Garage.h"

#include <algorithm>
#include <string>

#include "ads/AdsCaller.h"
#include "ads/Callbacks.h"
#include "common/PlayerPrefsHandler.h"
#include "common/SoundController.h"
#include "economy/CurrencyCounter.h"
#include "level/GamePlayManager.h"
#include "menus/SharedUI.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/engine/object/World.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/vehiclekit/ChaseCamera.h"
#include "vehicle/VehicleControl.h"
#include "vehicle/VehicleCustomization.h"

namespace dd {
namespace {

// Turns button presses into stored choices and a dressed preview copy. Paging changes the store
// index, InitializeShop points vehicleStore and shops at that entry, and OnMainButtonClick then
// brings up the preview and the item list; run in another order, the screen would still show the
// previous entry. The store index, shop position and item index are the state these steps share,
// while PlayerPrefsHandler keeps what is unlocked and chosen. Buying with coins and unlocking by
// video both end in BuyItem.
constexpr float kAdCountdownSeconds = 15.0f;
constexpr float kSegmentSeconds = 0.1f;  // between two bar segments lighting up
// Paid once per OnRewardCoins500 signal, whose name carries the same amount, so the two have to
// change together.
constexpr int kVideoCoins = 500;
constexpr Color kSelectedTab{0.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kTab{1.0f, 1.0f, 1.0f, 1.0f};
// These index the store's shop list and are one lower than the matching ShopType values: kTires is
// 2, ShopType::Tires is 3. The two must not be mixed.
enum ShopPosition { kColors = 0, kBody = 1, kTires = 2 };

void ClickSound() {
    if (SoundController* sound = SoundController::Instance.Get()) sound->PlayBtnClickSound();
}

// An unset reference is skipped, so a scene may leave out a popup or a buy button.
void SetActive(const Ref<GameObject>& object, bool flag) {
    if (GameObject* o = object.Get()) o->SetActive(flag);
}

void SetChildActive(GameObject& parent, std::string_view path, bool flag) {
    if (Transform* child = parent.transform().Find(path)) child->gameObject().SetActive(flag);
}

// The look its stored choices give a gameplay vehicle, if it can wear one.
void PutStoredLookOn(VehicleControl* vehicle) {
    // A null vehicle, or one without the component, is passed over, which lets CloseGarage hand in
    // both gameplay vehicles unchecked.
    VehicleCustomization* look = vehicle ? vehicle->GetComponent<VehicleCustomization>() : nullptr;
    if (!look) return;
    look->SetTextureAgainstDefaultId();
    look->SetWheelsAgainstDefaultId();
}

}  // namespace

void Garage::Awake() {
    // Without a flow controller the catalogue pointer keeps the value it had before waking.
    if (GamePlayManager* flow = GamePlayManager::Instance.Get()) garageInventory = flow->garageInventory;
}

// Subscribes first and checks the catalogue second, so coins earned by a video are still paid when
// there is nothing to browse.
void Garage::OnEnable() {
    if (AdsCaller* ads = AdsCaller::Instance.Get()) ads->StartAdTimer(kAdCountdownSeconds);
    // The listeners capture a Ref and test it on each call instead of holding a raw this pointer.
    const Ref<Garage> self(this);
    _onRewardItem = Callbacks::OnRewardItem.AddListener([self] {
        if (Garage* garage = self.Get()) garage->RewardItem();
    });
    _onRewardCoins = Callbacks::OnRewardCoins500.AddListener([self] {
        if (Garage* garage = self.Get()) garage->RewardCoins();
    });
    if (!garageInventory || garageInventory->GetTotalNoOfVehicleStores() == 0)
        return Log::Write("Garage: there is no garage catalogue to show");
    // An unknown vehicle kind (-1) opens on the first store.
    const int stored = PlayerPrefsHandler::currentVehicleNo();
    // A stored number past the end also falls back: with 5 stores, 4 opens store 4 but 5 opens
    // store 0. GetVehicleStore does no range check of its own, so the index has to be valid before
    // InitializeShop.
    currentVehicleStoreIndex = stored >= 0 && stored < garageInventory->GetTotalNoOfVehicleStores() ? stored : 0;
    InitializeShop();
    // Goes through the tab handler to build the preview and the list in one step; the click sound
    // therefore plays on opening too.
    OnMainButtonClick(kColors);
    const GamePlayManager* flow = GamePlayManager::Instance.Get();
    if (VehicleControl* vehicle = flow ? flow->currentVehicle.Get() : nullptr) vehicle->PauseEngine();
}

// Dropping both connections keeps a closed garage from reacting to rewards; OnEnable makes them
// anew.
void Garage::OnDisable() {
    _onRewardItem.Disconnect();
    _onRewardCoins.Disconnect();
}

// Refresh runs on every tab press, and for a vehicle already shown it puts the stored look back,
// so a locked item being previewed is taken off when the tab changes.
void Garage::OnMainButtonClick(int i) {
    ClickSound();
    currentShopTypeIndex = i;
    Refresh();
    ShowCustomizeShop();
    // Has to come last: ShowCustomizeShop may have shown the buy buttons for the item index still
    // held, and they should stay hidden until an item of this tab is pressed.
    BuyButtonsStatus(false);
}

// Selects an item, offers the buy buttons if it is locked, stores it as the choice if it is
// unlocked, and previews it either way.
void Garage::OnItemButtonClick(int i) {
    ClickSound();
    if (!vehicleStore || !IsItemOfShop(i)) return;
    currentItemIndex = i;
    BuyButtonsStatus(!GetPrefsValue(i));
    SetStatsUI();
    // Does nothing for a locked item, so pressing one never changes the stored choice.
    SetPrefsValue(i);
    // A locked item is only previewed: the stored look comes back when the garage closes.
    VehicleCustomization* preview = currentVehicle.Get();
    // The choice is already stored by now; a missing preview only skips the visual part.
    if (!preview) return;
    if (currentShopTypeIndex == kTires) {
        // IsItemOfShop checked the icons and prices only, so the model and texture lists need
        // their own bounds.
        if (i < static_cast<int>(vehicleStore->tirePrefabs.size()))
            preview->SetWheels(vehicleStore->tirePrefabs[i].Get());
    } else if (i < static_cast<int>(vehicleStore->textures.size())) {
        preview->SetTexture(vehicleStore->textures[i]);  // the body shop previews the paint of the same index
    }
}

void Garage::OnBuyButtonPressCoins() {
    ClickSound();
    // A negative index, meaning nothing chosen, counts as the first item.
    currentItemIndex = std::max(currentItemIndex, 0);
    CurrencyCounter* counter = CurrencyCounter::Instance.Get();
    if (!IsItemOfShop(currentItemIndex) || !counter)
        return Log::Write("Garage: item " + std::to_string(currentItemIndex) + " cannot be bought here");
    // IsItemOfShop has just shown that the shop exists and the price is in range, so neither is
    // tested again.
    const int price = CurrentShop()->price[currentItemIndex];
    // A balance equal to the price is enough: 500 coins buy an item at 500, while 499 bring up the
    // popup and change nothing.
    if (PlayerPrefsHandler::coins() < price) return SetActive(notEnoughCoinsPopup, true);
    BuyItem();
    // The counter takes a signed change, so the price goes in negated. onBuying fires after this,
    // when the unlock is stored and the coins are settled.
    counter->UpdateCurrency(-price);
    onBuying.Invoke();
    SetActive(itemBoughtPopup, true);
}

void Garage::ShowRewardedAd(std::string_view rewardName) {
    ClickSound();
    // Recorded before the ad is requested, so the name is in place by the time a reward is
    // reported.
    Callbacks::adType = std::string(rewardName);
    if (AdsCaller* ads = AdsCaller::Instance.Get()) ads->ShowRewardedAd();
}

// Listener for OnRewardItem. It unlocks the item selected at the moment the signal arrives, with
// no price check and no coins taken, and does not fire onBuying.
void Garage::RewardItem() {
    currentItemIndex = std::max(currentItemIndex, 0);
    if (!IsItemOfShop(currentItemIndex))
        return Log::Write("Garage: item " + std::to_string(currentItemIndex) + " cannot be unlocked here");
    BuyItem();
    SetActive(itemRewardPopup, true);
}

void Garage::RewardCoins() {
    CurrencyCounter* counter = CurrencyCounter::Instance.Get();
    if (!counter) return Log::Write("Garage: no coin counter to pay the video's coins into");
    counter->UpdateCurrency(kVideoCoins);
    SetActive(cashRewardPopup, true);
}

// At store 0 the index stays put and the same vehicle is set up again on its colours tab.
void Garage::LeftBtnClicked() {
    ClickSound();
    if (currentVehicleStoreIndex > 0) --currentVehicleStoreIndex;
    InitializeShop();
    OnMainButtonClick(kColors);
}

void Garage::RightBtnClicked() {
    ClickSound();
    // Stops at the last entry: with 3 stores the index goes 0, 1, 2 and then remains 2.
    if (garageInventory && currentVehicleStoreIndex < garageInventory->GetTotalNoOfVehicleStores() - 1)
        ++currentVehicleStoreIndex;
    InitializeShop();
    OnMainButtonClick(kColors);
}

void Garage::ClosePopup(GameObject* popup) {
    ClickSound();
    if (popup) popup->SetActive(false);
}

void Garage::CloseGarage() {
    ClickSound();
    GamePlayManager* flow = GamePlayManager::Instance.Get();
    if (flow) {
        // The garage only dressed its own preview copy, so the gameplay vehicles learn of new
        // choices here.
        PutStoredLookOn(flow->currentVehicle.Get());
        PutStoredLookOn(flow->tempVehicle.Get());
        if (ChaseCamera* camera = flow->playerCamera.Get()) camera->gameObject().SetActive(true);
    }
    if (SharedUI* shared = SharedUI::Instance.Get()) shared->SwitchMenu(PlayerPrefsHandler::HUD);
    // Counterpart of the PauseEngine call in OnEnable.
    if (VehicleControl* vehicle = flow ? flow->currentVehicle.Get() : nullptr) vehicle->UnPauseEngine();
    if (AdsCaller* ads = AdsCaller::Instance.Get()) ads->ShowTimerAd();
}

// Shared end of both unlock paths: unlocks the selected item and makes it the stored choice. It
// checks neither price nor item range; its callers do that first through IsItemOfShop.
void Garage::BuyItem() {
    if (SoundController* sound = SoundController::Instance.Get()) sound->PlayBuySound();
    BuyButtonsStatus(false);
    const GarageInventory::Shop* shop = CurrentShop();
    const int v = currentVehicleStoreIndex;
    const int item = currentItemIndex;
    // The shop's declared type picks the list written to, while GetPrefsValue reads by position,
    // so content must keep Colors, Body, Tires at 0, 1, 2. With store 2, item 3 and a Body shop,
    // body 3 of vehicle 2 is unlocked and chosen. A null shop is treated as None and only logs.
    switch (shop ? shop->shopType : ShopType::None) {
        case ShopType::Colors:
            PlayerPrefsHandler::UnlockVehicleColor(v, item);
            PlayerPrefsHandler::SetCurrentVehicleColorNo(v, item);
            break;
        case ShopType::Body:
            PlayerPrefsHandler::UnlockVehicleBody(v, item);
            PlayerPrefsHandler::SetCurrentVehicleBodyNo(v, item);
            break;
        case ShopType::Tires:
            PlayerPrefsHandler::UnlockVehicleTire(v, item);
            PlayerPrefsHandler::SetCurrentVehicleTireNo(v, item);
            break;
        case ShopType::None:
            Log::Write("Wrong Shop");
            break;
    }
    // Reads the unlock state back from the prefs, so it must follow the switch for the lock and
    // price to disappear.
    SetPriceText(item);
}

void Garage::BuyButtonsStatus(bool flag) {
    SetActive(watchVideoButton, flag);
    SetActive(coinsButton, flag);
}

// Shows the lock and price on a locked item's button and hides both on an unlocked one. Buttons
// are shared by all shops, so this is redone for each item whenever a shop is listed.
void Garage::SetPriceText(int index) {
    if (index < 0 || index >= static_cast<int>(itemsButtons.size()) || !itemsButtons[index]) return;
    GameObject& button = *itemsButtons[index];
    const bool unlocked = GetPrefsValue(index);
    SetChildActive(button, "PriceBg", !unlocked);
    SetChildActive(button, "Lock", !unlocked);
    // An unlocked item keeps whatever text its hidden label had. For a locked one the shop and
    // price are known to exist below, and a price of 250 reads "$250".
    if (unlocked || !IsItemOfShop(index)) return;
    if (Transform* label = button.transform().Find("PriceBg/PriceText"))
        if (Text* text = label->gameObject().GetComponent<Text>())
            text->SetText("$" + std::to_string(CurrentShop()->price[index]));
}

void Garage::Refresh() {
    GameObject* vehicleTemplate = vehicleStore ? vehicleStore->GetVehiclePrefab() : nullptr;
    if (!vehicleTemplate || !playerSpawnPoint)
        return Log::Write("Garage: vehicle " + std::to_string(currentVehicleStoreIndex) + " has no preview to show");
    // Not a plain test: on a match it has already brought the earlier copy back and dressed it, so
    // nothing is left to do here.
    if (IsSameVehicle(vehicleTemplate)) return;
    HideAllVehicles();
    GameObject& copy = Instantiate(*vehicleTemplate, playerSpawnPoint.Get());
    currentVehicle = copy.GetComponent<VehicleCustomization>();
    // A new preview starts with the stored choice of the current tab selected, so the buttons
    // below reflect that item.
    currentItemIndex = GetLastPrefValue();
    BuyButtonsStatus(!GetPrefsValue(currentItemIndex));
    SetStatsUI();
    ApplyStoredLook();
}

void Garage::ShowCustomizeShop() {
    const GarageInventory::Shop* shop = CurrentShop();
    // The pool may hold more buttons than this shop needs: after a shop of 8 items, one of 5 turns
    // on buttons 0 to 4 and leaves 5 to 7 hidden.
    HideAllItemsButtons();
    if (!shop) return;
    for (int k = 0; k < static_cast<int>(shop->sprite.size()); ++k) {
        GameObject* button = PooledButton(k);
        if (!button) return Log::Write("Garage: no item button to list item " + std::to_string(k) + " on");
        button->SetActive(true);
        if (Transform* render = button->transform().Find("Render"))
            if (Image* icon = render->gameObject().GetComponent<Image>()) icon->sprite = shop->sprite[k];
        SetPriceText(k);
    }
    HighlightSelectedShop(currentShopTypeIndex);
    BuyButtonsStatus(!GetPrefsValue(currentItemIndex));
}

// Both pointers are borrowed from the catalogue's own vectors. They must be set again after each
// change of the store index, and they stop being valid if those vectors are resized.
void Garage::InitializeShop() {
    vehicleStore = garageInventory ? &garageInventory->GetVehicleStore(currentVehicleStoreIndex) : nullptr;
    shops = vehicleStore ? &vehicleStore->GetShop() : nullptr;
}

// A new fill takes over from one still running, so every row restarts from its first segment.
void Garage::SetStatsUI() {
    for (RoutineHandle fill : _fills) StopCoroutine(fill);
    _fills.clear();
    for (int r = 0; r < static_cast<int>(statsUi.size()); ++r) SetStat(r);
}

// Starts the fill of one row and records its handle for SetStatsUI to stop. Called alone, it does
// not stop a fill already running on that row.
void Garage::SetStat(int statIndex) {
    if (statIndex < 0 || statIndex >= static_cast<int>(statsUi.size()) || !statsUi[statIndex]) return;
    if (statIndex >= static_cast<int>(stats.size()))
        return Log::Write("Garage: stat row " + std::to_string(statIndex) + " has no value");
    _fills.push_back(StartCoroutine(FillStat(statIndex)));
}

// Clears the row, then lights one segment per step, waiting after each.
Routine Garage::FillStat(int statIndex) {
    Transform& row = *statsUi[statIndex];
    for (int i = 0; i < row.childCount(); ++i) row.GetChild(i).gameObject().SetActive(false);
    // The value is the last index to light, so 3 lights four segments, at about 0, 0.1, 0.2 and
    // 0.3 seconds, and -1 lights none. The child count caps it: 12 on a row of 10 lights 10.
    for (int i = 0; i <= stats[statIndex].statValue && i < row.childCount(); ++i) {
        row.GetChild(i).gameObject().SetActive(true);
        co_await Seconds(kSegmentSeconds);
    }
}

// True means unlocked. A position outside the three shops reports false, so its items count as
// locked.
bool Garage::GetPrefsValue(int i) {
    switch (currentShopTypeIndex) {
        case kColors:
            return PlayerPrefsHandler::IsVehicleColorUnlocked(currentVehicleStoreIndex, i);
        case kBody:
            return PlayerPrefsHandler::IsVehicleBodyUnlocked(currentVehicleStoreIndex, i);
        case kTires:
            return PlayerPrefsHandler::IsVehicleTireUnlocked(currentVehicleStoreIndex, i);
        default:
            return false;
    }
}

// The guard keeps the stored choice among unlocked items, whoever calls this.
void Garage::SetPrefsValue(int i) {
    if (!GetPrefsValue(i)) return;
    switch (currentShopTypeIndex) {
        case kColors:
            return PlayerPrefsHandler::SetCurrentVehicleColorNo(currentVehicleStoreIndex, i);
        case kBody:
            return PlayerPrefsHandler::SetCurrentVehicleBodyNo(currentVehicleStoreIndex, i);
        case kTires:
            return PlayerPrefsHandler::SetCurrentVehicleTireNo(currentVehicleStoreIndex, i);
        default:
            return;
    }
}

int Garage::GetLastPrefValue() {
    switch (currentShopTypeIndex) {
        case kTires:
            return PlayerPrefsHandler::GetCurrentVehicleTireNo(currentVehicleStoreIndex);
        case kBody:
            return PlayerPrefsHandler::GetCurrentVehicleBodyNo(currentVehicleStoreIndex);
        default:
            return PlayerPrefsHandler::GetCurrentVehicleColorNo(currentVehicleStoreIndex);
    }
}

// Recolours every tab, so the previous selection needs no separate reset.
void Garage::HighlightSelectedShop(int i) {
    for (int k = 0; k < static_cast<int>(shopsButtons.size()); ++k)
        if (Image* tab = shopsButtons[k].Get()) tab->color = k == i ? kSelectedTab : kTab;
}

// No tab has index -1, so all of them get the plain colour; the tabs themselves remain visible.
void Garage::HideAllSelectedShops() { HighlightSelectedShop(-1); }

void Garage::HideAllItemsButtons() {
    for (const Ref<GameObject>& button : itemsButtons) SetActive(button, false);
}

// Copies are switched off, not destroyed, so that IsSameVehicle can find them when the player
// pages back.
void Garage::HideAllVehicles() {
    if (!playerSpawnPoint) return;
    for (int i = 0; i < playerSpawnPoint->childCount(); ++i)
        playerSpawnPoint->GetChild(i).gameObject().SetActive(false);
}

// Looks for an earlier copy of the template under the spawn point and, if there is one, makes it
// the current preview.
bool Garage::IsSameVehicle(GameObject* vehicleTemplate) {
    if (!vehicleTemplate || !playerSpawnPoint) return false;
    for (int i = 0; i < playerSpawnPoint->childCount(); ++i) {
        GameObject& copy = playerSpawnPoint->GetChild(i).gameObject();
        // Matches when the copy's name contains the template's, which tolerates additions to the
        // copy's name. Template names must therefore not contain one another: "Car1" would also
        // match a copy of "Car10".
        if (copy.name.find(vehicleTemplate->name) == std::string::npos) continue;
        // Must precede the activation below, or it would switch the found copy off again.
        HideAllVehicles();
        currentVehicle = copy.GetComponent<VehicleCustomization>();
        copy.SetActive(true);
        ApplyStoredLook();
        return true;
    }
    return false;
}

GarageInventory::Shop* Garage::CurrentShop() const {
    if (!shops || currentShopTypeIndex < 0 || currentShopTypeIndex >= static_cast<int>(shops->size())) return nullptr;
    return &(*shops)[currentShopTypeIndex];
}

// Both lists must reach the index: with 6 icons and 5 prices, item 5 is not accepted. A true
// result also guarantees that CurrentShop is not null.
bool Garage::IsItemOfShop(int i) const {
    const GarageInventory::Shop* shop = CurrentShop();
    return shop && i >= 0 && i < static_cast<int>(shop->sprite.size()) && i < static_cast<int>(shop->price.size());
}

// The pool grows by the buttons a shop needs beyond those made for the shops shown before.
GameObject* Garage::PooledButton(int index) {
    // Appends in order, keeping list position and item index equal: with 3 buttons, asking for
    // index 5 makes Item3, Item4 and Item5.
    while (static_cast<int>(itemsButtons.size()) <= index) {
        if (!itemBtnPrefab || !itemsContainer) return nullptr;
        const int k = static_cast<int>(itemsButtons.size());
        GameObject& button = Instantiate(*itemBtnPrefab, itemsContainer.Get());
        button.name = "Item" + std::to_string(k);  // scripts and tests press items by index
        // The listener is added once, at creation, and k is captured by value. It reports only the
        // index, so the same button serves whichever shop is showing when it is pressed.
        if (Button* press = button.GetComponent<Button>())
            press->onClick.AddListener([self = Ref<Garage>(this), k] {
                if (Garage* garage = self.Get()) garage->OnItemButtonClick(k);
            });
        itemsButtons.emplace_back(&button);
    }
    return itemsButtons[index].Get();
}

// The preview wears the stored look of the vehicle it shows.
void Garage::ApplyStoredLook() {
    if (VehicleCustomization* preview = currentVehicle.Get()) {
        // Passes the browsed index because paging does not change the stored vehicle number.
        preview->SetTextureOnSpecificVehicle(currentVehicleStoreIndex);
        preview->SetWheelsOnSpecificVehicle(currentVehicleStoreIndex);
    }
}

void Garage::Stat::Describe(TypeRegistry& registry) {
    registry.Record<Stat>("Stat").Field("statValue", &Stat::statValue);
}

void Garage::Describe(TypeRegistry& registry) {
    // The strings are the names content refers to, so a C++ member can be renamed as long as its
    // string stays. vehicleStore and shops are left out, as InitializeShop derives them from the
    // catalogue.
    registry.Component<Garage>("Garage")
        .Field("garageInventory", &Garage::garageInventory)
        .Field("itemsContainer", &Garage::itemsContainer)
        .Field("shopsButtons", &Garage::shopsButtons)
        .Field("itemsButtons", &Garage::itemsButtons)
        .Field("watchVideoButton", &Garage::watchVideoButton)
        .Field("coinsButton", &Garage::coinsButton)
        .Field("playerSpawnPoint", &Garage::playerSpawnPoint)
        .Field("statsUi", &Garage::statsUi)
        .Field("stats", &Garage::stats)
        .Field("itemBtnPrefab", &Garage::itemBtnPrefab)
        .Field("notEnoughCoinsPopup", &Garage::notEnoughCoinsPopup)
        .Field("itemBoughtPopup", &Garage::itemBoughtPopup)
        .Field("cashRewardPopup", &Garage::cashRewardPopup)
        .Field("itemRewardPopup", &Garage::itemRewardPopup)
        .Field("currentItemIndex", &Garage::currentItemIndex)
        .Field("currentShopTypeIndex", &Garage::currentShopTypeIndex)
        .Field("currentVehicleStoreIndex", &Garage::currentVehicleStoreIndex)
        .Field("currentVehicle", &Garage::currentVehicle)
        .Field("onBuying", &Garage::onBuying)
        .Method("OnMainButtonClick", &Garage::OnMainButtonClick)
        .Method("OnItemButtonClick", &Garage::OnItemButtonClick)
        .Method("OnBuyButtonPressCoins", &Garage::OnBuyButtonPressCoins)
        .Method("ShowRewardedAd", &Garage::ShowRewardedAd)
        .Method("RewardItem", &Garage::RewardItem)
        .Method("RewardCoins", &Garage::RewardCoins)
        .Method("LeftBtnClicked", &Garage::LeftBtnClicked)
        .Method("RightBtnClicked", &Garage::RightBtnClicked)
        .Method("ClosePopup", &Garage::ClosePopup)
        .Method("CloseGarage", &Garage::CloseGarage)
        .Method("BuyItem", &Garage::BuyItem)
        .Method("BuyButtonsStatus", &Garage::BuyButtonsStatus)
        .Method("SetPriceText", &Garage::SetPriceText)
        .Method("Refresh", &Garage::Refresh)
        .Method("ShowCustomizeShop", &Garage::ShowCustomizeShop)
        .Method("InitializeShop", &Garage::InitializeShop)
        .Method("SetStatsUI", &Garage::SetStatsUI)
        .Method("SetStat", &Garage::SetStat)
        .Method("GetPrefsValue", &Garage::GetPrefsValue)
        .Method("SetPrefsValue", &Garage::SetPrefsValue)
        .Method("GetLastPrefValue", &Garage::GetLastPrefValue)
        .Method("HighlightSelectedShop", &Garage::HighlightSelectedShop)
        .Method("HideAllSelectedShops", &Garage::HideAllSelectedShops)
        .Method("HideAllItemsButtons", &Garage::HideAllItemsButtons)
        .Method("HideAllVehicles", &Garage::HideAllVehicles)
        .Method("IsSameVehicle", &Garage::IsSameVehicle);
}

}  // namespace dd
