// Registration of the anim folder's types.
#include "platform/engine/anim/AnimTypes.h"

#include "platform/engine/anim/Animator.h"
#include "platform/engine/anim/AnimatorController.h"
#include "platform/engine/anim/Tween.h"

namespace dd {

// Passes the registry to the Describe function of each of the four animation types, so that
// content loaded afterwards can use their registered names.
void RegisterAnimTypes(TypeRegistry& registry) {
    AnimatorController::Describe(registry);
    AnimatorBone::Describe(registry);
    Animator::Describe(registry);
    Tween::Describe(registry);
}

}  // namespace dd
