// The crane subsystem's component names for content.
#include "crane/CraneTypes.h"

#include "crane/CraneControls.h"
#include "crane/CraneSound.h"
#include "crane/DropArea.h"
#include "crane/LifterDetector.h"
#include "crane/Pickable.h"

namespace dd {

void RegisterCraneTypes(TypeRegistry& registry) {
    CraneControls::Describe(registry);
    CraneSound::Describe(registry);
    LifterDetector::Describe(registry);
    Pickable::Describe(registry);
    DropArea::Describe(registry);
}

}  // namespace dd
