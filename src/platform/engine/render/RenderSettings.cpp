// List membership of render settings.
#include "platform/engine/render/RenderSettings.h"

#include "platform/engine/render/EnabledList.h"

namespace dd {

RenderSettings::~RenderSettings() { EnabledList<RenderSettings>::Remove(this); }
void RenderSettings::OnEnable() { EnabledList<RenderSettings>::Add(this); }
void RenderSettings::OnDisable() { EnabledList<RenderSettings>::Remove(this); }

}  // namespace dd
