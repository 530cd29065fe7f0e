#include "engine/anim/anim_system.h"

#include "engine/core/scene.h"

namespace eng {

void AnimSystem::update(Scene&) {}

}  // namespace eng
