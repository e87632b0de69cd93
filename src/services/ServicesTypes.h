// Registration of the services types (analytics gateway, reminders, connectivity watchdog, the maker's
// statistics link) and of their configuration record. main() calls it once at start-up.
#pragma once

namespace dd {

class TypeRegistry;

void RegisterServicesTypes(TypeRegistry& registry);

}  // namespace dd
