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
#include "game/core/global.h"
#include "game/core/names.h"
#include "game/interface/ui.h"
#include "game/player/player.h"
#include "game/track/track_services.h"

namespace {

constexpr float kPi = 3.1415927f;

}  // namespace

void finishTower::start() {
  eng::Scene& s = scene();
  player = s.find("PlayerPivot");
  eng::Object* runner = player.get();
  playerScript = runner ? runner->getComponent<::player>() : nullptr;
  cameraSubPivot = s.find("CameraSubPivot");
  camera = s.find("Main Camera");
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
  tailYPos = 0.0f;
  setShown(player, false);
  setShown(girl, true);
  setShown(prince, true);
  hairScaleTarget = std::min(hairScale * 0.35f, 1.0f);
}

void finishTower::update() {
  const float dt = time().deltaTime;
  if (!isActive) {
    if (const ::player* p = playerScript.get()) hairScale = p->hairScale;
    scaleHair();
    return;
  }
  const eng::Input* input = scene().system<eng::Input>();
  if (input && input->touchCount() > 0) {
    holdBlock(dt);
  } else if (showFinishTutorCountdown >= 0.0f && global::gameStatus != status::win) {
    showFinishTutorCountdown -= dt;
    if (showFinishTutorCountdown <= 0.0f) {
      if (::ui* hud = _ui.get()) hud->showFinishTutor();
    }
  }
  moveCamera(dt);
}

// A frame with a finger on the screen: grow, lower, maybe win.
void finishTower::holdBlock(float dt) {
  if (::ui* hud = _ui.get()) hud->hideFinishTutor();
  if (finishTimer > 7.0f) hairScale = eng::easeToward(hairScale, 11.0f, 3.0f, dt);
  if (finishTimer > 9.0f) {
    if (tailYPos < kPi) tailYPos += dt * 1.4f;
    hairY = startHairY - 11.0f * hairScaleTarget * (std::sin(tailYPos - kPi / 2.0f) + 1.0f);
    if (eng::Object* h = hairParent.get()) {
      const eng::vec3 p = h->transform().position();
      h->transform().setPosition({p.x, hairY, p.z});
    }
  }
  if (tailYPos >= kPi && global::gameStatus != status::win) {
    if (::player* p = playerScript.get()) p->finish();
  }
  scaleHair();
  showFinishTutorCountdown = showFinishTutorTimer;
  finishTimer += dt * 10.0f;
}

void finishTower::moveCamera(float dt) {
  if (eng::Object* sub = cameraSubPivot.get()) {
    eng::Transform& t = sub->transform();
    const eng::vec3 end{22.0f, -0.16f, -10.0f * std::sin(finishHorizontalShift) - 1.45f};
    t.setLocalPosition(eng::easeToward(t.localPosition(), end, 0.4f, dt));
  }
  if (eng::Object* c = camera.get()) {
    eng::Transform& t = c->transform();
    const eng::Object* target = camTarget.get();
    if (finishTimer > 7.0f && target) {
      const eng::vec3 p = t.position();
      t.setPosition(eng::easeToward(p, {p.x, target->transform().position().y + 3.0f, p.z}, 5.0f, dt));
    } else if (finishTimer <= 7.0f) {
      const eng::vec3 p = t.localPosition();
      t.setLocalPosition(eng::easeToward(p, {-7.5f, p.y, p.z}, 5.0f, dt));
    }
  }
  if (eng::Object* sub = cameraSubPivot.get()) {
    eng::Transform& t = sub->transform();
    t.setLocalRotation(eng::easeToward(t.localRotation(), eng::euler(0.0f, -144.4f, 0.0f), 5.0f, dt));
  }
  if (eng::Camera* c = cam.get()) c->fieldOfView = eng::easeToward(c->fieldOfView, 100.0f, 5.0f, dt);
}
