// SwingBone: makes a chain of nodes (a braid, a tail, an accessory) trail its
// owner.
//
// Put one on the top node of a chain; at start it equips every node below
// with a bone of its own, so the whole subtree swings. After every frame the
// root walks the chain parent before child and turns each bone toward where
// it pointed last frame. No springs: two fixed per-frame blends, positional
// drag (`drag`) and angular drag (`angelDrag`), both in percent.
//
// In a game nobody sees (GameContext::unseen) the chains stay still.
// Every chain reads its game's switches in `global`: `swingBoneEnabled`
// (off: each bone holds its start pose exactly), `swingDrag` and
// `swingAngleDrag` (copied into every bone each frame while on).
// Child bones are held by weak refs, so destroying a node mid-chain only
// ends the walk there.
//
//     eng::Object& braid = scene.create("HairLeft", &head);
//     braid.addComponent<SwingBone>();   // children become bones at start
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

class SwingBone : public eng::Component {
 public:
  bool IsRoot = true;
  eng::Transform* baseTransform = nullptr;
  eng::vec3 m_LastPos{0.0f};
  eng::quat m_LastRot{1, 0, 0, 0};
  std::vector<eng::Ref<SwingBone>> m_Bones;
  eng::quat startAngle{1, 0, 0, 0};
  eng::vec3 startPos{0.0f};
  float drag = 7.0f;
  float angelDrag = 20.0f;
  bool affectChild = true;
  eng::quat m_InitRot{1, 0, 0, 0};
  eng::vec3 m_InitPos{0.0f};
  float m_LastTime = 0.0f;
  float m_DeltaTime = 0.0f;

  // Updates this bone, then its child bones in list order.
  void UpdateBone();

  void start() override;
  void onEnable() override;
  void onDisable() override;
  void lateUpdate() override;

 private:
  void captureRestPose();
};
