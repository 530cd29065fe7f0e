/*
 * Steers the camera rig after the runner and puts a run back to its beginning. start() looks up
 * the components and stores the rig's local poses; lateUpdate() then eases the pivot and sub-pivot
 * by a share of the remaining gap each frame, with targets chosen by the global game status.
 * restart() relies on the poses start() stored, and undoes what a finished run leaves behind in
 * camSpeedScale and cameraHeld. addBot() fills the registry that restart() walks.
 */
#include "game/flow/game.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/services/ads.h"
#include "game/bots/bot.h"
#include "game/core/global.h"
#include "game/core/levelManager.h"
#include "game/core/names.h"
#include "game/core/object_refs.h"
#include "game/interface/ui.h"
#include "game/player/player.h"

using eng::euler;
using eng::vec3;

namespace {

// The factor is the share of the remaining gap closed by this call: at a frame time of 0.02 s and
// a camSpeedScale of 4 it is 0.08, so the pivot trails a moving target.
void easePosition(eng::Transform& t, vec3 target, float factor) {
  t.setPosition(eng::lerpClamped(t.position(), target, factor));
}

// The run's lens: 80 degrees high on a 9:16 portrait screen. Taller
// screens widen it to keep that screen's width of view, so the track ahead
// stays in the picture; wider ones narrow it to at most 100 degrees across,
// so the picture does not stretch at the sides.
float runFieldOfView(float aspect) {
  constexpr float kPortrait = 9.0f / 16.0f;
  const float halfHeight = std::tan(40.0f * eng::kDeg2Rad);
  float slope = halfHeight;
  // Half the width of view is slope times aspect, so dividing by aspect keeps it constant: at
  // aspect 0.5 the slope goes from 0.839 to 0.944, a lens of about 87 degrees high.
  if (aspect < kPortrait) slope = halfHeight * kPortrait / aspect;
  // This cap takes over above an aspect of about 1.42; at 16:9 it gives a slope of 0.67, about 68
  // degrees high.
  slope = std::min(slope, std::tan(50.0f * eng::kDeg2Rad) / aspect);
  return 2.0f * std::atan(slope) * eng::kRad2Deg;
}

void easeLocalPose(eng::Transform& t, eng::quat rotation, vec3 position, float factor) {
  // The clamp stops a frame longer than one second from turning past the target.
  t.setLocalRotation(eng::nlerp(t.localRotation(), rotation, eng::clamp01(factor)));
  t.setLocalPosition(eng::lerpClamped(t.localPosition(), position, factor));
}

}  // namespace

void game::start() {
  cam = componentOn<eng::Camera>(scene(), objectName::MainCamera);
  lvl = componentOn<levelManager>(scene(), objectName::LevelManager);
  ui = componentOn<::ui>(scene(), objectName::Canvas);
  eng::Object* runner = player.get();
  playerScript = runner ? runner->getComponent<::player>() : nullptr;
  if (::ui* hud = ui.get()) {
    hud->setLevelNum(global::loopLevel());
    hud->setCoins(global::coins());
    hud->setProgress(0.0f);
  }
  // These are local poses, while lateUpdate() moves the pivot by world position; restart() writes
  // them back as local poses too.
  if (eng::Transform* t = tf(camera)) {
    startCameraPos = t->localPosition();
    startCameraAngle = t->localRotation();
  }
  if (eng::Transform* t = tf(cameraPivot)) {
    startCameraPivotPos = t->localPosition();
    startCameraPivotAngle = t->localRotation();
  }
  if (eng::Transform* t = tf(cameraSubPivot)) {
    startCameraSubPivotPos = t->localPosition();
    startCameraSubPivotAngle = t->localRotation();
  }
  camSpeedScale = 4.0f;
  if (auto* ads = scene().system<eng::Ads>()) ads->showBanner();
}

void game::lateUpdate() {
  eng::Object* runner = player.get();
  ::player* p = playerScript.get();
  eng::Transform* pivot = tf(cameraPivot);
  eng::Transform* sub = tf(cameraSubPivot);
  if (!runner || !p || !pivot || !sub || cameraHeld) return;
  const float dt = time().deltaTime;
  const vec3 x = runner->transform().position();
  const float y = p->yPos;
  const float h = p->hairScale;

  if (global::gameStatus() == status::play) {
    if (eng::Camera* c = cam.get()) c->fieldOfView = runFieldOfView(c->aspect());
    // The hair terms lift and tilt the view for long hair; their sideways
    // part is kept small, so she stays in the middle at every length.
    easePosition(*pivot, {x.x - 0.5f * y, x.y + 0.75f * y + 0.25f * h, x.z - 0.25f * y}, dt * camSpeedScale);
    easeLocalPose(*sub, euler(-1.5f * h, -20.0f, -1.5f * h), {-0.15f * h, 0.22f * h, 0.0f}, dt);
  } else if (global::gameStatus() == status::towerprepare || global::gameStatus() == status::win) {
    // The speed itself eases from 4 toward 2, so the camera slows without a jerk: at 0.02 s a
    // frame the first step gives 3.8. It stays lowered until restart() sets it back.
    camSpeedScale = eng::lerpClamped(camSpeedScale, 2.0f, dt * 5.0f);
    easePosition(*pivot, {x.x - 0.5f * y, x.y + 0.75f * y, x.z - 0.25f * y}, dt * camSpeedScale);
    easeLocalPose(*sub, euler(0.0f, -20.0f - 2.5f * h, 0.0f), {0.0f, 0.0f, -0.22f * h}, dt);
  }
}

void game::restart() {
  // Slots run from 1 to botsAmount inclusive; a link that no longer resolves, or has no bot on it,
  // is skipped.
  for (int j = 1; j <= global::botsAmount(); ++j) {
    eng::Object* link = global::botsLink()[static_cast<std::size_t>(j)].get();
    if (bot* rival = link ? link->getComponent<bot>() : nullptr) rival->restart();
  }
  if (levelManager* manager = lvl.get()) manager->levelRestart();
  if (::player* p = playerScript.get()) p->restart();
  camSpeedScale = 4.0f;
  cameraHeld = false;
  global::SaveCoins();
  ::ui* hud = ui.get();
  if (hud) {
    hud->setCoins(global::coins());
    hud->setProgress(0.0f);
    hud->invoke("showPlaceNum", 0.3f);
  }
  // The rig jumps to its rest pose here instead of easing, so the new run doesn't open with the
  // camera sweeping back from the finish.
  if (eng::Transform* t = tf(camera)) t->setLocalPose(startCameraPos, startCameraAngle);
  if (eng::Transform* t = tf(cameraPivot)) t->setLocalPose(startCameraPivotPos, startCameraPivotAngle);
  if (eng::Transform* t = tf(cameraSubPivot)) t->setLocalPose(startCameraSubPivotPos, startCameraSubPivotAngle);
  // lateUpdate() sets the lens only in the play status, so it is set here for the time before the
  // run starts.
  if (eng::Camera* c = cam.get()) c->fieldOfView = runFieldOfView(c->aspect());
}

int game::addBot(eng::Object& botLink) {
  // Slot 0 is never used, so the registry holds 19 rivals; one more would
  // write past its end.
  if (global::botsAmount() >= static_cast<int>(global::botsLink().size()) - 1) return global::botsAmount();
  // The count goes up first because the new count is also the slot index: the first rival lands in
  // slot 1 and gets 1 back.
  global::botsAmount() += 1;
  global::botsLink()[static_cast<std::size_t>(global::botsAmount())] = &botLink;
  return global::botsAmount();
}
