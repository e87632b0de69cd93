// List membership of render settings.
#include "platform/engine/render/RenderSettings.h"

#include "platform/engine/object/TypeRegistry.h"
#include "platform/engine/render/EnabledList.h"

namespace dd {

// Adds the settings to the shared list of enabled ones and takes them out on disable or
// destruction, so the list does not keep a pointer to a destroyed object.
RenderSettings::~RenderSettings() { EnabledList<RenderSettings>::Remove(this); }
void RenderSettings::OnEnable() { EnabledList<RenderSettings>::Add(this); }
void RenderSettings::OnDisable() { EnabledList<RenderSettings>::Remove(this); }

// Values are registered as plain fields without setters, so a write through the registry lands in
// the member unchecked and notifies nothing.
void RenderSettings::Describe(TypeRegistry& registry) {
    registry.Component<RenderSettings>("RenderSettings")
        .Field("skyTopColor", &RenderSettings::skyTopColor)
        .Field("skyHorizonColor", &RenderSettings::skyHorizonColor)
        .Field("ambientColor", &RenderSettings::ambientColor)
        .Field("fog", &RenderSettings::fog)
        .Field("fogColor", &RenderSettings::fogColor)
        .Field("fogStart", &RenderSettings::fogStart)
        .Field("fogEnd", &RenderSettings::fogEnd);
}

}  // namespace dd
