#include "game/track/finishTower.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "game/flow/game.h"
#include "game/core/global.h"
#include "game/core/names.h"
#include "game/interface/settings/ComfortSettings.h"
#include "game/interface/ui.h"
#include "game/player/player.h"
#include "game/sound/soundBoard.h"
#include "game/track/track_services.h"

namespace {

constexpr float kPi = 3.1415927f;

// The shots, in world units on the hair column.
constexpr float kHeadroom = 0.8f;      // above the girl's head
constexpr float kBalconySpan = 10.0f;  // the girl and the stack's top below her
constexpr float kFollowSpan = 12.0f;   // around the tip while it comes down
constexpr float kWinSpan = 14.0f;      // the girl and her hair down the stack
constexpr float kShotFov = 60.0f;      // narrower than the run's: less stretch at the edges
constexpr float kMoveRate = 2.5f;      // the swing and the following, per second
constexpr float kAimRate = 6.0f;       // the aim leads, so the tower comes into view early
constexpr float kSwingRate = 12.0f;    // how fast the aim closes in on the tower at the takeover
const ShotBand kBand{.low = 0.2f, .high = 0.78f};  // clear of the HUD's title and bar

eng::vec3 forwardOf(const eng::Transform& t) { return t.rotation() * eng::vec3(0, 0, 1); }

// The angle (radians) between `aim` and `subject` seen from `eye`.
float strayOf(eng::vec3 eye, eng::vec3 aim, eng::vec3 subject) {
  const eng::vec3 toAim = aim - eye;
  const eng::vec3 toSubject = subject - eye;
  if (glm::length(toAim) < 1e-3f || glm::length(toSubject) < 1e-3f) return 0.0f;
  return std::acos(std::clamp(glm::dot(glm::normalize(toAim), glm::normalize(toSubject)), -1.0f, 1.0f));
}

// `aim` turned toward `subject` as far as needed to keep the angle between
// them, seen from `eye`, at most `maxAngle` (radians), at the same distance.
eng::vec3 keepInView(eng::vec3 eye, eng::vec3 aim, eng::vec3 subject, float maxAngle) {
  if (strayOf(eye, aim, subject) <= maxAngle) return aim;
  const float reach = glm::length(aim - eye);
  const eng::vec3 a = (aim - eye) / reach;
  const eng::vec3 b = glm::normalize(subject - eye);
  eng::vec3 axis = glm::cross(b, a);
  if (glm::length(axis) < 1e-6f) axis = eng::vec3(0, 1, 0);
  return eye + (glm::angleAxis(maxAngle, glm::normalize(axis)) * b) * reach;
}

}  // namespace

void finishTower::start() {
  eng::Scene& s = scene();
  player = s.find(objectName::PlayerPivot);
  eng::Object* runner = player.get();
  playerScript = runner ? runner->getComponent<::player>() : nullptr;
  camera = s.find(objectName::MainCamera);
  _ui = s.findComponent<::ui>();
  eng::Object* c = camera.get();
  cam = c ? c->getComponent<eng::Camera>() : nullptr;
  setShown(girl, false);
  if (eng::Object* h = hairParent.get()) startHairY = hairY = h->transform().position().y;
  setShown(prince, false);
}

void finishTower::paint(const eng::Material& mat) {
  for (const auto& element : hairElements) {
    if (eng::MeshRenderer* r = element.get()) r->setMaterial(mat);
  }
}

void finishTower::scaleHair() {
  for (const auto* piece : {&hairLeft, &hairRight}) {
    if (eng::Object* o = piece->get()) o->transform().setLocalScale(eng::vec3(hairScale));
  }
}

void finishTower::onTriggerEnter(eng::Collider& other) {
  if (!other.object().compareTag(tag::Player) || isActive) return;
  if (::ui* hud = _ui.get()) hud->showFinishTutor();
  isActive = true;
  finishTimer = 0.0f;
  tapHold_ = 0.0f;
  tailYPos = 0.0f;
  setShown(player, false);
  setShown(girl, true);
  setShown(prince, true);
  hairScaleTarget = std::min(hairScale * 0.35f, 1.0f);
  takeCamera();
}

// The shot starts from the camera's pose as the run left it, aimed where
// it was looking, so the swing begins without a jump.
void finishTower::takeCamera() {
  eng::Object* c = camera.get();
  if (!c) return;
  if (auto* controller = c->getComponent<game>()) controller->cameraHeld = true;
  shotPosition_ = c->transform().position();
  const float reach = hairParent ? glm::distance(shotPosition_, hairParent->transform().position()) : 10.0f;
  shotAim_ = shotPosition_ + forwardOf(c->transform()) * reach;
  swingSlack_ = kPi;
}

