// RegisterAnimTypes: the animation types content can name — AnimatorController (data asset),
// AnimatorBone (record), Animator and Tween. Called once by the program (and the tests) before
// content loads. No state of its own.
#pragma once

namespace dd {

class TypeRegistry;

void RegisterAnimTypes(TypeRegistry& registry);

}  // namespace dd
