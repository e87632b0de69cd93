// Component accessors that need the full GameObject.
#include "platform/engine/object/Component.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/reflect/TypeInfo.h"

namespace dd {

Transform& Component::transform() const { return _gameObject->transform(); }

bool IsOfType(const Component& component, const TypeInfo& type) { return component.Type()->IsA(type); }

}  // namespace dd