ColumnWindow finishTower::shotWindow() const {
  ColumnWindow w;
  w.band = kBand;
  w.sideShift = -10.0f * std::sin(finishHorizontalShift) * (comfort::reduceMotion(scene()) ? 0.5f : 1.0f);
  if (const eng::Object* h = hairParent.get()) w.column = h->transform().position();
  float top = w.column.y;
  if (const eng::Object* g = girl.get()) {
    w.facing = forwardOf(g->transform());  // she looks out at the camera
    top = g->transform().position().y + girlHeight + kHeadroom;
  }
  const float ground = transform().position().y - 1.0f;
  float span = kBalconySpan;
  if (global::gameStatus() == status::win) {
    span = kWinSpan;
  } else if (tailYPos > 0.0f) {
    const float tip = camTarget ? camTarget->transform().position().y : top - kFollowSpan;
    top = std::min(top, tip + 0.5f * kFollowSpan);
    span = kFollowSpan;
  }
  w.top = std::max(top, ground + span);
  w.bottom = w.top - span;
  return w;
}

void finishTower::update() {
  const float dt = time().deltaTime;
  if (!isActive) {
    if (const ::player* p = playerScript.get()) hairScale = p->hairScale;
    scaleHair();
    return;
  }
  const eng::Input* input = scene().system<eng::Input>();
  // With taps for holding, each new finger owes a tap's worth of held time;
  // frames with a finger down pay it off as they go.
  if (input && comfort::tapToHold(scene())) {
    for (const eng::Touch& touch : input->touches()) {
      if (touch.phase == eng::TouchPhase::Began) tapHold_ += comfort::kTapHoldSeconds;
    }
  }
  if ((input && input->touchCount() > 0) || tapHold_ > 0.0f) {
    tapHold_ = std::max(0.0f, tapHold_ - dt);
    holdBlock(dt);
  } else if (showFinishTutorCountdown >= 0.0f && global::gameStatus() != status::win) {
    showFinishTutorCountdown -= dt;
    if (showFinishTutorCountdown <= 0.0f) {
      if (::ui* hud = _ui.get()) hud->showFinishTutor();
    }
  }
}

// A frame with a finger on the screen: grow, lower, maybe win.
void finishTower::holdBlock(float dt) {
  if (::ui* hud = _ui.get()) hud->hideFinishTutor();
  holdSound(scene(), Loop::TowerGrow);
  if (finishTimer > 7.0f) hairScale = eng::easeToward(hairScale, 11.0f, 3.0f, dt);
  if (finishTimer > 9.0f) {
    if (tailYPos < kPi) tailYPos += dt * 1.4f;
    hairY = startHairY - 11.0f * hairScaleTarget * (std::sin(tailYPos - kPi / 2.0f) + 1.0f);
    if (eng::Object* h = hairParent.get()) {
      const eng::vec3 p = h->transform().position();
      h->transform().setPosition({p.x, hairY, p.z});
    }
  }
  if (tailYPos >= kPi && global::gameStatus() != status::win) {
    if (::player* p = playerScript.get()) p->finish();
  }
  scaleHair();
  showFinishTutorCountdown = showFinishTutorTimer;
  finishTimer += dt * 10.0f;
}

// After the game controller's rig update, from the tower's own eased pose,
// so nothing the rig nodes do reaches the picture.
void finishTower::lateUpdate() {
  eng::Object* c = camera.get();
  eng::Camera* lens = cam.get();
  if (!isActive || !c || !lens) return;
  const float dt = time().deltaTime;
  lens->fieldOfView = eng::easeToward(lens->fieldOfView, kShotFov, 5.0f, dt);
  const ColumnWindow window = shotWindow();
  const TowerShot shot = frameColumn(window, lens->fieldOfView, lens->aspect());
  // Reduced motion: half the speed, so the swings are gentle.
  const float gentle = comfort::reduceMotion(scene()) ? 0.5f : 1.0f;
  shotPosition_ = eng::easeToward(shotPosition_, shot.position, kMoveRate * gentle, dt);
  shotAim_ = eng::easeToward(shotAim_, shot.aim, kAimRate * gentle, dt);
  // The swing never turns away from the tower: the aim closes in on the
  // window's middle and then keeps it well inside the picture, so there is
  // no moment of sky. When the run's view left the tower out of the
  // picture altogether, the shot cuts to it rather than pan through sky.
  const float halfHeight = 0.5f * lens->fieldOfView * eng::kDeg2Rad;
  const float halfWidth = std::atan(std::tan(halfHeight) * lens->aspect());
  const float inside = 0.7f * std::min(halfHeight, halfWidth);
  const eng::vec3 middle{window.column.x, 0.5f * (window.top + window.bottom), window.column.z};
  const float stray = strayOf(shotPosition_, shotAim_, middle);
  if (swingSlack_ >= kPi && stray > inside / 0.7f) swingSlack_ = inside;  // out of the picture: cut
  swingSlack_ = std::max(inside, std::min(swingSlack_, stray));
  swingSlack_ = std::max(inside, eng::easeToward(swingSlack_, 0.0f, kSwingRate, dt));
  shotAim_ = keepInView(shotPosition_, shotAim_, middle, swingSlack_);
  c->transform().setPosition(shotPosition_);
  if (glm::distance(shotAim_, shotPosition_) > 1e-3f) c->transform().setRotation(eng::lookRotation(shotAim_ - shotPosition_));
}
