// The end of a group of fires.
#include "fire/FireHandler.h"

#include <algorithm>

#include "fire/FirePoint.h"
#include "platform/engine/object/TypeRegistry.h"

namespace dd {

// Invokes onFireEnds when no listed fire still burns. Empty references count as out, and so does
// an empty list. Nothing remembers an earlier end, so each call that finds no burning fire invokes
// the hook again.
void FireHandler::IsAllFireExtinguished() {
    const bool burning = std::any_of(firePoints.begin(), firePoints.end(),
                                     [](const Ref<FirePoint>& fire) { return fire && !fire->IsFireExtinguished(); });
    if (!burning) onFireEnds.Invoke();
}

void FireHandler::Describe(TypeRegistry& registry) {
    registry.Component<FireHandler>("FireHandler")
        .Field("firePoints", &FireHandler::firePoints)
        .Field("onFireEnds", &FireHandler::onFireEnds)
        .Method("IsAllFireExtinguished", &FireHandler::IsAllFireExtinguished);
}

}  // namespace dd
