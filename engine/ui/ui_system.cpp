#include "engine/ui/ui_system.h"

#include "engine/core/scene.h"
#include "engine/input/input.h"

namespace eng {

void UiSystem::processInput(Scene&, Input&) {}
bool UiSystem::press(Scene&, std::string_view) { return false; }

}  // namespace eng
