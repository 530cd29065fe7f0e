/*
 * Builds the two rivals as object trees and hands them to the runner and to the race. buildRival
 * makes the root with its bot and body, then the nested pivots, the model, the trigger relay, and
 * last the materials and effects, filling the bot's references on the way. wireMaterials has to
 * run before buildEffects, which reads the bot's default hair effect material for its particles.
 * buildRivals does this once for each side, then links both bots to the player and to a RaceEntry.
 */
#include "game/content/rivals/rival_rig.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "game/bots/bot.h"
#include "game/content/looks/wear_look.h"
#include "game/content/models/character_model.h"
#include "game/content/models/model_instance.h"
#include "game/content/rig_parts.h"
#include "game/content/models/palette.h"
#include "game/content/models/runner_poser.h"
#include "game/content/rivals/race_entry.h"
#include "game/core/names.h"
#include "game/core/runnerTrigger.h"
#include "game/hair/SwingBone.h"
#include "game/player/player.h"

using eng::vec3;
using eng::vec4;

namespace rivals {

namespace {

using rig::addEffect;
using rig::fxMaterial;
using rig::node;

void wireMaterials(bot& b, const models::CharacterLook& look) {
  namespace pal = models::palette;
  // Only the default pair depends on the look; the four named colours are the same for both
  // rivals.
  b.hairDefault = pal::lit(look.hair);
  b.hairBlue = pal::lit(pal::kHairBlue);
  b.hairPink = pal::lit(pal::kHairPink);
  b.hairGreen = pal::lit(pal::kHairGreen);
  b.hairBlonde = pal::lit(pal::kHairBlonde);
  b.hairFXDefault = fxMaterial(look.hair);
  b.hairFXBlue = fxMaterial(pal::kHairBlue);
  b.hairFXPink = fxMaterial(pal::kHairPink);
  b.hairFXGreen = fxMaterial(pal::kHairGreen);
  b.hairFXBlonde = fxMaterial(pal::kHairBlonde);
}

// The rival's effects are lighter than the runner's: she is the one watched.
void buildEffects(eng::Scene& scene, eng::Object& frame, eng::Object& body, bot& b) {
  eng::Object& whirl = node(scene, "WhirlFx", frame, {0, -0.3f, 0}, {-90, 0, 0});  // the cone opens upward
  // At 40 particles a second living at most 0.6 s, about 24 are alive at once, well under the cap
  // of 120.
  addEffect(whirl, {.duration = 1, .looping = true, .rateOverTime = 40, .startLifetime = {0.4f, 0.6f},
                    .startSpeed = {2.0f, 3.5f}, .startSize = {0.1f, 0.18f}, .startColor = vec4(1, 1, 1, 0.7f),
                    .colorOverLifetime = true, .shape = eng::EmitShape::Cone, .shapeRadius = 0.45f,
                    .coneAngle = 35, .space = eng::SimulationSpace::World, .maxParticles = 120,
                    .material = fxMaterial(models::palette::kWhite)});
  b.whirlFx = &whirl;

  eng::Object& cut = node(scene, "HairFx", body, {0, 0.9f, 0});
  // The cap of 48 leaves room for three overlapping bursts of 16. The bot keeps this effect as its
  // particle system, but the whirl and the trail as objects.
  b.hairFx = &addEffect(cut, {.duration = 0.5f, .looping = false, .rateOverTime = 0, .burstCount = 16,
                              .startLifetime = {0.5f, 0.8f}, .startSpeed = {1.5f, 3.0f}, .startSize = {0.06f, 0.1f},
                              .gravityModifier = 1.0f, .shape = eng::EmitShape::Sphere, .shapeRadius = 0.25f,
                              .space = eng::SimulationSpace::World, .maxParticles = 48, .material = b.hairFXDefault});

  eng::Object& trail = node(scene, "HairFxLong", body, {0, 0.7f, 0});
  addEffect(trail, {.duration = 1, .looping = true, .rateOverTime = 20, .startLifetime = {0.5f, 0.8f},
                    .startSpeed = {0.4f, 1.0f}, .startSize = {0.05f, 0.09f}, .gravityModifier = 0.4f,
                    .shape = eng::EmitShape::Sphere, .shapeRadius = 0.3f, .space = eng::SimulationSpace::World,
                    .maxParticles = 80, .material = b.hairFXDefault});
  b.hairFxLong = &trail;
}

}  // namespace

bot& buildRival(eng::Scene& scene, int index) {
  const std::string name = "Rival" + std::to_string(index + 1);
  // A race shows variety: each rival in a look of her own, drawn from the
  // scene's numbers so a seeded run dresses her the same way every time.
  const wardrobe::Look worn = wardrobe::randomLook(scene.random());
  const models::CharacterLook look = models::girlLook(worn, models::palette::kHairBrown);

  eng::Object& root = scene.create(name);
  // Rival 1 on the runner's left, rival 2 on her right.
  root.transform().setPosition({0, 0, index == 0 ? kSideOffset : -kSideOffset});
  auto& b = root.addComponent<bot>();
  rig::addBody(root);

  // The yaws add up down the chain: 90 at the road, 180 at the Y pivot, and back to 90 at the
  // frame. So at rest the body's x axis lies along the road's x.
  eng::Object& road = node(scene, "RivalRoad", root, {0, 0, 0}, {0, 90, 0});
  eng::Object& strafePivot = node(scene, "RivalStrafePivot", road);
  eng::Object& yPivot = node(scene, "RivalYPivot", strafePivot, {0, 0, 0}, {0, 90, 0});
  eng::Object& frame = node(scene, "RivalFrame", yPivot, {0, 0, 0}, {0, -90, 0});
  eng::Object& body = node(scene, "RivalBody", frame);
  b.playerStrafePivot = &strafePivot;
  b.playerYPivot = &yPivot;
  b.playerObj = &body;
  b.playerAnimator = &body.addComponent<eng::Animator>();

  eng::Object& character = models::addModel(body, models::characterModel(look, "Rival"));
  character.addComponent<models::RunnerPoser>();
  wearLook(root, worn);  // remembered, for whoever dresses her again
  b.hairLeft = models::findPart(character, "HairLeft");
  b.hairRight = models::findPart(character, "HairRight");
  for (eng::MeshRenderer* r : models::hairRenderers(character)) b.hairElements.emplace_back(r);

  // A second capsule of the same size as the solid one on the root, hung under the body so that it
  // goes where the body strafes. parentObject leads from the trigger back to this bot.
  eng::Object& relay = node(scene, "RivalTrigger", body);
  relay.setTag(tag::Bot);
  relay.addComponent<eng::Collider>(rig::bodyCapsule(true));
  relay.addComponent<botTrigger>().parentObject = &b;

  wireMaterials(b, look);
  buildEffects(scene, frame, body, b);

  // Swing bones on the strands below each hair piece, so the bot alone
  // turns and sizes the piece while the strands trail it.
  for (const char* strand : {"HairLeft1", "HairRight1"}) {
    // Only the first strand on each side gets the component; a model without that part is left as
    // it is.
    if (eng::Object* top = models::findPart(character, strand)) top->addComponent<SwingBone>();
  }
  return b;
}

}  // namespace rivals

std::array<bot*, 2> buildRivals(eng::Scene& scene, eng::Object& runner, bool race) {
  // A braced list is evaluated left to right, so Rival1 draws her look from the scene's random
  // numbers before Rival2. Swapping the order would change both looks in a seeded run.
  std::array<bot*, 2> out{&rivals::buildRival(scene, 0), &rivals::buildRival(scene, 1)};
  // Without a player on the runner only this link is left out; the race entry still receives both
  // bots.
  if (player* p = runner.getComponent<player>()) {
    p->bot1 = out[0];
    p->bot2 = out[1];
  }
  auto& entry = scene.create("Race").addComponent<rivals::RaceEntry>();
  // RaceEntry::start() reads both fields, so they must be filled before it runs.
  entry.race = race;
  entry.rivals = {out[0], out[1]};
  return out;
}
