// Which guide marker is the current one.
#include "missions/GuideMarker.h"

#include "platform/engine/object/TypeRegistry.h"

namespace dd {

void GuideMarker::OnEnable() { _enabled.emplace_back(this); }

void GuideMarker::OnDisable() {
    // Markers of an unloaded scene are gone too: their references read empty.
    std::erase_if(_enabled, [this](const Ref<GuideMarker>& marker) { return !marker || marker.Get() == this; });
}

GuideMarker* GuideMarker::Current() {
    for (auto it = _enabled.rbegin(); it != _enabled.rend(); ++it)
        if (GuideMarker* marker = it->Get()) return marker;
    return nullptr;
}

void GuideMarker::Describe(TypeRegistry& registry) { registry.Component<GuideMarker>("GuideMarker"); }

}  // namespace dd
