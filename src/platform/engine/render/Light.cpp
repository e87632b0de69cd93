// List membership of lights.
#include "platform/engine/render/Light.h"

#include "platform/engine/object/TypeRegistry.h"
#include "platform/engine/render/EnabledList.h"

namespace dd {

// Keeps a light in the shared EnabledList from OnEnable until OnDisable and registers its fields
// by name. The destructor removes it as well, so the list holds no pointer to a destroyed light.
Light::~Light() { EnabledList<Light>::Remove(this); }
void Light::OnEnable() { EnabledList<Light>::Add(this); }
void Light::OnDisable() { EnabledList<Light>::Remove(this); }

void Light::Describe(TypeRegistry& registry) {
    registry.Component<Light>("Light")
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("shadows", &Light::shadows)
        .Field("shadowDistance", &Light::shadowDistance);
}

}  // namespace dd
