// BlobShadow: a soft dark disc on the ground under its object.
//
// A marker component for characters: while live, the scene walk puts a
// disc at the object's world x/z on the plane y = groundHeight. The disc
// fades and shrinks as the object rises (gone at fadeHeight above the
// ground), so a runner in flight keeps a faint shadow on the track below.
// The game moves groundHeight when the ground under the object changes.
//
//     auto& shadow = runner.addComponent<eng::BlobShadow>();
//     shadow.radius = 0.45f;
#pragma once

#include "engine/core/component.h"
#include "engine/core/live_list.h"
#include "engine/render/frame.h"

namespace eng {

class BlobShadow : public Component {
 public:
  float radius = 0.5f;
  float opacity = 0.45f;
  float groundHeight = 0.0f;
  float fadeHeight = 4.0f;

  // The disc for the object's current position; opacity 0 when too high or
  // below the ground.
  ShadowDisc disc() const;

  void onEnable() override;
  void onDisable() override;

 private:
  LiveSlot<BlobShadow> live_;  // in the scene's list while live, for the render walk
};

}  // namespace eng
