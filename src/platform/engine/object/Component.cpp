// Component accessors that need the full GameObject.
#include "platform/engine/object/Component.h"

#include "platform/engine/object/GameObject.h"

namespace dd {

Transform& Component::transform() const { return _gameObject->transform(); }

}  // namespace dd
