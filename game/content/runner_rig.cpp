#include "game/content/runner_rig.h"

#include <string>
#include <string_view>

#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "game/content/colour_symbol.h"
#include "game/content/looks/wear_look.h"
#include "game/content/models/character_model.h"
#include "game/content/models/model_instance.h"
#include "game/content/rig_parts.h"
#include "game/content/models/palette.h"
#include "game/content/models/runner_poser.h"
#include "game/core/names.h"
#include "game/core/runnerTrigger.h"
#include "game/hair/SwingBone.h"
#include "game/player/accessories.h"
#include "game/player/player.h"

using eng::vec3;
using eng::vec4;

namespace {

using rig::addEffect;
using rig::fxMaterial;
using rig::node;

// A one-part model: an accessory's look, built from a shared primitive.
eng::Object& addTrinket(eng::Object& parent, const char* name, const char* meshKey, eng::MeshData (*build)(),
                        vec4 colour, const models::Pose& pose) {
  models::Model m(name);
  m.addPart("Look", -1, models::sharedMesh(meshKey, build), models::palette::lit(colour), pose);
  return models::addModel(parent, m);
}

eng::MeshData crownMesh() { return eng::coneMesh(0.12f, 0.14f, 6); }
eng::MeshData bowMesh() { return eng::roundedBoxMesh({0.26f, 0.1f, 0.06f}, 0.04f, 3); }
eng::MeshData flowerMesh() { return eng::sphereMesh(0.07f, 12, 8); }
eng::MeshData lensMesh() { return eng::torusMesh(0.055f, 0.012f, 18, 6); }

// What the runner's hair style puts on her that follows her hair's length
// (the hair style gives each its look, or none): a band over her hair that
// grows a little with it, and ties down each pigtail on its strand segments,
// kept at one size, the top one always, the lower ones once the hair is
// long enough to show them.
void addHairWear(eng::Scene& scene, eng::Object& cap, eng::Object& left, eng::Object& right) {
  node(scene, "Headband", cap).setTag(tag::Accessories);  // grows a little with her hair
  const std::string_view tags[] = {tag::Accessories1, tag::Accessories2, tag::Accessories3};
  const int segments[] = {1, 4, 7};
  for (eng::Object* piece : {&left, &right}) {
    for (int i = 0; i < 3; ++i) {
      const std::string segment = piece->name() + std::to_string(segments[i]);
      if (eng::Object* at = models::findPart(*piece, segment)) node(scene, "HairTie", *at).setTag(tags[i]);
    }
  }
}

void buildAccessorySwitcher(eng::Scene& scene, eng::Object& cap) {
  namespace pal = models::palette;
  eng::Object& switcher = node(scene, "AccessorySwitcher", cap);
  auto& acc = switcher.addComponent<accessories>();
  // The order of these pushes sets each item's index: Crown 0, Bow 1, Flower 2, Glasses 3. Add new
  // items at the end to keep the existing indices.
  acc.items.push_back(&addTrinket(switcher, "Crown", "runner/crown", crownMesh, pal::kGold, models::at({0, 0.27f, 0})));
  acc.items.push_back(&addTrinket(switcher, "Bow", "runner/bow", bowMesh, pal::kDanger, models::at({0, 0.2f, -0.17f})));
  acc.items.push_back(&addTrinket(switcher, "Flower", "runner/flower", flowerMesh, pal::kOrange,
                                  models::at({0.17f, 0.15f, 0.06f})));
  eng::Object& glasses = addTrinket(switcher, "Glasses", "runner/lens", lensMesh, pal::kEyes,
                                    models::at({-0.07f, 0.02f, 0.23f}));
  models::Model lens("Lens");
  lens.addPart("Look", -1, models::sharedMesh("runner/lens", lensMesh), pal::lit(pal::kEyes), models::at({0.14f, 0, 0}));
  // Attached to the glasses object and not to the switcher, so hiding that one object hides both
  // lenses and they count as a single item.
  models::addModel(glasses, lens);  // the second lens
  acc.items.push_back(&glasses);
  // Each item starts hidden, so a new rig wears none of them until one is switched on.
  for (const auto& item : acc.items) item.get()->setActive(false);
}

// Unlike the rivals, the runner gets no default pair here; her hair effects start out blue.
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
  // At 70 particles a second, each living at most 0.7 s, about 49 are alive at once, under the cap
  // of 200.
  addEffect(whirl, {.duration = 1, .looping = true, .rateOverTime = 70, .startLifetime = {0.4f, 0.7f},
                    .startSpeed = {2.5f, 4.0f}, .startSize = {0.12f, 0.22f}, .startColor = vec4(1, 1, 1, 0.8f),
                    .colorOverLifetime = true, .shape = eng::EmitShape::Cone, .shapeRadius = 0.5f,
                    .coneAngle = 35, .space = eng::SimulationSpace::World, .maxParticles = 200,
                    .material = fxMaterial(pal::kWhite)});
  p.whirlFx = &whirl;

