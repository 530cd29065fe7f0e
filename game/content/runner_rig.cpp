#include "game/content/runner_rig.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "game/content/models/palette.h"
#include "game/hair/SwingBone.h"
#include "game/player/accessories.h"
#include "game/player/player.h"
#include "game/player/playerTrigger.h"

using eng::vec3;
using eng::vec4;

namespace {

constexpr float kBodyRadius = 0.28f;
constexpr float kBodyHeight = 1.3f;
constexpr float kHeadHeight = 1.08f;
constexpr int kBraidBones = 4;
constexpr float kBoneLength = 0.14f;

eng::Object& node(eng::Scene& scene, const char* name, eng::Object& parent, vec3 position = vec3(0.0f),
                  vec3 eulerDegrees = vec3(0.0f)) {
  eng::Object& o = scene.create(name, &parent.transform());
  o.transform().setLocalPose(position, eng::euler(eulerDegrees));
  return o;
}

eng::ParticleMaterial fxMaterial(vec4 tint) { return {.id = 0, .tint = tint}; }

eng::ParticleSystem& addEffect(eng::Object& o, eng::ParticleSettings settings) {
  settings.playOnAwake = false;
  return o.addComponent<eng::ParticleSystem>(settings);
}

// A braid: a hair piece with a chain of bones hanging down, tagged as hair
// elements; the chain's top carries the SwingBone that equips the rest.
eng::Object& buildHairPiece(eng::Scene& scene, const char* name, eng::Object& head, float side) {
  eng::Object& piece = node(scene, name, head, {-0.06f, 0.04f, 0.13f * side});
  eng::Object* bone = &node(scene, "Braid", piece);
  bone->setTag("HairElement");
  for (int i = 1; i <= kBraidBones; ++i) {
    const std::string boneName = "Bone" + std::to_string(i);
    bone = &node(scene, boneName.c_str(), *bone, {0, -kBoneLength, 0});
    bone->setTag("HairElement");
  }
  return piece;
}

// Hair ties along a braid: the top one always, lower ones once the hair is long.
void addHairTies(eng::Scene& scene, eng::Object& piece) {
  const char* tags[] = {"Accessories1", "Accessories2", "Accessories3"};
  for (int i = 0; i < 3; ++i) {
    eng::Object& tie = node(scene, "HairTie", piece, {0, -kBoneLength * static_cast<float>(i + 1), 0});
    tie.setTag(tags[i]);
  }
}

void buildAccessorySwitcher(eng::Scene& scene, eng::Object& head) {
  eng::Object& switcher = node(scene, "AccessorySwitcher", head, {0, 0.16f, 0});
  auto& acc = switcher.addComponent<accessories>();
  for (const char* item : {"Crown", "Bow", "Flower", "Glasses"}) {
    eng::Object& o = node(scene, item, switcher);
    o.setActive(false);
    acc.items.push_back(&o);
  }
}

void wireMaterials(player& p) {
  namespace pal = models::palette;
  p.hairBlue = pal::lit(pal::kHairBlue);
  p.hairPink = pal::lit(pal::kHairPink);
  p.hairGreen = pal::lit(pal::kHairGreen);
  p.hairBlonde = pal::lit(pal::kHairBlonde);
  p.hairFXBlue = fxMaterial(pal::kHairBlue);
  p.hairFXPink = fxMaterial(pal::kHairPink);
  p.hairFXGreen = fxMaterial(pal::kHairGreen);
  p.hairFXBlonde = fxMaterial(pal::kHairBlonde);
}

void buildEffects(eng::Scene& scene, eng::Object& root, eng::Object& model, player& p) {
  namespace pal = models::palette;
  eng::Object& whirl = node(scene, "WhirlFx", root, {0, 0, 0}, {-90, 0, 0});  // the cone opens upward
  addEffect(whirl, {.duration = 1, .looping = true, .rateOverTime = 70, .startLifetime = {0.4f, 0.7f},
                    .startSpeed = {2.5f, 4.0f}, .startSize = {0.12f, 0.22f}, .startColor = vec4(1, 1, 1, 0.8f),
                    .colorOverLifetime = true, .shape = eng::EmitShape::Cone, .shapeRadius = 0.5f,
                    .coneAngle = 35, .space = eng::SimulationSpace::World, .maxParticles = 200,
                    .material = fxMaterial(pal::kWhite)});
  p.whirlFx = &whirl;

  eng::Object& cut = node(scene, "HairFx", model, {0, 0.9f, 0});
  addEffect(cut, {.duration = 0.5f, .looping = false, .rateOverTime = 0, .burstCount = 24,
                  .startLifetime = {0.5f, 0.9f}, .startSpeed = {1.5f, 3.5f}, .startSize = {0.06f, 0.12f},
                  .gravityModifier = 1.0f, .shape = eng::EmitShape::Sphere, .shapeRadius = 0.25f,
                  .space = eng::SimulationSpace::World, .maxParticles = 64, .material = p.hairFXBlue});
  p.hairFx = &cut;

  eng::Object& trail = node(scene, "HairFxLong", model, {0, 0.7f, 0});
  addEffect(trail, {.duration = 1, .looping = true, .rateOverTime = 35, .startLifetime = {0.5f, 0.8f},
                    .startSpeed = {0.4f, 1.2f}, .startSize = {0.05f, 0.1f}, .gravityModifier = 0.4f,
                    .shape = eng::EmitShape::Sphere, .shapeRadius = 0.3f, .space = eng::SimulationSpace::World,
                    .maxParticles = 128, .material = p.hairFXBlue});
  p.hairFxLong = &trail;

  eng::Object& paint = node(scene, "PaintFx", root, {0, 0.8f, 0});
  p.paintFX = &addEffect(paint, {.duration = 0.5f, .looping = false, .rateOverTime = 0, .burstCount = 30,
                                 .startLifetime = {0.4f, 0.7f}, .startSpeed = {2.0f, 3.5f},
                                 .startSize = {0.08f, 0.16f}, .startColor = vec4(1, 0.95f, 0.6f, 1),
                                 .colorOverLifetime = true, .shape = eng::EmitShape::Sphere, .shapeRadius = 0.4f,
                                 .maxParticles = 64, .material = fxMaterial(pal::kGold)});
}

}  // namespace

