// Coins, the hair pickup and the ring.
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/content/models/model_instance.h"
#include "game/content/models/palette.h"
#include "game/content/models/pickup_models.h"
#include "game/content/pieces/piece_effects.h"
#include "game/content/pieces/piece_parts.h"
#include "game/content/pieces/pieces.h"
#include "game/core/names.h"
#include "game/track/coin.h"
#include "game/track/plus.h"
#include "game/track/ring.h"
#include "game/track/rotateMe.h"

using eng::vec3;
namespace pal = models::palette;

namespace {

// Trigger and burst share one height, taken from the model's "Visual" part, so both sit on the
// coin as drawn. A super coin gets a radius of 0.6 and 36 particles, a plain one 0.45 and 18.
eng::Object& buildCoin(eng::Scene& scene, eng::Transform& level, const PieceData& p) {
  const bool super = p.flag("superCoin");
  eng::Object& o = createPieceObject(scene, level, p);
  eng::Object* visual = models::findPart(models::addModel(o, models::coinModel(super)), "Visual");
  // The part's local y serves as a height in piece space, which holds only while the objects
  // between part and piece add no offset. Without the part, 0.75 stands in.
  const float height = visual ? visual->transform().localPosition().y : 0.75f;
  o.addComponent<eng::Collider>(eng::ColliderDesc{.shape = eng::ColliderShape::Sphere,
                                                  .center = {0, height, 0},
                                                  .radius = super ? 0.6f : 0.45f,
                                                  .isTrigger = true});
  eng::ParticleSystem& fx = pieces::addBurst(o, "CoinFx", {0, height, 0},
                                             {.count = super ? 36 : 18, .color = pal::kGold, .speed = 3.5f});
  // This component takes the burst's whole object, where plus and ring take the particle system.
  // Its visual is null when the model has no such part.
  auto& c = o.addComponent<coin>();
  c.visual = visual;
  c.coinFx = &fx.object();
  c.superCoin = super;
  return o;
}

eng::ParticleMaterial puff(eng::vec4 color) { return {.id = 1, .tint = color}; }

eng::Object& buildPlus(eng::Scene& scene, eng::Transform& level, const PieceData& p) {
  eng::Object& o = createPieceObject(scene, level, p);
  o.setTag(tag::Plus);
  eng::Object* look = models::findPart(models::addModel(o, models::plusModel()), "Mesh");
  const float height = look ? look->transform().localPosition().y : 0.7f;
  auto& trigger = o.addComponent<eng::Collider>(eng::ColliderDesc{
      .shape = eng::ColliderShape::Sphere, .center = {0, height, 0}, .radius = p.number("radius"), .isTrigger = true});
  auto& pickup = o.addComponent<plus>();
  pickup.collectCollider = &trigger;
  // A model without "Mesh" still gives a pickup with its trigger and burst, but the renderer stays
  // unset and nothing turns.
  if (look) {
    pickup.mesh = look->getComponent<eng::MeshRenderer>();
    // A slow turn while the run is on, so the sign catches the eye.
    auto& turn = look->addComponent<rotateMe>();
    turn.axis = rotateMe::axisType::Y;
    turn.speed = 12.0f;
  }
  // The burst is built white, BurstLook's default; the hair colours are held apart, in the FX
  // materials below.
  pickup.collectFX = &pieces::addBurst(o, "CollectFx", {0, height, 0}, {.count = 20, .speed = 2.5f, .size = 0.16f});
  // Sides and FX use the same four palette colours, so adding or changing a hair colour has to be
  // done in both groups.
  pickup.blueSide = pal::glow(pal::kHairBlue, 0.2f);
  pickup.pinkSide = pal::glow(pal::kHairPink, 0.2f);
  pickup.greenSide = pal::glow(pal::kHairGreen, 0.2f);
  pickup.blondeSide = pal::glow(pal::kHairBlonde, 0.2f);
  pickup.blueFX = puff(pal::kHairBlue);
  pickup.pinkFX = puff(pal::kHairPink);
  pickup.greenFX = puff(pal::kHairGreen);
  pickup.blondeFX = puff(pal::kHairBlonde);
  return o;
}

eng::Object& buildRing(eng::Scene& scene, eng::Transform& level, const PieceData& p) {
  eng::Object& o = createPieceObject(scene, level, p);
  eng::Object* look = models::findPart(models::addModel(o, models::ringModel()), "Ring");
  // At the fallback height of 1, the trigger below spans y 0.25 to 1.75 and z -0.75 to 0.75, and
  // is only 0.3 deep along the track.
  const float height = look ? look->transform().localPosition().y : 1.0f;
  // A thin slab filling the ring's opening: she bursts it as she runs through.
  pieces::addBox(o, {0, height, 0}, {0.3f, 1.5f, 1.5f}, true);
  auto& r = o.addComponent<ring>();
  // Particles start within 0.8 of the centre, just past the slab's half size of 0.75, so the burst
  // fills the opening instead of coming from one point.
  r.fx = &pieces::addBurst(o, "RingFx", {0, height, 0},
                           {.count = 40, .color = {1.0f, 0.6f, 0.8f, 1}, .speed = 4.0f, .size = 0.18f,
                            .lifetime = 1.0f, .gravity = 0.3f, .radius = 0.8f});
  return o;
}

}  // namespace

// The builders read their fields by the strings declared here ("superCoin", "radius"), so a rename
// has to be made in both places.
void registerPickupPieceKinds(PieceRegistry& registry) {
  registry.add({.name = "Coin",
                .doc = "a spinning coin: 10 coins when she touches it (100 for a super coin)",
                .fields = {{.name = "superCoin", .type = FieldType::Bool, .defaultValue = false,
                            .doc = "a bigger coin worth 100 that flies higher when taken"}},
                .build = buildCoin});
  registry.add({.name = "Plus",
                .doc = "hair pickup in her hair colour: +0.2 hair and a coin, used up on touch",
                .fields = {pieces::sizeField("radius", 0.35, "radius of the pickup's sphere")},
                .build = buildPlus});
  registry.add({.name = "Ring", .doc = "a golden ring that bursts when she runs through it", .fields = {}, .build = buildRing});
}
