// Value: the argument of a content-callable method (none, bool, int, float, string, vector, object).
// Hooks keep one, scripts parse one; the kind a method takes is fixed when it is registered.
#pragma once

#include <string>
#include <variant>

#include <glm/vec3.hpp>

#include "platform/engine/object/Ref.h"

namespace dd {

class GameObject;

enum class ValueKind { None, Bool, Int, Float, String, Vector3, Object };

using Value = std::variant<std::monostate, bool, int, float, std::string, glm::vec3, Ref<GameObject>>;

inline ValueKind KindOf(const Value& v) { return static_cast<ValueKind>(v.index()); }
const char* KindName(ValueKind kind);

}  // namespace dd