eng::Object& buildRunner(eng::Scene& scene) {
  eng::Object& root = scene.create("PlayerPivot");
  auto& p = root.addComponent<player>();
  root.addComponent<eng::Rigidbody>(eng::RigidbodyDesc{.mass = 1, .freezeRotation = true});
  root.addComponent<eng::Collider>(eng::ColliderDesc{.shape = eng::ColliderShape::Capsule,
                                                     .center = {0, kBodyHeight * 0.5f, 0},
                                                     .radius = kBodyRadius,
                                                     .height = kBodyHeight});

  eng::Object& road = node(scene, "PlayerRoad", root, {0, 0, 0}, {0, 90, 0});
  eng::Object& strafePivot = node(scene, "PlayerStrafePivot", road);
  eng::Object& yPivot = node(scene, "PlayerYPivot", strafePivot, {0, 0, 0}, {0, 90, 0});
  eng::Object& model = node(scene, "Player", yPivot);
  p.playerStrafePivot = &strafePivot;
  p.playerYPivot = &yPivot;
  p.playerObj = &model;
  p.playerAnimator = &model.addComponent<eng::Animator>();
  node(scene, "Body", model, {0, 0, 0}, {0, -90, 0});

  eng::Object& head = node(scene, "Head", model, {0, kHeadHeight, 0}, {0, 180, 0});
  eng::Object& left = buildHairPiece(scene, "HairLeft", head, 1.0f);
  eng::Object& right = buildHairPiece(scene, "HairRight", head, -1.0f);
  p.hairLeft = &left;
  p.hairRight = &right;
  node(scene, "Headband", head, {0, 0.1f, 0}).setTag("Accessories");
  addHairTies(scene, left);
  addHairTies(scene, right);
  buildAccessorySwitcher(scene, head);

  eng::Object& relay = node(scene, "PlayerTrigger", strafePivot);
  relay.setTag("Player");
  relay.addComponent<eng::Collider>(eng::ColliderDesc{.shape = eng::ColliderShape::Capsule,
                                                      .center = {0, kBodyHeight * 0.5f, 0},
                                                      .radius = kBodyRadius,
                                                      .height = kBodyHeight,
                                                      .isTrigger = true});
  relay.addComponent<playerTrigger>().parentObject = &p;

  wireMaterials(p);
  buildEffects(scene, root, model, p);

  // Swing bones last: after the runner in the after-frame order, so the
  // hair trails the pose of this frame.
  for (eng::Object* piece : {&left, &right}) {
    if (eng::Object* braid = piece->find("Braid")) braid->addComponent<SwingBone>();
  }
  return root;
}
