/*
 * Adds four animation classes to the given registry, each through Add with the class as its
 * template argument.
 */
#include "engine/animation/RegisterTypes.h"

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"

namespace vantrel::animation {

void RegisterTypes(TypeRegistry& registry) {
    registry.Add<AnimationClip>();
    registry.Add<AnimatorController>();
    registry.Add<Animation>();
    registry.Add<Animator>();
}

}  // namespace vantrel::animation
