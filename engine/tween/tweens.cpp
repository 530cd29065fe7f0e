#include "engine/tween/tweens.h"

#include "engine/core/time.h"

namespace eng {

Tweens::Tweens() = default;
Tweens::~Tweens() = default;
void Tweens::update(const Time&) {}

}  // namespace eng
