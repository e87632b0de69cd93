// The advertising components' names for content.
#include "ads/AdsTypes.h"

#include "ads/AdmobManager.h"
#include "ads/AdsCaller.h"
#include "ads/AdsManager.h"
#include "ads/AdsUI.h"
#include "ads/AppOpenAdManager.h"
#include "ads/Callbacks.h"

namespace dd {

// Hands the one registry to each advertising component in turn, so content can name them; a new
// advertising component needs its Describe call added here.
void RegisterAdsTypes(TypeRegistry& registry) {
    AdsCaller::Describe(registry);
    AdsUI::Describe(registry);
    Callbacks::Describe(registry);
    AdsManager::Describe(registry);
    AdmobManager::Describe(registry);
    AppOpenAdManager::Describe(registry);
}

}  // namespace dd