  eng::Object& cut = node(scene, "HairFx", model, {0, 0.9f, 0});
  // A burst of 24 with no steady rate. The cap of 64 holds two overlapping bursts in full (48) but
  // not a third (72).
  addEffect(cut, {.duration = 0.5f, .looping = false, .rateOverTime = 0, .burstCount = 24,
                  .startLifetime = {0.5f, 0.9f}, .startSpeed = {1.5f, 3.5f}, .startSize = {0.06f, 0.12f},
                  .gravityModifier = 1.0f, .shape = eng::EmitShape::Sphere, .shapeRadius = 0.25f,
                  .space = eng::SimulationSpace::World, .maxParticles = 64, .material = p.hairFXBlue});
  // The player keeps the object here, while the bot's field of the same name keeps the particle
  // system, so code using one does not fit the other.
  p.hairFx = &cut;

  eng::Object& trail = node(scene, "HairFxLong", model, {0, 0.7f, 0});
  // Lives on the model, so the point of emission moves with her, while the world-space particles
  // stay behind as a trail. About 35 * 0.8 = 28 are alive at once.
  addEffect(trail, {.duration = 1, .looping = true, .rateOverTime = 35, .startLifetime = {0.5f, 0.8f},
                    .startSpeed = {0.4f, 1.2f}, .startSize = {0.05f, 0.1f}, .gravityModifier = 0.4f,
                    .shape = eng::EmitShape::Sphere, .shapeRadius = 0.3f, .space = eng::SimulationSpace::World,
                    .maxParticles = 128, .material = p.hairFXBlue});
  p.hairFxLong = &trail;

  eng::Object& paint = node(scene, "PaintFx", root, {0, 0.8f, 0});
  // Leaves `.space` at its default, where the other effects here ask for World. This field holds
  // the particle system itself, not the object.
  p.paintFX = &addEffect(paint, {.duration = 0.5f, .looping = false, .rateOverTime = 0, .burstCount = 30,
                                 .startLifetime = {0.4f, 0.7f}, .startSpeed = {2.0f, 3.5f},
                                 .startSize = {0.08f, 0.16f}, .startColor = vec4(1, 0.95f, 0.6f, 1),
                                 .colorOverLifetime = true, .shape = eng::EmitShape::Sphere, .shapeRadius = 0.4f,
                                 .maxParticles = 64, .material = fxMaterial(pal::kGold)});
}

}  // namespace

eng::Object& buildRunner(eng::Scene& scene) {
  eng::Object& root = scene.create(std::string(objectName::PlayerPivot));
  auto& p = root.addComponent<player>();
  rig::addBody(root);

  eng::Object& road = node(scene, "PlayerRoad", root, {0, 0, 0}, {0, 90, 0});
  eng::Object& strafePivot = node(scene, "PlayerStrafePivot", road);
  eng::Object& yPivot = node(scene, "PlayerYPivot", strafePivot, {0, 0, 0}, {0, 90, 0});
  eng::Object& model = node(scene, "Player", yPivot);
  p.playerStrafePivot = &strafePivot;
  p.playerYPivot = &yPivot;
  p.playerObj = &model;
  p.playerAnimator = &model.addComponent<eng::Animator>();
  // The girl faces +z in her own space: a quarter turn makes her face the run.
  eng::Object& body = node(scene, "Body", model, {0, 0, 0}, {0, -90, 0});
  eng::Object& girl = models::addModel(body, models::runnerModel());
  girl.addComponent<models::RunnerPoser>();
  eng::Object& left = *models::findPart(girl, "HairLeft");
  eng::Object& right = *models::findPart(girl, "HairRight");
  p.hairLeft = &left;
  p.hairRight = &right;
  for (eng::MeshRenderer* r : models::hairRenderers(girl)) p.hairElements.push_back(r);
  eng::Object& cap = *models::findPart(girl, "HairCap");
  addHairWear(scene, cap, left, right);
  buildAccessorySwitcher(scene, cap);
  // Until the wardrobe says otherwise she wears the starting look.
  wearLook(root, wardrobe::startingLook());
  // Over her head, the symbol of her hair colour (both faces read: the pivot
  // turns round on the chair).
  addColourSymbol(strafePivot, {0, 2.2f, 0}, 0.45f, "", &p).transform().setLocalRotation(eng::euler(0, -90, 0));

  eng::Object& relay = node(scene, "PlayerTrigger", strafePivot);
  relay.setTag(tag::Player);
  relay.addComponent<eng::Collider>(rig::bodyCapsule(true));
  relay.addComponent<playerTrigger>().parentObject = &p;

  wireMaterials(p);
  buildEffects(scene, root, model, p);

  // Swing bones last: after the runner in the after-frame order, so the
  // hair trails the pose of this frame. The strand segments are the hair
  // elements whose poses the runner can record.
  for (eng::Object* piece : {&left, &right}) {
    for (int i = 1; i <= models::kHairSegments; ++i) {
      if (eng::Object* segment = models::findPart(*piece, piece->name() + std::to_string(i))) {
        segment->setTag(tag::HairElement);
      }
    }
    if (eng::Object* top = models::findPart(*piece, piece->name() + "1")) top->addComponent<SwingBone>();
  }
  return root;
}
