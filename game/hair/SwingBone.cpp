#include "game/hair/SwingBone.h"

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/core/global.h"

namespace {

constexpr float kRestDrag = 7.0f;
constexpr float kRestAngleDrag = 20.0f;
const eng::quat kIdentity{1, 0, 0, 0};

// Blend from a (t = 0) to b (t = 1); fractions outside 0..1 are clamped so a
// drag of 100 or more snaps to b and 0 or less keeps a.
eng::quat blend(eng::quat a, eng::quat b, float t) { return eng::nlerp(a, b, eng::clamp01(t)); }

// A bone sitting on its parent's origin has no arm and so no direction to
// turn: no turn, rather than the not-a-number a zero direction would give.
eng::quat turnBetween(eng::vec3 from, eng::vec3 to) {
  constexpr float kTiny = 1e-12f;
  if (glm::dot(from, from) < kTiny || glm::dot(to, to) < kTiny) return kIdentity;
  return eng::fromToRotation(from, to);
}

}  // namespace

void SwingBone::start() {
  // Unseen, the hair hangs still: it touches nothing, so the run is the same.
  if (gameContext(scene()).unseen) {
    setEnabled(false);
    return;
  }
  eng::Transform& node = transform();
  startPos = node.localPosition();
  startAngle = node.localRotation();
  baseTransform = &node;

  // The child count is re-read on every pass: a child's hooks may add nodes.
  for (std::size_t i = 0; i < node.childCount(); ++i) {
    eng::Object& child = node.child(i)->object();
    SwingBone* bone = child.getComponent<SwingBone>();
    if (!bone) {
      bone = &child.addComponent<SwingBone>();
      bone->drag = drag;
      bone->angelDrag = angelDrag;
    }
    bone->IsRoot = false;
    m_Bones.emplace_back(bone);
  }
}

void SwingBone::onEnable() {
  baseTransform = &transform();
  captureRestPose();
}

void SwingBone::onDisable() { baseTransform = nullptr; }

void SwingBone::captureRestPose() {
  m_InitRot = transform().localRotation();
  m_InitPos = transform().localPosition();
}

void SwingBone::lateUpdate() {
  if (global::swingBoneEnabled()) {
    drag = global::swingDrag();
    angelDrag = global::swingAngleDrag();
    const float now = static_cast<float>(time().realtimeSinceStartup);
    if (m_LastTime != 0.0f) m_DeltaTime = now - m_LastTime;
    m_LastTime = now;
    if (IsRoot) UpdateBone();
    return;
  }
  // Swing off: hold the start pose and make it the rest pose, so switching
  // back on starts from exactly this pose.
  eng::Transform& node = transform();
  node.setLocalPose(startPos, startAngle);
  baseTransform = &node;
  drag = kRestDrag;
  angelDrag = kRestAngleDrag;
  m_LastTime = 0.0f;
  m_DeltaTime = 0.0f;
  captureRestPose();
}

void SwingBone::UpdateBone() {
  if (!global::swingBoneEnabled() || !baseTransform) return;
  eng::Transform& node = *baseTransform;
  const eng::Transform* parent = node.parent();

  // Back into the rest pose under the parent's pose of this frame.
  if (!eng::approxEqual(node.localRotation(), m_InitRot)) node.setLocalRotation(m_InitRot);
  const eng::vec3 rest = parent ? parent->transformPoint(m_InitPos) : m_InitPos;
  if (!eng::approxEqual(node.position(), rest)) node.setPosition(rest);

  // Angular drag: keep most of last frame's trailing turn.
  if (!eng::approxEqual(m_LastRot, kIdentity)) {
    node.setRotation(blend(m_LastRot, node.rotation(), angelDrag * 0.01f));
  }

  // Positional drag: point the bone back toward where it was, measured from
  // where the parent is now so the parent's own travel is taken out.
  if (!eng::approxEqual(m_LastRot, node.rotation())) {
    const eng::vec3 here = node.position();
    const eng::vec3 pivot = parent ? parent->position() : eng::vec3(0.0f);
    if (!eng::approxEqual(m_LastPos, eng::vec3(0.0f)) && !eng::approxEqual(m_LastPos, here)) {
      const eng::quat trail = turnBetween(here - pivot, m_LastPos - pivot);
      m_LastRot = trail * node.rotation();
      node.setRotation(blend(m_LastRot, node.rotation(), drag * 0.01f));
    } else {
      m_LastRot = node.rotation();
    }
  }

  m_LastPos = node.position();

  for (const eng::Ref<SwingBone>& ref : m_Bones) {
    SwingBone* child = ref.get();
    if (!child) continue;
    if (affectChild) {
      child->affectChild = affectChild;
      child->drag = drag;
      child->angelDrag = angelDrag;
    }
    child->UpdateBone();
  }
}
