// The services components' names for content.
#include "services/ServicesTypes.h"

#include "services/CheckInternet.h"
#include "services/FirebaseManager.h"
#include "services/PushNotification.h"
#include "services/ServicesConfig.h"
#include "services/UseOfPrefListner.h"

namespace dd {

// Hands one registry to the Describe of each services type, the configuration record first, so
// that content can name them; a new services type needs its own call here.
void RegisterServicesTypes(TypeRegistry& registry) {
    ServicesConfig::Describe(registry);
    FirebaseManager::Describe(registry);
    PushNotification::Describe(registry);
    CheckInternet::Describe(registry);
    Quorvex::UseOfPrefListner::Describe(registry);
}

}  // namespace dd
