#include "game/autopilot/track_view.h"

#include <string>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "game/core/global.h"
#include "game/core/levelManager.h"
#include "game/core/names.h"
#include "game/player/player.h"

namespace pilot {
namespace {

struct TagKind {
  std::string_view tag;
  SeenKind kind;
  HairColour colour;
};

constexpr TagKind kTags[] = {
    {tag::Ground, SeenKind::Ground, HairColour::None},     {tag::Die, SeenKind::Die, HairColour::None},
    {tag::Fly, SeenKind::Fly, HairColour::None},           {tag::Inc, SeenKind::Grow, HairColour::None},
    {tag::Dec, SeenKind::Shrink, HairColour::None},        {tag::Plus, SeenKind::Plus, HairColour::None},
    {tag::Scissors, SeenKind::Cutter, HairColour::None},   {tag::AccessoriesBox, SeenKind::Box, HairColour::None},
    {tag::IncBlue, SeenKind::Gate, HairColour::Blue},      {tag::IncPink, SeenKind::Gate, HairColour::Pink},
    {tag::IncGreen, SeenKind::Gate, HairColour::Green},    {"PlatformBlue", SeenKind::Platform, HairColour::Blue},
    {"PlatformPink", SeenKind::Platform, HairColour::Pink}, {"PlatformGreen", SeenKind::Platform, HairColour::Green},
    {"PlatformBlonde", SeenKind::Platform, HairColour::Blonde},
};

// The piece a volume belongs to: its ancestor directly under the level root.
const eng::Object* pieceOf(const eng::Object& volume, const eng::Object& level) {
  const eng::Object* o = &volume;
  while (o->parentObject() && o->parentObject() != &level) o = o->parentObject();
  return o;
}

bool classify(const eng::Collider& c, const eng::Object& level, SeenPiece& out) {
  const eng::Object& o = c.object();
  const eng::Object& piece = *pieceOf(o, level);
  if (!c.isTrigger()) {
    // The blades of a pair of scissors swing out past its volume and push
    // her into it: keep clear of them too.
    if (piece.compareTag(tag::Scissors)) {
      out.kind = SeenKind::Cutter;
      return true;
    }
    return false;
  }
  for (const TagKind& t : kTags) {
    if (o.tag() == t.tag) {
      out.kind = t.kind;
      out.colour = t.colour;
      return true;
    }
  }
  // Untagged pickups are known by their look, which is their piece's kind.
  const std::string& kind = piece.name();
  if (kind == "Coin") {
    out.kind = c.bounds().size().x > 1.1f ? SeenKind::SuperCoin : SeenKind::Coin;
    return true;
  }
  if (kind == "Ring") {
    out.kind = SeenKind::Ring;
    return true;
  }
  return false;
}

RunnerActivity activityOf(const player& p) {
  const std::string& s = p.playerState.str();
  if (s == state::walk) return global::gameStatus() == status::play ? RunnerActivity::Running : RunnerActivity::Finishing;
  if (s == state::twist) return RunnerActivity::Flying;
  if (s == state::chairprepare || s == state::chair || s == state::chairride || s == state::chairdrop) {
    return RunnerActivity::Chair;
  }
  if (s == state::tower || s == state::finish) return RunnerActivity::Finishing;
  if (s == state::win || s == state::die) return RunnerActivity::Done;
  return RunnerActivity::Waiting;
}

void readRunner(eng::Scene& scene, RunnerView& out) {
  out = {};
  eng::Object* pivot = scene.find(objectName::PlayerPivot);
  player* p = pivot ? pivot->getComponent<player>() : nullptr;
  eng::Object* body = pivot ? pivot->find("PlayerRoad/PlayerStrafePivot/PlayerTrigger") : nullptr;
  const eng::Collider* volume = body ? body->getComponent<eng::Collider>() : nullptr;
  if (!p || !volume) return;
  const eng::Bounds b = volume->bounds();
  out.present = true;
  out.position = {b.center().x, b.min.y, b.center().z};
  out.halfWidth = b.size().z * 0.5f;
  out.halfLength = b.size().x * 0.5f;
  out.footingZ = pivot->transform().position().z;
  out.hair = p->hairScale;
  out.colour = colourNamed(p->hairColor);
  out.activity = activityOf(*p);
}

}  // namespace

HairColour colourNamed(std::string_view name) {
  if (name == colour::blue) return HairColour::Blue;
  if (name == colour::pink) return HairColour::Pink;
  if (name == colour::green) return HairColour::Green;
  if (name == colour::blonde) return HairColour::Blonde;
  return HairColour::None;
}

void readTrack(eng::Scene& scene, const TrackView& previous, float dt, TrackView& out) {
  readRunner(scene, out.runner);
  out.pieces.clear();
  const levelManager* manager = scene.findComponent<levelManager>();
  const eng::Object* level = manager ? manager->level.get() : nullptr;
  if (!level) return;
  out.volumes.clear();
  level->getComponentsInChildren(out.volumes);
  for (const eng::Collider* c : out.volumes) {
    if (!c->inWorld()) continue;
    SeenPiece seen;
    if (!classify(*c, *level, seen)) continue;
    seen.box = c->bounds();
    seen.id = c;
    if (seen.kind == SeenKind::Cutter && dt > 0.0f) {
      for (const SeenPiece& before : previous.pieces) {
        if (before.id == c) seen.velocity = (seen.box.center() - before.box.center()) / dt;
      }
    }
    out.pieces.push_back(seen);
  }
}

}  // namespace pilot
