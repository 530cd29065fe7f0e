/*
 * Keeps a pickup painted to match the player's hair and switches it off when taken. An update
 * passes each colour change to setColor, while OnCollect hides the model and leaves the effect to
 * play.
 */
#include "game/track/plus.h"

#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/player/player.h"
#include "game/sound/soundBoard.h"
#include "game/track/track_services.h"
#include "game/core/names.h"

void plus::start() {
  player = componentOn<::player>(scene(), objectName::PlayerPivot);
  psRenderer = collectFX.get();
  sleepWhenFar();  // waking, its first update catches up with the hair
}

void plus::update() {
  const ::player* p = player.get();
  // prevColor begins empty, so an empty hairColor on the first frame paints nothing; a change to
  // "pink" paints once and later frames return here.
  if (!p || p->hairColor == prevColor) return;
  prevColor = p->hairColor;
  setColor(prevColor);
}

void plus::setColor(std::string_view color) {
  // Blonde is the starting choice, so a name no branch matches, such as "red", ends up blonde.
  const eng::Material* side = &blondeSide;
  const eng::ParticleMaterial* fx = &blondeFX;
  if (color.empty() || color == colour::blue) {
    side = &blueSide;
    fx = &blueFX;
  } else if (color == colour::pink) {
    side = &pinkSide;
    fx = &pinkFX;
  } else if (color == colour::green) {
    side = &greenSide;
    fx = &greenFX;
  }
  if (eng::MeshRenderer* r = mesh.get()) r->setMaterial(*side);
  if (eng::ParticleSystem* ps = psRenderer.get()) ps->setMaterial(*fx);
}

void plus::OnCollect() {
  if (eng::Collider* c = collectCollider.get()) c->setEnabled(false);
  if (eng::MeshRenderer* r = mesh.get()) r->setEnabled(false);
  if (eng::ParticleSystem* ps = collectFX.get()) ps->play();
  playSound(scene(), Sound::Plus);
}
