// cube: a breakable block that shatters into physics pieces.
//
// Before its first frame it shows the whole block and hides the broken one.
// The first volume tagged "Player" (heavy pulse, camera shake) or "Bot"
// (neither) to enter breaks it: the whole block goes, the pieces appear and
// get an explosion push from the cube's centre (strength 5, radius 1).
// The U key breaks every cube of the level at once, broken or not (a
// developer shortcut).
//
//     auto& c = cubeObject.addComponent<cube>();
//     c.wholeObject = &whole; c.brokenObject = &broken;
//     c.brokenParts = {&piece1Collider, &piece2Collider};
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class Collider;
class Object;
}  // namespace eng

class ui;

class cube : public eng::Component {
 public:
  eng::Ref<eng::Object> wholeObject;
  eng::Ref<eng::Object> brokenObject;
  std::vector<eng::Ref<eng::Collider>> brokenParts;
  eng::Ref<::ui> ui;
  bool isActive = true;

  void explodeParts();

  void start() override;
  void update() override;
  void onTriggerEnter(eng::Collider& other) override;

 private:
  void breakCube();
};
