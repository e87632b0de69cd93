// Registration of the advertising types (ad facade, countdown overlay, reward dispatcher, the two ad
// network adapters, app-open ads). main() calls it once at start-up.
#pragma once

namespace dd {

class TypeRegistry;

void RegisterAdsTypes(TypeRegistry& registry);

}  // namespace dd
